#pragma once

#include "ringmesh.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The window's rings by their digests, for comparing the meshes of two builds
// of the ring library that cannot share one program.
struct WindowRing {
    int sideNum;
    int twist;
};

// Every SideNum, each at Twist 0, at a twist of its own and at 99.
inline std::vector<WindowRing> sampledWindowRings()
{
    std::vector<WindowRing> rings;
    for (int sideNum = 3; sideNum <= 99; ++sideNum)
        for (int twist : {0, sideNum % 13 + 1, 99})
            rings.push_back({sideNum, twist});
    return rings;
}

// FNV-1a over every float of the mesh and its faces' corner indices: equal
// digests for meshes equal bit for bit, and different ones, short of a
// collision, for any other two.
inline std::uint64_t meshDigest(const RingMesh& mesh)
{
    std::uint64_t digest = 14695981039346656037ull;
    const auto add = [&](const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i)
            digest = (digest ^ bytes[i]) * 1099511628211ull;
    };
    add(mesh.vertexArray.data(), mesh.vertexArray.size() * sizeof(RingVertex));
    for (const RingFace& face : mesh.faceArray) {
        for (const RingVertex* corner : face.corner) {
            const auto index = static_cast<std::uint64_t>(corner - mesh.vertexArray.data());
            add(&index, sizeof index);
        }
        add(&face.normal, sizeof face.normal);
    }
    return digest;
}
