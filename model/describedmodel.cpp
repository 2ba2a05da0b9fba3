#include "describedmodel.h"

#include "chunkcheck.h"
#include "materialtextures.h"
#include "reasontext.h"

#include <lib3ds/file.h>
#include <lib3ds/material.h>
#include <lib3ds/mesh.h>
#include <lib3ds/node.h>
#include <lib3ds/tracks.h>
#include <lib3ds/vector.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <utility>

namespace
{

using Matrix = DescribedScene::Matrix;
using Vector = std::array<float, 3>;
using Quaternion = std::array<float, 4>; // w, x, y, z

constexpr float framesPerSecond = 30.0f;
// lib3ds numbers a mesh's points with 16 bits.
constexpr std::size_t maxPartPoints = 65535;
// What a scene may make of its description at most. The faces its nodes
// draw are bounded as a 3DS file's are, a mesh shown by several nodes
// counting once for each; a key becomes a record of its own, and the
// player looks each node's mesh up by name among all the meshes: a small
// description must not make a scene without end.
constexpr std::uint64_t maxDrawnFaces = ChunkCheck::maxDrawnFaces;
constexpr std::size_t maxParts = 8192;
constexpr std::size_t maxNodes = 16384;
constexpr std::size_t maxKeys = std::size_t(1) << 21;

std::string noMemory()
{
    return reasonText(QT_TRANSLATE_NOOP("ModelReason", "there is not enough memory to hold the scene"));
}

Matrix identity()
{
    return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
}

Matrix multiply(const Matrix& a, const Matrix& b)
{
    Matrix product{};
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            double sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += double(a[4 * row + k]) * b[4 * k + col];
            product[4 * row + col] = static_cast<float>(sum);
        }
    return product;
}

Vector apply(const Matrix& m, const float* p)
{
    Vector out{};
    for (int row = 0; row < 3; ++row)
        out[row] = m[4 * row] * p[0] + m[4 * row + 1] * p[1] + m[4 * row + 2] * p[2] + m[4 * row + 3];
    return out;
}

// Turns the file's up axis into z, as 3DS has it.
Matrix upRotation(std::uint8_t axis, bool negative)
{
    const float s = negative ? -1.0f : 1.0f;
    Vector up{0, 0, 0};
    up[axis] = s;
    const Vector right = axis == 0 ? Vector{0, 1, 0} : Vector{1, 0, 0};
    const Vector second{up[1] * right[2] - up[2] * right[1], up[2] * right[0] - up[0] * right[2],
                        up[0] * right[1] - up[1] * right[0]};
    return {right[0], right[1], right[2], 0, second[0], second[1], second[2], 0,
            up[0],    up[1],    up[2],    0, 0,         0,         0,         1};
}

float length(const Vector& v)
{
    return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
}

Quaternion quaternionOf(const float r[3][3])
{
    const float trace = r[0][0] + r[1][1] + r[2][2];
    Quaternion q{};
    if (trace > 0) {
        const float s = std::sqrt(trace + 1.0f) * 2;
        q = {0.25f * s, (r[2][1] - r[1][2]) / s, (r[0][2] - r[2][0]) / s, (r[1][0] - r[0][1]) / s};
    } else if (r[0][0] > r[1][1] && r[0][0] > r[2][2]) {
        const float s = std::sqrt(1.0f + r[0][0] - r[1][1] - r[2][2]) * 2;
        q = {(r[2][1] - r[1][2]) / s, 0.25f * s, (r[0][1] + r[1][0]) / s, (r[0][2] + r[2][0]) / s};
    } else if (r[1][1] > r[2][2]) {
        const float s = std::sqrt(1.0f + r[1][1] - r[0][0] - r[2][2]) * 2;
        q = {(r[0][2] - r[2][0]) / s, (r[0][1] + r[1][0]) / s, 0.25f * s, (r[1][2] + r[2][1]) / s};
    } else {
        const float s = std::sqrt(1.0f + r[2][2] - r[0][0] - r[1][1]) * 2;
        q = {(r[1][0] - r[0][1]) / s, (r[0][2] + r[2][0]) / s, (r[1][2] + r[2][1]) / s, 0.25f * s};
    }
    return q;
}

struct Decomposed {
    Vector translation{};
    Quaternion rotation{1, 0, 0, 0};
    Vector scale{1, 1, 1};
};

