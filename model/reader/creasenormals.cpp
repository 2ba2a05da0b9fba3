#include "creasenormals.h"

#include "kinds.h"
#include "vertexsharing.h"

#include <assimp/mesh.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace
{

// The corners at each position, a run of them for each.
struct CornersAtPositions {
    std::vector<std::uint32_t> runOf; // a corner's position's run
    ItemsByKey runs;

    explicit CornersAtPositions(const aiMesh& mesh) : runs(runsOf(mesh, runOf)) {}

private:
    static ItemsByKey runsOf(const aiMesh& mesh, std::vector<std::uint32_t>& runOf)
    {
        const aiVector3D* at = mesh.mVertices;
        std::uint32_t positions = 0;
        runOf = kindsOf(
            mesh.mNumVertices, [at](std::uint32_t c) { return hashedBytes(&at[c], sizeof at[c]); },
            [at](std::uint32_t a, std::uint32_t b) {
                return std::memcmp(&at[a], &at[b], sizeof at[a]) == 0;
            },
            positions);
        return ItemsByKey(runOf, positions);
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
        for (std::uint32_t i = around.runs.first[run]; i < around.runs.first[run + 1]; ++i) {
            const std::uint32_t corner = around.runs.items[i];
            const aiVector3D& other = ofFace[corner / 3];
            if (corner == c || other * own >= limit * other.Length() * own.Length())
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
