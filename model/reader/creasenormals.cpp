#include "creasenormals.h"

#include "vertexsharing.h"

#include <assimp/mesh.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace
{

std::uint64_t positionHash(const aiVector3D& position)
{
    unsigned char bytes[sizeof position];
    std::memcpy(bytes, &position, sizeof bytes);
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (const unsigned char byte : bytes)
        hash = (hash ^ byte) * 0x100000001b3ULL;
    return hash;
}

// The corners at each position: for each corner the first corner of its
// position's run in the list, and the runs.
struct CornersAtPositions {
    std::vector<std::uint32_t> runOf;  // a corner's position's run
    std::vector<std::uint32_t> first;  // of each run, and one past the last
    std::vector<std::uint32_t> corners;

    explicit CornersAtPositions(const aiMesh& mesh)
    {
        const std::uint32_t count = mesh.mNumVertices;
        std::size_t slots = 16;
        while (slots < 2 * std::size_t(count))
            slots *= 2;
        constexpr std::uint32_t empty = ~0u;
        std::vector<std::uint32_t> table(slots, empty); // a run's first corner
        runOf.resize(count);
        std::vector<std::uint32_t> runs; // each run's first corner
        for (std::uint32_t c = 0; c < count; ++c) {
            const aiVector3D& at = mesh.mVertices[c];
            std::size_t slot = positionHash(at) & (slots - 1);
            while (table[slot] != empty &&
                   std::memcmp(&mesh.mVertices[table[slot]], &at, sizeof at) != 0)
                slot = (slot + 1) & (slots - 1);
            if (table[slot] == empty) {
                table[slot] = c;
                runOf[c] = static_cast<std::uint32_t>(runs.size());
                runs.push_back(c);
            } else {
                runOf[c] = runOf[table[slot]];
            }
        }
        first.assign(runs.size() + 1, 0);
        for (const std::uint32_t run : runOf)
            ++first[run + 1];
        for (std::size_t r = 1; r < first.size(); ++r)
            first[r] += first[r - 1];
        corners.resize(count);
        std::vector<std::uint32_t> next(first.begin(), first.end() - 1);
        for (std::uint32_t c = 0; c < count; ++c)
            corners[next[runOf[c]]++] = c;
    }
};

// After the library's triangulation and sorting, which may leave a flag
// saying how polygons were cut into triangles.
bool trianglesOnly(const aiMesh& mesh)
{
    return (mesh.mPrimitiveTypes & aiPrimitiveType_TRIANGLE) &&
           !(mesh.mPrimitiveTypes &
             (aiPrimitiveType_POINT | aiPrimitiveType_LINE | aiPrimitiveType_POLYGON));
}

bool unusable(const aiVector3D& normal)
{
    const float length = normal.SquareLength();
    return !std::isfinite(length) || length == 0.0f;
}

std::vector<aiVector3D> faceNormals(const aiMesh& mesh)
{
    std::vector<aiVector3D> normals(mesh.mNumFaces);
    for (unsigned f = 0; f < mesh.mNumFaces; ++f) {
        const aiFace& face = mesh.mFaces[f];
        const aiVector3D& a = mesh.mVertices[face.mIndices[0]];
        const aiVector3D& b = mesh.mVertices[face.mIndices[1]];
        const aiVector3D& c = mesh.mVertices[face.mIndices[2]];
        normals[f] = ((b - a) ^ (c - a)).NormalizeSafe();
    }
    return normals;
}

} // namespace

void makeCreaseNormals(aiMesh& mesh, float maxDegrees)
{
    if (mesh.mNormals || !trianglesOnly(mesh) || mesh.mNumAnimMeshes > 0)
        return;
    giveEachCornerItsVertex(mesh); // corner c is then vertex c, of face c / 3
    const std::vector<aiVector3D> ofFace = faceNormals(mesh);
    const CornersAtPositions around(mesh);
    const float limit = std::cos(maxDegrees * float(M_PI) / 180.0f);
    mesh.mNormals = new aiVector3D[mesh.mNumVertices];
    for (std::uint32_t c = 0; c < mesh.mNumVertices; ++c) {
        const aiVector3D& own = ofFace[c / 3];
        const std::uint32_t run = around.runOf[c];
        aiVector3D sum;
        for (std::uint32_t i = around.first[run]; i < around.first[run + 1]; ++i) {
            const aiVector3D& other = ofFace[around.corners[i] / 3];
            if (around.corners[i] == c || other * own >= limit * other.Length() * own.Length())
                sum += other;
        }
        mesh.mNormals[c] = sum.NormalizeSafe();
    }
}

void mendNormals(aiMesh& mesh)
{
    if (!mesh.mNormals || !trianglesOnly(mesh))
        return;
    for (unsigned f = 0; f < mesh.mNumFaces; ++f) {
        const aiFace& face = mesh.mFaces[f];
        for (unsigned i = 0; i < face.mNumIndices; ++i) {
            aiVector3D& normal = mesh.mNormals[face.mIndices[i]];
            if (!unusable(normal))
                continue;
            const aiVector3D& a = mesh.mVertices[face.mIndices[0]];
            const aiVector3D& b = mesh.mVertices[face.mIndices[1]];
            const aiVector3D& c = mesh.mVertices[face.mIndices[2]];
            normal = ((b - a) ^ (c - a)).NormalizeSafe();
            // A face of no area faces nowhere: any direction will do.
            if (unusable(normal))
                normal = aiVector3D(0, 0, 1);
        }
    }
}