// Translation, rotation and scale of a transform; a shear is lost.
Decomposed decompose(const Matrix& m)
{
    Decomposed d;
    d.translation = {m[3], m[7], m[11]};
    Vector columns[3];
    for (int c = 0; c < 3; ++c) {
        columns[c] = {m[c], m[4 + c], m[8 + c]};
        d.scale[c] = length(columns[c]);
    }
    const float det = m[0] * (m[5] * m[10] - m[6] * m[9]) - m[1] * (m[4] * m[10] - m[6] * m[8]) +
                      m[2] * (m[4] * m[9] - m[5] * m[8]);
    if (det < 0)
        d.scale[0] = -d.scale[0];
    if (d.scale[0] == 0 || d.scale[1] == 0 || d.scale[2] == 0 || !std::isfinite(det))
        return d;
    float r[3][3];
    for (int row = 0; row < 3; ++row)
        for (int c = 0; c < 3; ++c)
            r[row][c] = columns[c][row] / d.scale[c];
    d.rotation = quaternionOf(r);
    return d;
}

Quaternion normalised(Quaternion q)
{
    const float l = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3]);
    if (!(l > 0) || !std::isfinite(l))
        return {1, 0, 0, 0};
    for (float& c : q)
        c /= l;
    return q;
}

Quaternion product(const Quaternion& a, const Quaternion& b)
{
    return {a[0] * b[0] - a[1] * b[1] - a[2] * b[2] - a[3] * b[3],
            a[0] * b[1] + a[1] * b[0] + a[2] * b[3] - a[3] * b[2],
            a[0] * b[2] - a[1] * b[3] + a[2] * b[0] + a[3] * b[1],
            a[0] * b[3] + a[1] * b[2] - a[2] * b[1] + a[3] * b[0]};
}

std::string partName(std::size_t number)
{
    return "p" + std::to_string(number);
}

// The keys of one node, at whole frames; a second key at a frame already
// keyed is dropped.
template <std::size_t N>
std::vector<DescribedScene::Key<N>> atFrames(const std::vector<DescribedScene::Key<N>>& keys)
{
    std::vector<DescribedScene::Key<N>> sorted = keys;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a.time < b.time; });
    std::vector<DescribedScene::Key<N>> kept;
    for (const auto& key : sorted)
        if (kept.empty() || frameAtSeconds(kept.back().time) != frameAtSeconds(key.time))
            kept.push_back(key);
    return kept;
}

// Appends key to a track whose keys come in frame order: lib3ds's own
// insertion walks the whole list for every key.
template <typename Key>
void append(Key**& end, Key* key)
{
    *end = key;
    end = &key->next;
}

void insertVectorKeys(Lib3dsLin3Track& track, const std::vector<DescribedScene::Key<3>>& keys)
{
    Lib3dsLin3Key** end = &track.keyL;
    for (const auto& key : atFrames(keys)) {
        Lib3dsLin3Key* k = lib3ds_lin3_key_new();
        if (!k)
            continue;
        k->tcb.frame = frameAtSeconds(key.time);
        std::copy(key.value.begin(), key.value.end(), k->value);
        append(end, k);
    }
    lib3ds_lin3_track_setup(&track);
}

// lib3ds keys each rotation relative to the key before it, as an axis and
// an angle turning the other way from the usual sense.
void insertRotationKeys(Lib3dsQuatTrack& track, const std::vector<DescribedScene::Key<4>>& keys)
{
    Quaternion previous{1, 0, 0, 0};
    Lib3dsQuatKey** end = &track.keyL;
    for (const auto& key : atFrames(keys)) {
        Quaternion q = normalised({key.value[0], key.value[1], key.value[2], key.value[3]});
        const float dot =
            q[0] * previous[0] + q[1] * previous[1] + q[2] * previous[2] + q[3] * previous[3];
        if (dot < 0)
            for (float& c : q)
                c = -c;
        const Quaternion relative =
            product(q, {previous[0], -previous[1], -previous[2], -previous[3]});
        previous = q;
        Lib3dsQuatKey* k = lib3ds_quat_key_new();
        if (!k)
            continue;
        k->tcb.frame = frameAtSeconds(key.time);
        const float sine = std::sqrt(relative[1] * relative[1] + relative[2] * relative[2] +
                                     relative[3] * relative[3]);
        if (sine > 1e-7f) {
            for (int i = 0; i < 3; ++i)
                k->axis[i] = relative[i + 1] / sine;
            k->angle = -2.0f * std::atan2(sine, relative[0]);
        } else {
            k->axis[2] = 1.0f;
            k->angle = 0.0f;
        }
        append(end, k);
    }
    lib3ds_quat_track_setup(&track);
}

