#include "creasenormals.h"

#include "kinds.h"
#include "vertexsharing.h"

#include <assimp/mesh.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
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

// Whether two faces' normals are smoothed across: they meet at no more
// than the crease's angle, or one of them faces nowhere.
struct Crease {
    float cosine;

    bool smooths(const aiVector3D& a, const aiVector3D& b) const
    {
        return a * b >= cosine * a.Length() * b.Length();
    }
};

// The corners at one position compared pair by pair, for so many at most:
// past them, the work would grow with their square (a fan of many
// triangles round one point).
constexpr std::ptrdiff_t pairwiseCorners = 64;

void smoothPairwise(const std::uint32_t* begin, const std::uint32_t* end,
                    const std::vector<aiVector3D>& ofFace, const Crease& crease,
                    aiVector3D* normals)
{
    for (const std::uint32_t* c = begin; c != end; ++c) {
        const aiVector3D& own = ofFace[*c / 3];
        aiVector3D sum;
        for (const std::uint32_t* other = begin; other != end; ++other)
            if (other == c || crease.smooths(ofFace[*other / 3], own))
                sum += ofFace[*other / 3];
        normals[*c] = sum.NormalizeSafe();
    }
}

// Which of 6 x 6 x 6 cells about the directions a unit normal falls in: a
// side of the cube round the sphere and a square of it, or the last for a
// normal of no length.
constexpr std::size_t directionCells = 6 * 6 * 6 + 1;

std::size_t cellOf(const aiVector3D& n)
{
    const float size[3] = {std::abs(n.x), std::abs(n.y), std::abs(n.z)};
    const int axis = size[0] >= size[1] && size[0] >= size[2] ? 0 : size[1] >= size[2] ? 1 : 2;
    if (!(size[axis] > 0))
        return directionCells - 1;
    const float along[3] = {n.x, n.y, n.z};
    const auto square = [&](int other) {
        const float across = along[other] / size[axis]; // -1..1
        return std::min(5, static_cast<int>((across + 1.0f) * 3.0f));
    };
    const int side = 2 * axis + (along[axis] < 0 ? 1 : 0);
    return std::size_t((side * 6 + square((axis + 1) % 3)) * 6 + square((axis + 2) % 3));
}

// Many corners at one position: their faces' normals summed cell by cell,
// each cell smoothed with the cells whose mean meets its mean within the
// crease, and each corner given its face's cell's normal; the crease is
// then told to within the size of a cell (15 degrees), in time linear in
// the corners.
void smoothByDirection(const std::uint32_t* begin, const std::uint32_t* end,
                       const std::vector<aiVector3D>& ofFace, const Crease& crease,
                       aiVector3D* normals)
{
    std::vector<aiVector3D> sum(directionCells);
    std::vector<bool> seen(directionCells, false);
    std::vector<std::size_t> used;
    for (const std::uint32_t* c = begin; c != end; ++c) {
        const std::size_t cell = cellOf(ofFace[*c / 3]);
        if (!seen[cell])
            used.push_back(cell);
        seen[cell] = true;
        sum[cell] += ofFace[*c / 3];
    }
    std::vector<aiVector3D> smoothed(directionCells);
    for (const std::size_t cell : used)
        for (const std::size_t other : used)
            if (other == cell || crease.smooths(sum[other], sum[cell]))
                smoothed[cell] += sum[other];
    for (const std::uint32_t* c = begin; c != end; ++c)
        normals[*c] = aiVector3D(smoothed[cellOf(ofFace[*c / 3])]).NormalizeSafe();
}

} // namespace

void makeCreaseNormals(aiMesh& mesh, float maxDegrees)
{
    if (mesh.mNormals || !trianglesOnly(mesh) || mesh.mNumAnimMeshes > 0)
        return;
    giveEachCornerItsVertex(mesh); // corner c is then vertex c, of face c / 3
    const std::vector<aiVector3D> ofFace = faceNormals(mesh);
    const CornersAtPositions around(mesh);
    const Crease crease{std::cos(maxDegrees * float(M_PI) / 180.0f)};
    mesh.mNormals = new aiVector3D[mesh.mNumVertices];
    for (std::uint32_t run = 0; run + 1 < around.runs.first.size(); ++run) {
        const std::uint32_t* begin = around.runs.items.data() + around.runs.first[run];
        const std::uint32_t* end = around.runs.items.data() + around.runs.first[run + 1];
        if (end - begin <= pairwiseCorners)
            smoothPairwise(begin, end, ofFace, crease, mesh.mNormals);
        else
            smoothByDirection(begin, end, ofFace, crease, mesh.mNormals);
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
