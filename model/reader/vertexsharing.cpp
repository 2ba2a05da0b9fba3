#include "vertexsharing.h"

#include "kinds.h"

#include <assimp/mesh.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

namespace
{

// The arrays of a mesh that hold one entry a vertex, whatever their type.
template <typename Visit>
void forEachVertexArray(aiMesh& mesh, Visit visit)
{
    visit(mesh.mVertices);
    visit(mesh.mNormals);
    visit(mesh.mTangents);
    visit(mesh.mBitangents);
    for (aiColor4D*& colours : mesh.mColors)
        visit(colours);
    for (aiVector3D*& coordinates : mesh.mTextureCoords)
        visit(coordinates);
}

std::size_t cornerCount(const aiMesh& mesh)
{
    std::size_t corners = 0;
    for (unsigned f = 0; f < mesh.mNumFaces; ++f)
        corners += mesh.mFaces[f].mNumIndices;
    return corners;
}

// For each vertex, the weights of the bones on it, in bone order.
struct Influences {
    std::vector<std::uint32_t> first; // of each vertex's run, and one past the last
    std::vector<std::uint32_t> bone;
    std::vector<float> weight;

    explicit Influences(const aiMesh& mesh)
    {
        std::vector<std::uint32_t> vertexOf; // of each weight, bone after bone
        std::vector<std::uint32_t> boneOf;
        std::vector<float> weightOf;
        for (unsigned b = 0; b < mesh.mNumBones; ++b)
            for (unsigned w = 0; w < mesh.mBones[b]->mNumWeights; ++w) {
                vertexOf.push_back(mesh.mBones[b]->mWeights[w].mVertexId);
                boneOf.push_back(b);
                weightOf.push_back(mesh.mBones[b]->mWeights[w].mWeight);
            }
        const ItemsByKey byVertex(vertexOf, mesh.mNumVertices);
        first = byVertex.first;
        for (const std::uint32_t w : byVertex.items) {
            bone.push_back(boneOf[w]);
            weight.push_back(weightOf[w]);
        }
    }

    bool same(std::uint32_t a, std::uint32_t b) const
    {
        const std::uint32_t count = first[a + 1] - first[a];
        return count == first[b + 1] - first[b] &&
               std::equal(bone.begin() + first[a], bone.begin() + first[a + 1],
                          bone.begin() + first[b]) &&
               std::memcmp(weight.data() + first[a], weight.data() + first[b],
                           count * sizeof(float)) == 0;
    }
};

class VertexBytes
{
public:
    explicit VertexBytes(aiMesh& mesh) : mesh(mesh)
    {
        if (mesh.mNumBones > 0)
            influences.emplace_back(mesh);
    }

    // Of every byte but the normal's, which may differ a little, and of the
    // normal to 1/256: a point where many faces of their own normals meet
    // (the centre of an STL's fan) must not give one hash to them all. Two
    // normals within 1e-5 on either side of a step of that grid are seldom
    // (on the 1M-face STL, one vertex in 3,000 more than the library's
    // join): they are not shared.
    std::uint64_t hash(std::uint32_t v)
    {
        std::uint64_t h = 0xcbf29ce484222325ULL;
        if (mesh.mNormals) {
            const aiVector3D& n = mesh.mNormals[v];
            const std::int32_t steps[3] = {gridStep(n.x), gridStep(n.y), gridStep(n.z)};
            h = hashedBytes(steps, sizeof steps, h);
        }
        forEachVertexArray(mesh, [this, &h, v](auto* array) {
            if (array && !isNormals(array))
                h = hashedBytes(&array[v], sizeof array[v], h);
        });
        if (!influences.empty()) {
            const Influences& in = influences.front();
            h = hashedBytes(in.weight.data() + in.first[v],
                            (in.first[v + 1] - in.first[v]) * sizeof(float), h);
        }
        return h;
    }

    bool same(std::uint32_t a, std::uint32_t b)
    {
        bool same = true;
        forEachVertexArray(mesh, [this, &same, a, b](auto* array) {
            if (same && array && !isNormals(array))
                same = std::memcmp(&array[a], &array[b], sizeof array[a]) == 0;
        });
        return same && nearNormals(a, b) &&
               (influences.empty() || influences.front().same(a, b));
    }

private:
    static std::int32_t gridStep(float x)
    {
        return std::isfinite(x) ? static_cast<std::int32_t>(std::clamp(x, -1e6f, 1e6f) * 256.0f) : 0;
    }
    template <typename T> bool isNormals(const T* array) const
    {
        if constexpr (std::is_same_v<T, aiVector3D>)
            return array == mesh.mNormals;
        return false;
    }
    // As the library's join has them: STL's facet normals, worked out
    // corner by corner, are not quite equal on the two triangles of a flat
    // quad.
    bool nearNormals(std::uint32_t a, std::uint32_t b) const
    {
        constexpr float epsilon = 1e-5f;
        return !mesh.mNormals ||
               (mesh.mNormals[a] - mesh.mNormals[b]).SquareLength() <= epsilon * epsilon;
    }