struct Tracks {
    std::vector<DescribedScene::Key<3>> positions;
    std::vector<DescribedScene::Key<4>> rotations;
    std::vector<DescribedScene::Key<3>> scalings;
};

Tracks staticTracks(const Matrix& transform)
{
    const Decomposed d = decompose(transform);
    return {{{0.0f, d.translation}}, {{0.0f, d.rotation}}, {{0.0f, d.scale}}};
}

// Builds the lib3ds records; everything made is owned by file, which is
// freed when the build fails.
class Builder
{
public:
    explicit Builder(const DescribedScene& scene) : scene(scene), file(lib3ds_file_new()) {}
    ~Builder()
    {
        if (file)
            lib3ds_file_free(file);
    }
    Builder(const Builder&) = delete;
    Builder& operator=(const Builder&) = delete;

    DescribedModel build();

private:
    void addMaterials();
    // The faces of mesh (all, or those listed) as lib3ds meshes of at most
    // maxPartPoints points, each point placed by place; their names.
    std::vector<std::string> addParts(const DescribedScene::Mesh& mesh,
                                      const std::vector<std::uint32_t>* faces, const Matrix& place);
    // Refuses a scene whose nodes would draw more faces than the viewer
    // draws, before anything is made of it.
    bool drawsTooMuch();
    bool showsAMeshTwice() const;
    void addStaticMeshes();
    void addNodes(const std::vector<const DescribedScene::Channel*>& channelOf);
    void addAnimatedNodes();
    Lib3dsNode* addNode(Lib3dsNode* parent, const char* name, const Tracks& tracks);
    void addMeshNodes(std::uint32_t meshIndex, Lib3dsNode* owner,
                      const std::vector<Lib3dsNode*>& nodes);
    std::vector<Matrix> worldTransforms() const;

    // Fails the build with why, once.
    void refuse(std::string why);

    const DescribedScene& scene;
    Lib3dsFile* file;
    std::size_t parts = 0;
    std::size_t nodeCount = 0;
    std::size_t keys = 0;
    bool failed = false;
    std::string refusal;
    // Which part each vertex of the mesh being made went into, and where:
    // a part's number is new for every part, so nothing needs clearing.
    std::vector<std::uint32_t> slot;
    std::vector<std::uint32_t> partOf;
    bool skinned = false;
    // The parts already made of a mesh that is not skinned, for a second
    // node that shows it.
    std::map<std::uint32_t, std::vector<std::string>> meshParts;
};

void Builder::addMaterials()
{
    for (std::size_t m = 0; m < scene.materials.size(); ++m) {
        const DescribedScene::Material& from = scene.materials[m];
        Lib3dsMaterial* material = lib3ds_material_new();
        if (!material) {
            refuse(noMemory());
            return;
        }
        std::snprintf(material->name, sizeof material->name, "m%zu", m);
        for (int i = 0; i < 3; ++i) {
            material->diffuse[i] = std::clamp(from.diffuse[i], 0.0f, 1.0f);
            material->specular[i] = std::clamp(from.specular[i], 0.0f, 1.0f);
        }
        material->diffuse[3] = material->specular[3] = 1.0f;
        material->shininess = from.shininess;
        material->transparency = 1.0f - from.opacity;
        material->two_sided = from.twoSided;
        // An image the model holds keeps its "*N"; a file is looked for by
        // its name, without the folders of the machine it was made on, and
        // a file's name beginning with a star keeps a folder before it, so
        // that it is not taken for an image held inside.
        const std::string fileName = MaterialTextures::fileNameOf(from.map);
        const std::string map = from.map.starts_with('*')   ? from.map
                                : fileName.starts_with('*') ? "./" + fileName
                                                            : fileName;
        std::snprintf(material->texture1_map.name, sizeof material->texture1_map.name, "%s",
                      map.c_str());
        lib3ds_file_insert_material(file, material);
    }
}

