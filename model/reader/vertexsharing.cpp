#include "vertexsharing.h"

#include <assimp/mesh.h>

#include <algorithm>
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

    explicit Influences(const aiMesh& mesh) : first(std::size_t(mesh.mNumVertices) + 1, 0)
    {
        for (unsigned b = 0; b < mesh.mNumBones; ++b)
            for (unsigned w = 0; w < mesh.mBones[b]->mNumWeights; ++w)
                ++first[mesh.mBones[b]->mWeights[w].mVertexId + 1];
        for (std::size_t v = 1; v < first.size(); ++v)
            first[v] += first[v - 1];
        bone.resize(first.back());
        weight.resize(first.back());
        std::vector<std::uint32_t> next(first.begin(), first.end() - 1);
        for (unsigned b = 0; b < mesh.mNumBones; ++b)
            for (unsigned w = 0; w < mesh.mBones[b]->mNumWeights; ++w) {
                const aiVertexWeight& influence = mesh.mBones[b]->mWeights[w];
                const std::uint32_t at = next[influence.mVertexId]++;
                bone[at] = b;
                weight[at] = influence.mWeight;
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

std::uint64_t mixed(std::uint64_t hash, const void* bytes, std::size_t size)
{
    const auto* byte = static_cast<const unsigned char*>(bytes);
    for (std::size_t i = 0; i < size; ++i)
        hash = (hash ^ byte[i]) * 0x100000001b3ULL;
    return hash;
}

class VertexBytes
{
public:
    explicit VertexBytes(aiMesh& mesh) : mesh(mesh)
    {
        if (mesh.mNumBones > 0)
            influences.emplace_back(mesh);
    }

    // Of every byte but the normal's, which may differ a little.
    std::uint64_t hash(std::uint32_t v)
    {
        std::uint64_t h = 0xcbf29ce484222325ULL;
        forEachVertexArray(mesh, [this, &h, v](auto* array) {
            if (array && !isNormals(array))
                h = mixed(h, &array[v], sizeof array[v]);
        });
        if (!influences.empty()) {
            const Influences& in = influences.front();
            h = mixed(h, in.weight.data() + in.first[v],
                      (in.first[v + 1] - in.first[v]) * sizeof(float));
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
    std::size_t slots = 16;
    while (slots < 2 * std::size_t(mesh.mNumVertices))
        slots *= 2;
    constexpr std::uint32_t empty = ~0u;
    std::vector<std::uint32_t> table(slots, empty); // a first vertex, or empty
    std::vector<std::uint32_t> index(mesh.mNumVertices);
    shared = 0;
    for (std::uint32_t v = 0; v < mesh.mNumVertices; ++v) {
        std::size_t slot = bytes.hash(v) & (slots - 1);
        while (table[slot] != empty && !bytes.same(table[slot], v))
            slot = (slot + 1) & (slots - 1);
        if (table[slot] == empty) {
            table[slot] = v;
            index[v] = shared++;
        } else {
            index[v] = index[table[slot]];
        }
    }
    return index;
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
    std::vector<std::uint32_t> first(std::size_t(mesh.mNumVertices) + 1, 0);
    for (const std::uint32_t v : vertexOf)
        ++first[v + 1];
    for (std::size_t v = 1; v < first.size(); ++v)
        first[v] += first[v - 1];
    std::vector<std::uint32_t> cornersOf(vertexOf.size());
    std::vector<std::uint32_t> next(first.begin(), first.end() - 1);
    for (std::uint32_t corner = 0; corner < vertexOf.size(); ++corner)
        cornersOf[next[vertexOf[corner]]++] = corner;
    for (unsigned b = 0; b < mesh.mNumBones; ++b) {
        aiBone& bone = *mesh.mBones[b];
        std::vector<aiVertexWeight> weights;
        for (unsigned w = 0; w < bone.mNumWeights; ++w) {
            const std::uint32_t v = bone.mWeights[w].mVertexId;
            if (v >= mesh.mNumVertices)
                continue;
            for (std::uint32_t c = first[v]; c < first[v + 1]; ++c)
                weights.emplace_back(cornersOf[c], bone.mWeights[w].mWeight);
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
