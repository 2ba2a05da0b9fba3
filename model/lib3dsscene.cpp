/*
 * Turns a file loaded by lib3ds into the neutral scene, and poses its nodes afterwards. Materials
 * are converted first, then meshes, then nodes, since meshes refer to materials and nodes to
 * meshes by index. The scene's nodes and the poses are both listed by nodesInOrder, so entry i of
 * a pose belongs to node i of the scene. The motion object frees the lib3ds file when destroyed,
 * so the scene must be built while that file still lives.
 */
#include "lib3dsscene.h"

#include "modelmotion.h"

#include <lib3ds/file.h>
#include <lib3ds/material.h>
#include <lib3ds/matrix.h>
#include <lib3ds/mesh.h>
#include <lib3ds/node.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <unordered_map>
#include <utility>

namespace
{

// Bounded by the field's size, as a name may fill it without a closing zero.
std::string nameOf(const char* field, std::size_t size)
{
    return std::string(field, strnlen(field, size));
}

// Clamping alone would let NaN through. 1.5 gives 1 and -0.2 gives 0, but infinity gives 0 as
// well, not 1.
float fraction(float value) noexcept
{
    return std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
}

Scene::Matrix matrixOf(const Lib3dsMatrix matrix) noexcept
{
    Scene::Matrix out;
    std::memcpy(out.data(), &matrix[0][0], sizeof out);
    return out;
}

} // namespace

// 3DS lights a material's faces by its diffuse colour alone: no ambient
// of its own.
Scene::Material materialOfLib3ds(const Lib3dsMaterial& material)
{
    Scene::Material out;
    out.name = nameOf(material.name, sizeof material.name);
    out.ambient = {0.0f, 0.0f, 0.0f, 1.0f};
    for (std::size_t i = 0; i < 3; ++i) {
        out.diffuse[i] = fraction(material.diffuse[i]);
        out.specular[i] = fraction(material.specular[i]);
    }
    // Alpha is opacity: transparency 0.25 gives 0.75, and one that is not finite gives 1.
    out.diffuse[3] = 1.0f - fraction(material.transparency);
    out.specularStrength = fraction(material.shin_strength);
    out.shininess = fraction(material.shininess);
    out.twoSided = material.two_sided != 0;
    // Its texture map, then its second: specular, bump, opacity and
    // reflection maps do not colour it.
    for (const Lib3dsTextureMap* map : {&material.texture1_map, &material.texture2_map})
        if (map->name[0] != '\0')
            out.colourMaps.push_back(
                {nameOf(map->name, sizeof map->name), {map->scale[0], map->scale[1]}});
    return out;
}

namespace
{

Scene::Mesh meshOf(const Lib3dsMesh& mesh, MeshArrays&& arrays,
                   const std::unordered_map<const Lib3dsMaterial*, std::uint32_t>& materials)
{
    Scene::Mesh out;
    out.name = nameOf(mesh.name, sizeof mesh.name);
    Lib3dsMatrix inverse;
    meshFrameInverse(mesh, inverse);
    out.frameInverse = matrixOf(inverse);
    const std::size_t stride = arrays.floatsPerVertex();
    const std::size_t vertices = arrays.vertexCount();
    out.positions.resize(3 * vertices);
    out.normals.resize(3 * vertices);
    if (arrays.textured)
        out.texels.resize(2 * vertices);
    // Takes the interleaved vertices apart: position, normal, then texel when textured. With a
    // stride of 8, vertex 2 starts at float 16 and goes to positions[6], normals[6] and texels[4].
    for (std::size_t v = 0; v < vertices; ++v) {
        const float* vertex = &arrays.vertices[stride * v];
        std::copy(vertex, vertex + 3, &out.positions[3 * v]);
        std::copy(vertex + 3, vertex + 6, &out.normals[3 * v]);
        if (arrays.textured)
            std::copy(vertex + 6, vertex + 8, &out.texels[2 * v]);
    }
    // Swapping with an empty vector gives the memory back at once, where clear would keep it
    // allocated.
    std::vector<float>().swap(arrays.vertices);
    out.indices = std::move(arrays.indices);
    for (const FaceGroup& group : arrays.groups) {
        // A group whose material is null or not in the file's list gets noMaterial.
        const auto material = materials.find(group.material);
        out.primitives.push_back({Scene::Primitive::triangles,
                                  material == materials.end() ? Scene::noMaterial : material->second,
                                  group.firstIndex, group.indexCount});
    }
    return out;
}

// lib3ds's nodes, a parent before its children and siblings in lib3ds's
// order, each with its parent's place in the list (-1 for none). Walked
// without recursion: a file may chain thousands of nodes.
struct NodeOrder {
    std::vector<Lib3dsNode*> nodes;
    std::vector<std::int32_t> parents;
};

// The child is pushed last and so popped first. For A with child B and sibling C the nodes come
// out A, B, C and the parents -1, 0, -1. Null links are pushed too and dropped when popped, which
// also covers a file with no nodes.
NodeOrder nodesInOrder(const Lib3dsFile& file)
{
    NodeOrder order;
    std::vector<std::pair<Lib3dsNode*, std::int32_t>> pending{{file.nodes, -1}};
    while (!pending.empty()) {
        // Copied, not referenced: pop_back destroys the entry.
        const auto [node, parent] = pending.back();
        pending.pop_back();
        if (!node)
            continue;
        const auto index = static_cast<std::int32_t>(order.nodes.size());
        order.nodes.push_back(node);
        order.parents.push_back(parent);
        // Its children, taken next, before its siblings.
        pending.emplace_back(node->next, parent);
        pending.emplace_back(node->childs, index);
    }
    return order;
}

Scene::Node nodeOf(const Lib3dsNode& node, std::int32_t parent,
                   const std::unordered_map<std::string, std::uint32_t>& meshByName)
{
    Scene::Node out;
    out.name = nameOf(node.name, sizeof node.name);
    out.parent = parent;
    // data is a union, so object is read only for object nodes. Other nodes stay in the list
    // without meshes, which keeps the parents' indices right.
    if (node.type == LIB3DS_OBJECT_NODE) {
        const Lib3dsObjectData& object = node.data.object;
        out.pivot = {object.pivot[0], object.pivot[1], object.pivot[2]};
        const auto mesh = meshByName.find(out.name);
        if (mesh != meshByName.end() && out.name != "$$$DUMMY")
            out.meshes.push_back(mesh->second);
    }
    return out;
}

// Owns the lib3ds file: a copy would free it twice, and nodes points into it.
class Lib3dsMotion final : public Scene::Motion
{
public:
    explicit Lib3dsMotion(Lib3dsFile* file) : file(file), nodes(nodesInOrder(*file).nodes)
    {
        // The meshes have no points from here on, so whatever reads them has to run before this
        // object is made.
        for (Lib3dsMesh* mesh = file->meshes; mesh; mesh = mesh->next)
            lib3ds_mesh_free_point_list(mesh);
        moving = sceneMoves(file);
    }
    ~Lib3dsMotion() override { lib3ds_file_free(file); }
    Lib3dsMotion(const Lib3dsMotion&) = delete;
    Lib3dsMotion& operator=(const Lib3dsMotion&) = delete;