std::vector<std::string> Builder::addParts(const DescribedScene::Mesh& mesh,
                                           const std::vector<std::uint32_t>* faces,
                                           const Matrix& place)
{
    std::vector<std::string> names;
    if (mesh.corners != 3)
        return names;
    const std::size_t faceCount = faces ? faces->size() : mesh.faceCount();
    const bool textured = !mesh.texels.empty();
    char materialName[64];
    std::snprintf(materialName, sizeof materialName, "m%u", mesh.material);
    if (partOf.size() < mesh.vertexCount()) {
        partOf.resize(mesh.vertexCount(), 0);
        slot.resize(mesh.vertexCount());
    }
    // A part is done when another face could need more points than it takes.
    std::size_t next = 0;
    while (next < faceCount && !failed) {
        if (parts >= maxParts) {
            refuse(reasonText(QT_TRANSLATE_NOOP("ModelReason", "it holds more than %1 meshes to draw"),
                              {std::to_string(maxParts)}));
            break;
        }
        const auto part = static_cast<std::uint32_t>(parts + 1);
        std::vector<std::uint32_t> points;
        std::vector<std::array<Lib3dsWord, 3>> corners;
        for (; next < faceCount && points.size() + 3 <= maxPartPoints; ++next) {
            const std::size_t f = faces ? (*faces)[next] : next;
            std::array<Lib3dsWord, 3> corner{};
            for (int i = 0; i < 3; ++i) {
                const std::uint32_t v = mesh.indices[3 * f + i];
                if (partOf[v] != part) {
                    partOf[v] = part;
                    slot[v] = static_cast<std::uint32_t>(points.size());
                    points.push_back(v);
                }
                corner[i] = static_cast<Lib3dsWord>(slot[v]);
            }
            corners.push_back(corner);
        }
        const std::string name = partName(parts++);
        Lib3dsMesh* out = lib3ds_mesh_new(name.c_str());
        if (!out || !lib3ds_mesh_new_point_list(out, static_cast<Lib3dsDword>(points.size())) ||
            !lib3ds_mesh_new_face_list(out, static_cast<Lib3dsDword>(corners.size())) ||
            (textured && !lib3ds_mesh_new_texel_list(out, static_cast<Lib3dsDword>(points.size())))) {
            if (out)
                lib3ds_mesh_free(out);
            refuse(noMemory());
            break;
        }
        for (std::size_t p = 0; p < points.size(); ++p) {
            const Vector at = apply(place, &mesh.positions[3 * std::size_t(points[p])]);
            std::copy(at.begin(), at.end(), out->pointL[p].pos);
            if (textured) {
                out->texelL[p][0] = mesh.texels[2 * std::size_t(points[p])];
                out->texelL[p][1] = mesh.texels[2 * std::size_t(points[p]) + 1];
            }
        }
        for (std::size_t f = 0; f < corners.size(); ++f) {
            Lib3dsFace& face = out->faceL[f];
            std::copy(corners[f].begin(), corners[f].end(), face.points);
            std::strcpy(face.material, materialName);
            // One smoothing group: the reader split the points at every
            // crease, so the normals lib3ds averages over a point are the
            // faces' that meet smoothly there.
            face.smoothing = 1;
            // lib3ds averages the faces' own normals, which its reader of
            // 3DS files works out as it reads.
            lib3ds_vector_normal(face.normal, out->pointL[face.points[0]].pos,
                                 out->pointL[face.points[1]].pos, out->pointL[face.points[2]].pos);
        }
        lib3ds_file_insert_mesh(file, out);
        names.push_back(name);
    }
    return names;
}

bool Builder::drawsTooMuch()
{
    const auto triangles = [this](std::uint32_t m) -> std::uint64_t {
        const DescribedScene::Mesh& mesh = scene.meshes[m];
        return mesh.corners == 3 ? mesh.faceCount() : 0;
    };
    std::uint64_t drawn = 0;
    for (const DescribedScene::Node& node : scene.nodes)
        for (std::uint32_t m : node.meshes)
            drawn += triangles(m);
    if (scene.nodes.empty())
        for (std::uint32_t m = 0; m < scene.meshes.size(); ++m)
            drawn += triangles(m);
    if (drawn <= maxDrawnFaces)
        return false;
    refuse(reasonText(QT_TRANSLATE_NOOP("ModelReason",
                                        "its nodes draw %1 faces, more than the %2 the viewer "
                                        "draws"),
                      {ChunkCheck::withThousands(drawn), ChunkCheck::withThousands(maxDrawnFaces)}));
    return true;
}

