#pragma once

#include <lib3ds/types.h>

#include <cstddef>
#include <cstdint>
#include <vector>

// Faces of one look, drawn by one call: their corners are indexCount
// entries of MeshArrays::indices from firstIndex on.
struct FaceGroup {
    const Lib3dsMaterial* material = nullptr; // null: the default look
    bool blended = false; // the material lets the scene behind show through
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

// A mesh's drawable faces as flat arrays a GL vertex array draws: each
// vertex a position, a smoothed normal and, when the mesh has a texture
// coordinate for every point, that coordinate, interleaved; three indices
// a face. Corners that share a point and a smoothing group share a vertex.
// The opaque groups come first, one per material; then the see-through
// faces, in face order (they are blended over one another in that order),
// in one group per run of a material.
struct MeshArrays {
    std::vector<float> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<FaceGroup> groups;
    bool textured = false;

    std::size_t floatsPerVertex() const noexcept { return textured ? 8 : 6; }
    std::size_t vertexCount() const noexcept { return vertices.size() / floatsPerVertex(); }
    std::size_t faceCount() const noexcept { return indices.size() / 3; }
};

// The arrays of mesh, its faces' materials looked up in scene. Faces that
// cannot be drawn are left out (see drawableFace). The normals are lib3ds's
// smoothing of the faces drawn, except that faces at a point shared by
// more smoothed faces than lib3ds can average there come out flat.
MeshArrays buildMeshArrays(Lib3dsFile* scene, const Lib3dsMesh& mesh);

// Which of a mesh's points the faces that can be drawn use.
std::vector<bool> drawnPoints(const Lib3dsMesh& mesh);
// Which of a mesh's points have usable coordinates.
std::vector<std::uint8_t> usablePoints(const Lib3dsMesh& mesh);
// A face that can be drawn: every corner names one of the mesh's points,
// and that point's coordinates are usable.
bool drawableFace(const Lib3dsFace& face, const Lib3dsMesh& mesh,
                  const std::vector<std::uint8_t>& usable) noexcept;

// Numbers a model's points and matrices may hold: finite, and small enough
// that products with the view's matrices stay finite.
bool usableCoordinate(float value) noexcept;
bool usableMatrix(const Lib3dsMatrix matrix) noexcept;
bool usableVector(const Lib3dsVector vector) noexcept;