    int frameCount() const noexcept override { return std::max<int>(1, file->frames); }
    bool moves() const noexcept override { return moving; }

    void poseAt(float frame, Scene::Pose& pose) override
    {
        // lib3ds keeps a frame within its own range: a 3DS file's last
        // key may lie past the frames its header counts.
        evaluateScene(file, frame);
        pose.world.resize(nodes.size());
        pose.hidden.resize(nodes.size());
        // Runs after evaluateScene because both lines read the node's current matrix; hidden is
        // worked out anew for each frame.
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            pose.world[i] = matrixOf(nodes[i]->matrix);
            pose.hidden[i] = !isDrawnNode(*nodes[i]);
        }
    }

private:
    Lib3dsFile* file;
    std::vector<Lib3dsNode*> nodes;
    bool moving = false;
};

} // namespace

Scene::Data sceneOfLib3ds(const Lib3dsFile& file, std::vector<MeshArrays>&& arrays)
{
    Scene::Data data;
    std::unordered_map<const Lib3dsMaterial*, std::uint32_t> materialIndex;
    std::unordered_map<std::string, std::uint32_t> materialByName;
    for (const Lib3dsMaterial* material = file.materials; material; material = material->next) {
        Scene::Material made = materialOfLib3ds(*material);
        // Materials that share a name share the first one's place: for A, B, A the indices are 0,
        // 1, 0 and two are stored. The third is still entered by its pointer, so its face groups
        // find index 0.
        const auto [named, added] =
            materialByName.try_emplace(made.name, static_cast<std::uint32_t>(data.materials.size()));
        materialIndex.emplace(material, named->second);
        if (added)
            data.materials.push_back(std::move(made));
    }
    std::unordered_map<std::string, std::uint32_t> meshByName;
    std::size_t m = 0;
    for (const Lib3dsMesh* mesh = file.meshes; mesh; mesh = mesh->next, ++m) {
        // Arrays pair with meshes by position in lib3ds's list. A mesh without any still gets an
        // entry, which keeps m equal to its index in data.meshes.
        MeshArrays spent = m < arrays.size() ? std::move(arrays[m]) : MeshArrays();
        data.meshes.push_back(meshOf(*mesh, std::move(spent), materialIndex));
        // For a repeated name the first mesh wins.
        meshByName.try_emplace(data.meshes.back().name, static_cast<std::uint32_t>(m));
    }
    const NodeOrder order = nodesInOrder(file);
    data.nodes.reserve(order.nodes.size());
    for (std::size_t n = 0; n < order.nodes.size(); ++n)
        data.nodes.push_back(nodeOf(*order.nodes[n], order.parents[n], meshByName));
    return data;
}

std::unique_ptr<Scene::Motion> lib3dsMotion(Lib3dsFile* file)
{
    return std::make_unique<Lib3dsMotion>(file);
}

// lib3ds_matrix_inv works in place, hence the copies. The cast only satisfies lib3ds's signature;
// the mesh is not changed.
void meshFrameInverse(const Lib3dsMesh& mesh, Lib3dsMatrix inverse)
{
    Lib3dsMatrix frame;
    lib3ds_matrix_copy(frame, const_cast<Lib3dsMesh&>(mesh).matrix);
    lib3ds_matrix_copy(inverse, frame);
    // A flat frame has no inverse to undo, and a frame of absurd numbers
    // none worth undoing.
    if (!usableMatrix(frame) || !lib3ds_matrix_inv(inverse) || !usableMatrix(inverse))
        lib3ds_matrix_identity(inverse);
}

// The matrix tested is the one last evaluated, so the answer holds for that frame only.
bool isDrawnNode(const Lib3dsNode& node) noexcept
{
    if (node.type != LIB3DS_OBJECT_NODE || std::strcmp(node.name, "$$$DUMMY") == 0)
        return false;
    const Lib3dsObjectData& object = node.data.object;
    if (object.hide || (node.flags1 & LIB3DS_HIDDEN) != 0)
        return false;
    return usableMatrix(node.matrix) && usableVector(object.pivot);
}