bool Builder::showsAMeshTwice() const
{
    std::vector<bool> shown(scene.meshes.size(), false);
    for (const DescribedScene::Node& node : scene.nodes)
        for (std::uint32_t m : node.meshes) {
            if (shown[m])
                return true;
            shown[m] = true;
        }
    return false;
}

std::vector<Matrix> Builder::worldTransforms() const
{
    std::vector<Matrix> world(scene.nodes.size());
    const Matrix up = upRotation(scene.upAxis, scene.upNegative);
    for (std::size_t n = 0; n < scene.nodes.size(); ++n) {
        const DescribedScene::Node& node = scene.nodes[n];
        world[n] = multiply(node.parent < 0 ? up : world[std::size_t(node.parent)], node.transform);
    }
    return world;
}

void Builder::addStaticMeshes()
{
    const std::vector<Matrix> world = worldTransforms();
    for (std::size_t n = 0; n < scene.nodes.size() && !failed; ++n)
        for (std::uint32_t m : scene.nodes[n].meshes) {
            skinned = skinned || !scene.meshes[m].bones.empty();
            addParts(scene.meshes[m], nullptr, world[n]);
        }
    if (scene.nodes.empty()) {
        const Matrix up = upRotation(scene.upAxis, scene.upNegative);
        for (const DescribedScene::Mesh& mesh : scene.meshes)
            addParts(mesh, nullptr, up);
    }
}

Lib3dsNode* Builder::addNode(Lib3dsNode* parent, const char* name, const Tracks& tracks)
{
    const std::size_t nodeKeys = tracks.positions.size() + tracks.rotations.size() +
                                 tracks.scalings.size();
    if (++nodeCount > maxNodes || nodeKeys > maxKeys - keys) {
        refuse(nodeCount > maxNodes
                   ? reasonText(QT_TRANSLATE_NOOP("ModelReason", "it holds more than %1 nodes"),
                                {std::to_string(maxNodes)})
                   : reasonText(QT_TRANSLATE_NOOP("ModelReason",
                                                  "its animation has more than %1 keys"),
                                {std::to_string(maxKeys)}));
        return nullptr;
    }
    keys += nodeKeys;
    Lib3dsNode* node = lib3ds_node_new_object();
    if (!node) {
        refuse(noMemory());
        return nullptr;
    }
    std::snprintf(node->name, sizeof node->name, "%s", name);
    Lib3dsObjectData& object = node->data.object;
    insertVectorKeys(object.pos_track, tracks.positions);
    insertRotationKeys(object.rot_track, tracks.rotations);
    insertVectorKeys(object.scl_track, tracks.scalings);
    // Linked by hand: lib3ds's own insertion looks every parent up by id,
    // at a cost that grows with the square of the nodes.
    node->parent = parent;
    Lib3dsNode** list = parent ? &parent->childs : &file->nodes;
    node->next = *list;
    *list = node;
    return node;
}