    aiMesh& mesh;
    std::vector<Influences> influences; // none, or the mesh's
};

// The vertex each vertex becomes: the first of those equal to it, numbered
// in the order the firsts come.
std::vector<std::uint32_t> sharedIndices(aiMesh& mesh, std::uint32_t& shared)
{
    VertexBytes bytes(mesh);
    return kindsOf(
        mesh.mNumVertices, [&bytes](std::uint32_t v) { return bytes.hash(v); },
        [&bytes](std::uint32_t a, std::uint32_t b) { return bytes.same(a, b); }, shared);
}

// Whether each vertex is the first of its kind, which the others equal to
// it become.
std::vector<bool> firstsOf(const std::vector<std::uint32_t>& index)
{
    std::vector<bool> first(index.size(), false);
    std::uint32_t next = 0;
    for (std::size_t v = 0; v < index.size(); ++v)
        if (index[v] == next) {
            first[v] = true;
            ++next;
        }
    return first;
}

// Keeps the first vertex of each kind, in place: a vertex only ever moves
// down, to its new index. A vertex equal to an earlier one carries the
// same weights, which the first keeps.
void keepFirsts(aiMesh& mesh, const std::vector<std::uint32_t>& index, std::uint32_t shared)
{
    const std::vector<bool> first = firstsOf(index);
    forEachVertexArray(mesh, [&](auto* array) {
        if (!array)
            return;
        for (std::uint32_t v = 0; v < mesh.mNumVertices; ++v)
            if (first[v])
                array[index[v]] = array[v];
    });
    for (unsigned b = 0; b < mesh.mNumBones; ++b) {
        aiBone& bone = *mesh.mBones[b];
        unsigned kept = 0;
        for (unsigned w = 0; w < bone.mNumWeights; ++w) {
            const std::uint32_t v = bone.mWeights[w].mVertexId;
            if (!first[v])
                continue;
            bone.mWeights[kept] = bone.mWeights[w];
            bone.mWeights[kept++].mVertexId = index[v];
        }
        bone.mNumWeights = kept;
    }
    for (unsigned f = 0; f < mesh.mNumFaces; ++f)
        for (unsigned i = 0; i < mesh.mFaces[f].mNumIndices; ++i)
            mesh.mFaces[f].mIndices[i] = index[mesh.mFaces[f].mIndices[i]];
    mesh.mNumVertices = shared;
}

template <typename T>
T* copiedToCorners(const T* array, const std::vector<std::uint32_t>& vertexOf)
{
    if (!array)
        return nullptr;
    T* copy = new T[vertexOf.size()];
    for (std::size_t corner = 0; corner < vertexOf.size(); ++corner)
        copy[corner] = array[vertexOf[corner]];
    delete[] array;
    return copy;
}

// Each bone's weights on the corners that a vertex it weighs on became.
void weightsToCorners(aiMesh& mesh, const std::vector<std::uint32_t>& vertexOf)
{
    const ItemsByKey cornersOf(vertexOf, mesh.mNumVertices);
    for (unsigned b = 0; b < mesh.mNumBones; ++b) {
        aiBone& bone = *mesh.mBones[b];
        std::vector<aiVertexWeight> weights;
        for (unsigned w = 0; w < bone.mNumWeights; ++w) {
            const std::uint32_t v = bone.mWeights[w].mVertexId;
            if (v >= mesh.mNumVertices)
                continue;
            for (std::uint32_t c = cornersOf.first[v]; c < cornersOf.first[v + 1]; ++c)
                weights.emplace_back(cornersOf.items[c], bone.mWeights[w].mWeight);
        }
        delete[] bone.mWeights;
        bone.mNumWeights = static_cast<unsigned>(weights.size());
        bone.mWeights = new aiVertexWeight[weights.size()];
        std::copy(weights.begin(), weights.end(), bone.mWeights);
    }
}

// Whether corner c of the faces, counted face after face, is vertex c.
bool cornersInOrder(const aiMesh& mesh)
{
    unsigned next = 0;
    for (unsigned f = 0; f < mesh.mNumFaces; ++f)
        for (unsigned i = 0; i < mesh.mFaces[f].mNumIndices; ++i)
            if (mesh.mFaces[f].mIndices[i] != next++)
                return false;
    return next == mesh.mNumVertices;
}

} // namespace

void giveEachCornerItsVertex(aiMesh& mesh)
{
    if (mesh.mNumAnimMeshes > 0 || cornersInOrder(mesh))
        return;
    std::vector<std::uint32_t> vertexOf;
    vertexOf.reserve(cornerCount(mesh));
    for (unsigned f = 0; f < mesh.mNumFaces; ++f)
        for (unsigned i = 0; i < mesh.mFaces[f].mNumIndices; ++i) {
            const unsigned vertex = mesh.mFaces[f].mIndices[i];
            mesh.mFaces[f].mIndices[i] = static_cast<unsigned>(vertexOf.size());
            vertexOf.push_back(vertex);
        }
    forEachVertexArray(mesh, [&vertexOf](auto*& array) { array = copiedToCorners(array, vertexOf); });
    weightsToCorners(mesh, vertexOf);
    mesh.mNumVertices = static_cast<unsigned>(vertexOf.size());
}

void shareIdenticalVertices(aiMesh& mesh)
{
    if (mesh.mNumAnimMeshes > 0 || mesh.mNumVertices == 0)
        return;
    std::uint32_t shared = 0;
    const std::vector<std::uint32_t> index = sharedIndices(mesh, shared);
    if (shared < mesh.mNumVertices)
        keepFirsts(mesh, index, shared);
}
