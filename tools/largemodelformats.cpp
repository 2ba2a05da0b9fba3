/*
 * Turns a 3DS scene into the bytes of another model format and writes them to disk. The scene's
 * linked meshes are first flattened into one Geometry, which the format writers read and none of
 * them changes. Each writer builds its whole output in a string, so model and file are both in
 * memory before anything reaches the disk. The path's suffix picks the writer, and the binary ones
 * append their numbers through put.
 */
#include "largemodelformats.h"

#include <lib3ds/file.h>
#include <lib3ds/mesh.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace
{

using Corner = std::array<float, 3>;

// Every mesh's points and faces, the points of all meshes in one list.
struct Geometry {
    std::vector<Corner> points;
    // Corners are zero-based indices into points, counted across all meshes and not within one.
    std::vector<std::array<std::uint32_t, 3>> faces;
    // Where each mesh's faces begin, and its points: one more than meshes.
    std::vector<std::size_t> meshFaces{0};
    std::vector<std::size_t> meshPoints{0};
};

// Corner numbers in a 3DS face count from the start of its own mesh, so each is raised by the
// number of points already gathered.
Geometry geometryOf(const Lib3dsFile& scene)
{
    Geometry all;
    for (const Lib3dsMesh* mesh = scene.meshes; mesh; mesh = mesh->next) {
        const auto first = static_cast<std::uint32_t>(all.points.size());
        for (Lib3dsDword p = 0; p < mesh->points; ++p)
            all.points.push_back({mesh->pointL[p].pos[0], mesh->pointL[p].pos[1],
                                  mesh->pointL[p].pos[2]});
        for (Lib3dsDword f = 0; f < mesh->faces; ++f) {
            const Lib3dsWord* corners = mesh->faceL[f].points;
            all.faces.push_back({first + corners[0], first + corners[1], first + corners[2]});
        }
        // Closing each mesh with the running totals lets mesh m own the range from entry m up to,
        // not including, entry m + 1. Meshes of 4 points with 2 faces and 3 points with 1 face
        // give meshFaces 0, 2, 3 and meshPoints 0, 4, 7.
        all.meshFaces.push_back(all.faces.size());
        all.meshPoints.push_back(all.points.size());
    }
    return all;
}

// The type of value decides how many bytes are written, hence the casts at the calls. Bytes go out
// in the machine's own order, so the little-endian formats here rely on a little-endian host.
template <typename T>
void put(std::string& bytes, T value)
{
    char raw[sizeof(T)];
    std::memcpy(raw, &value, sizeof raw);
    bytes.append(raw, sizeof raw);
}

// The cross product of two edges, so the corners' order decides the side it points to: (0,0,0),
// (1,0,0), (0,1,0) gives (0,0,1). A face without area keeps a zero normal instead of dividing by
// zero.
Corner normalOf(const Corner& a, const Corner& b, const Corner& c)
{
    const Corner u{b[0] - a[0], b[1] - a[1], b[2] - a[2]};
    const Corner v{c[0] - a[0], c[1] - a[1], c[2] - a[2]};
    Corner n{u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
    const float length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    if (length > 0)
        for (float& x : n)
            x /= length;
    return n;
}

// An 80-byte header, a 4-byte count, then 50 bytes a face: twelve floats and a 16-bit zero. Two
// faces make 84 + 100 = 184 bytes. Faces share no points here, so each repeats its corners.
std::string binaryStl(const Geometry& g)
{
    // Must not begin with "solid", by which many readers recognise a text STL.
    std::string bytes = "large model for Sarvell";
    bytes.resize(80, ' ');
    put(bytes, static_cast<std::uint32_t>(g.faces.size()));
    for (const auto& face : g.faces) {
        const Corner n = normalOf(g.points[face[0]], g.points[face[1]], g.points[face[2]]);
        for (float x : n)
            put(bytes, x);
        for (std::uint32_t corner : face)
            for (float x : g.points[corner])
                put(bytes, x);
        put(bytes, std::uint16_t(0));
    }
    return bytes;
}

std::string binaryPly(const Geometry& g)
{
    std::string bytes = "ply\nformat binary_little_endian 1.0\nelement vertex " +
                        std::to_string(g.points.size()) +
                        "\nproperty float x\nproperty float y\nproperty float z\nelement face " +
                        std::to_string(g.faces.size()) +
                        "\nproperty list uchar int vertex_indices\nend_header\n";
    for (const Corner& point : g.points)
        for (float x : point)
            put(bytes, x);
    // Each face states its corner count first, as the header's list property declares: 1 + 3 * 4 =
    // 13 bytes.
    for (const auto& face : g.faces) {
        put(bytes, std::uint8_t(3));
        for (std::uint32_t corner : face)
            put(bytes, static_cast<std::int32_t>(corner));
    }
    return bytes;
}

// OBJ numbers vertices from 1 through the whole file, so the shared point list needs only 1 added
// to each corner, whichever part the face is in.
std::string obj(const Geometry& g)
{
    std::string text;
    char line[128];
    for (const Corner& p : g.points) {
        std::snprintf(line, sizeof line, "v %.7g %.7g %.7g\n", p[0], p[1], p[2]);
        text += line;
    }
    for (std::size_t m = 0; m + 1 < g.meshFaces.size(); ++m) {
        text += "o part" + std::to_string(m) + "\n";
        for (std::size_t f = g.meshFaces[m]; f < g.meshFaces[m + 1]; ++f) {
            const auto& face = g.faces[f];
            std::snprintf(line, sizeof line, "f %u %u %u\n", face[0] + 1, face[1] + 1, face[2] + 1);
            text += line;
        }
    }
    return text;
}

// One glTF mesh a part, its points and its indices (into its own points)
// each in a buffer view of their own; a node for each mesh.
std::string glb(const Geometry& g)
{
    std::string binary, views, accessors, meshes, nodes, sceneNodes;
    const auto separator = [](std::string& list) {
        if (!list.empty())
            list += ',';
    };
    for (std::size_t m = 0; m + 1 < g.meshFaces.size(); ++m) {
        // A point and a face each take 12 bytes, so every view starts on a multiple of 4, as its
        // 4-byte components require.
        const std::size_t pointOffset = binary.size();
        // Starts inside out, so that the first point replaces both bounds; glTF demands them for
        // positions.
        Corner low{1e30f, 1e30f, 1e30f}, high{-1e30f, -1e30f, -1e30f};
        for (std::size_t p = g.meshPoints[m]; p < g.meshPoints[m + 1]; ++p)
            for (int axis = 0; axis < 3; ++axis) {
                put(binary, g.points[p][axis]);
                low[axis] = std::fmin(low[axis], g.points[p][axis]);
                high[axis] = std::fmax(high[axis], g.points[p][axis]);
            }
        const std::size_t indexOffset = binary.size();
        const auto first = static_cast<std::uint32_t>(g.meshPoints[m]);
        // Undoes the offset geometryOf added: in a mesh whose points begin at 4, corner 6 is
        // written as 2.
        for (std::size_t f = g.meshFaces[m]; f < g.meshFaces[m + 1]; ++f)
            for (std::uint32_t corner : g.faces[f])
                put(binary, corner - first);
        const std::size_t pointCount = g.meshPoints[m + 1] - g.meshPoints[m];
        const std::size_t indexCount = 3 * (g.meshFaces[m + 1] - g.meshFaces[m]);
        // Each mesh adds two views and two accessors in the same order, so one number serves for
        // both: mesh 3 has 6 for points and 7 for indices.
        const std::size_t view = 2 * m;
        char text[512];
        separator(views);
        std::snprintf(text, sizeof text,
                      "{\"buffer\":0,\"byteOffset\":%zu,\"byteLength\":%zu,\"target\":34962},"
                      "{\"buffer\":0,\"byteOffset\":%zu,\"byteLength\":%zu,\"target\":34963}",
                      pointOffset, indexOffset - pointOffset, indexOffset,
                      binary.size() - indexOffset);
        views += text;
        separator(accessors);
        // Nine significant digits bring a float back exactly, so the bounds match the stored
        // points.
        std::snprintf(text, sizeof text,
                      "{\"bufferView\":%zu,\"componentType\":5126,\"count\":%zu,\"type\":\"VEC3\","
                      "\"min\":[%.9g,%.9g,%.9g],\"max\":[%.9g,%.9g,%.9g]},"
                      "{\"bufferView\":%zu,\"componentType\":5125,\"count\":%zu,\"type\":\"SCALAR\"}",
                      view, pointCount, low[0], low[1], low[2], high[0], high[1], high[2],
                      view + 1, indexCount);
        accessors += text;
        separator(meshes);
        std::snprintf(text, sizeof text,
                      "{\"primitives\":[{\"attributes\":{\"POSITION\":%zu},\"indices\":%zu}]}",
                      view, view + 1);
        meshes += text;
        separator(nodes);
        nodes += "{\"mesh\":" + std::to_string(m) + "}";
        separator(sceneNodes);
        sceneNodes += std::to_string(m);
    }
    std::string json = "{\"asset\":{\"version\":\"2.0\"},\"scene\":0,\"scenes\":[{\"nodes\":[" +
                       sceneNodes + "]}],\"nodes\":[" + nodes + "],\"meshes\":[" + meshes +
                       "],\"accessors\":[" + accessors + "],\"bufferViews\":[" + views +
                       "],\"buffers\":[{\"byteLength\":" + std::to_string(binary.size()) + "}]}";
    // Chunks must end on a multiple of 4, and JSON may be filled only with spaces. This comes
    // before the lengths below, which count the filling.
    while (json.size() % 4 != 0)
        json += ' ';
    while (binary.size() % 4 != 0)
        binary += '\0';
    std::string file;
    put(file, std::uint32_t(0x46546C67)); // "glTF"
    put(file, std::uint32_t(2));
    // The whole file: a 12-byte header, then an 8-byte head before each chunk. With 400 bytes of
    // JSON and 1200 of data that is 1628.
    put(file, static_cast<std::uint32_t>(12 + 8 + json.size() + 8 + binary.size()));
    put(file, static_cast<std::uint32_t>(json.size()));
    put(file, std::uint32_t(0x4E4F534A)); // "JSON"
    file += json;
    put(file, static_cast<std::uint32_t>(binary.size()));
    put(file, std::uint32_t(0x004E4942)); // "BIN\0"
    file += binary;
    return file;
}

// Without the dot and with its case kept: "a.b.stl" gives "stl", and a path without a dot gives an
// empty string.
std::string suffixOf(const std::string& path)
{
    const std::size_t dot = path.find_last_of('.');
    return dot == std::string::npos ? std::string() : path.substr(dot + 1);
}

} // namespace

bool saveMeshesAs(const Lib3dsFile& scene, const std::string& path)
{
    using Writer = std::function<std::string(const Geometry&)>;
    const std::string suffix = suffixOf(path);
    const Writer writer = suffix == "stl"   ? Writer(binaryStl)
                          : suffix == "ply" ? Writer(binaryPly)
                          : suffix == "obj" ? Writer(obj)
                          : suffix == "glb" ? Writer(glb)
                                            : Writer();
    // Checked before the file is opened, since opening truncates it: an unknown suffix, "STL" in
    // capitals included, leaves an existing file as it was.
    if (!writer)
        return false;
    const std::string bytes = writer(geometryOf(scene));
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failed open or write leaves the stream in a failed state, so this one test after flushing
    // covers them all.
    return bool(out.flush());
}