void Builder::addMeshNodes(std::uint32_t meshIndex, Lib3dsNode* owner,
                           const std::vector<Lib3dsNode*>& nodes)
{
    const DescribedScene::Mesh& mesh = scene.meshes[meshIndex];
    // Lines and points come as meshes of their own, bound to the same
    // joints as the triangles beside them; only triangles are drawn, and
    // only they may be walked three corners at a time.
    if (mesh.corners != 3)
        return;
    const Tracks still = staticTracks(identity());
    if (mesh.bones.empty()) {
        auto [entry, added] = meshParts.try_emplace(meshIndex);
        if (added)
            entry->second = addParts(mesh, nullptr, identity());
        for (const std::string& name : entry->second)
            addNode(owner, name.c_str(), still);
        return;
    }
    // Each face follows the joint that weighs most on its corners, placed
    // in that joint's frame as the joint was when the mesh was bound.
    skinned = true;
    std::vector<float> heaviest(mesh.vertexCount(), 0.0f);
    std::vector<std::int32_t> joint(mesh.vertexCount(), -1);
    for (std::size_t b = 0; b < mesh.bones.size(); ++b)
        for (const DescribedScene::Weight& w : mesh.bones[b].weights)
            if (w.weight > heaviest[w.vertex]) {
                heaviest[w.vertex] = w.weight;
                joint[w.vertex] = static_cast<std::int32_t>(b);
            }
    std::map<std::int32_t, std::vector<std::uint32_t>> facesByJoint;
    for (std::uint32_t f = 0; f < mesh.faceCount(); ++f) {
        std::map<std::int32_t, float> weight;
        for (int i = 0; i < 3; ++i) {
            const std::uint32_t v = mesh.indices[3 * f + i];
            weight[joint[v]] += heaviest[v];
        }
        const auto most = std::max_element(weight.begin(), weight.end(), [](auto& a, auto& b) {
            return a.second < b.second;
        });
        facesByJoint[most->first].push_back(f);
    }
    for (const auto& [bone, faces] : facesByJoint) {
        const bool bound = bone >= 0;
        const Matrix place = bound ? mesh.bones[std::size_t(bone)].offset : identity();
        Lib3dsNode* parent = bound ? nodes[mesh.bones[std::size_t(bone)].node] : owner;
        for (const std::string& name : addParts(mesh, &faces, place))
            addNode(parent, name.c_str(), still);
    }
}

void Builder::addNodes(const std::vector<const DescribedScene::Channel*>& channelOf)
{
    Lib3dsNode* root =
        addNode(nullptr, "$$$DUMMY", staticTracks(upRotation(scene.upAxis, scene.upNegative)));
    std::vector<Lib3dsNode*> nodes(scene.nodes.size(), nullptr);
    for (std::size_t n = 0; n < scene.nodes.size() && !failed; ++n) {
        const DescribedScene::Node& node = scene.nodes[n];
        Tracks tracks = staticTracks(node.transform);
        if (const DescribedScene::Channel* channel = channelOf[n]) {
            if (!channel->positions.empty())
                tracks.positions = channel->positions;
            if (!channel->rotations.empty())
                tracks.rotations = channel->rotations;
            if (!channel->scalings.empty())
                tracks.scalings = channel->scalings;
        }
        nodes[n] = addNode(node.parent < 0 ? root : nodes[std::size_t(node.parent)], "$$$DUMMY",
                           tracks);
    }
    for (std::size_t n = 0; n < scene.nodes.size() && !failed; ++n)
        for (std::uint32_t m : scene.nodes[n].meshes)
            addMeshNodes(m, nodes[n], nodes);
}

void Builder::addAnimatedNodes()
{
    std::vector<const DescribedScene::Channel*> channelOf(scene.nodes.size(), nullptr);
    for (const DescribedScene::Channel& channel : scene.animations.front().channels)
        if (!channelOf[channel.node])
            channelOf[channel.node] = &channel;
    addNodes(channelOf);
}

void Builder::refuse(std::string why)
{
    if (!failed)
        refusal = std::move(why);
    failed = true;
}

DescribedModel Builder::build()
{
    DescribedModel model;
    if (!file) {
        model.refusal = noMemory();
        return model;
    }
    if (drawsTooMuch()) {
        model.refusal = refusal;
        return model;
    }
    addMaterials();
    const bool animated = !scene.animations.empty() && !scene.animations.front().channels.empty();
    if (animated) {
        addAnimatedNodes();
        file->frames = frameAtSeconds(scene.animations.front().duration) + 1;
    } else if (showsAMeshTwice()) {
        // Kept once and placed by each node, as 3DS instances are, rather
        // than copied into every place that shows it.
        addNodes(std::vector<const DescribedScene::Channel*>(scene.nodes.size(), nullptr));
        file->frames = 1;
    } else {
        addStaticMeshes();
        file->frames = 1;
    }
    if (failed) {
        model.refusal = refusal;
        return model;
    }
    model.skinned = skinned;
    model.file = std::exchange(file, nullptr);
    return model;
}

} // namespace

int frameAtSeconds(float seconds) noexcept
{
    const float frame = std::round(seconds * framesPerSecond);
    return std::isfinite(frame) ? static_cast<int>(std::clamp(frame, -1e8f, 1e8f)) : 0;
}

DescribedModel buildDescribedModel(const DescribedScene& scene)
{
    Builder builder(scene);
    return builder.build();
}
