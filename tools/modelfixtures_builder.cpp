/*
 * Assembles a lib3ds scene from plain values. The constructor makes an empty file that the builder
 * owns; materials, meshes and nodes are inserted into it as they are made, and the returned
 * pointers serve later calls that add texels, keys and flags. A parent must be added before its
 * children, which copy its ID. finish comes last: it derives track data and normals from the
 * completed keys and points, then passes ownership to the caller. If an exception comes first, the
 * destructor frees the file.
 */
#include "modelfixtures_builder.h"

#include <lib3ds/file.h>
#include <lib3ds/material.h>
#include <lib3ds/matrix.h>
#include <lib3ds/mesh.h>
#include <lib3ds/node.h>
#include <lib3ds/tracks.h>
#include <lib3ds/vector.h>

#include <cstring>
#include <new>
#include <stdexcept>

namespace
{

void copyName(char* target, std::size_t size, const std::string& name)
{
    // The terminator must fit too, so a 64-byte field takes at most 63 characters; a longer name
    // throws rather than being cut.
    if (name.size() >= size)
        throw std::invalid_argument("name too long for a 3DS record: " + name);
    std::memcpy(target, name.c_str(), name.size() + 1);
}

template <std::size_t N> void copyName(char (&target)[N], const std::string& name)
{
    copyName(target, N, name);
}

// The loop follows siblings and the recursion children, so a null list ends at once. Targets and
// lights get no setup, but their children are still visited.
void setUpTracks(Lib3dsNode* node)
{
    for (; node; node = node->next) {
        if (node->type == LIB3DS_OBJECT_NODE) {
            lib3ds_lin3_track_setup(&node->data.object.pos_track);
            // Each key's rotation is multiplied onto the previous key's here, so this must run
            // after the last key is in.
            lib3ds_quat_track_setup(&node->data.object.rot_track);
            lib3ds_lin3_track_setup(&node->data.object.scl_track);
        } else if (node->type == LIB3DS_CAMERA_NODE) {
            lib3ds_lin3_track_setup(&node->data.camera.pos_track);
            lib3ds_lin1_track_setup(&node->data.camera.fov_track);
            lib3ds_lin1_track_setup(&node->data.camera.roll_track);
        }
        setUpTracks(node->childs);
    }
}

// The order of the three corners decides which way the normal points. Corners index pointL
// unchecked, so each must be below the mesh's point count.
void computeFaceNormals(Lib3dsMesh* mesh)
{
    for (Lib3dsDword f = 0; f < mesh->faces; ++f) {
        Lib3dsFace& face = mesh->faceL[f];
        lib3ds_vector_normal(face.normal, mesh->pointL[face.points[0]].pos,
                             mesh->pointL[face.points[1]].pos, mesh->pointL[face.points[2]].pos);
    }
}

} // namespace

SceneBuilder::SceneBuilder() : file(lib3ds_file_new())
{
    if (!file)
        throw std::bad_alloc();
}

SceneBuilder::~SceneBuilder()
{
    if (file)
        lib3ds_file_free(file);
}

// Frame 0 counts as well: 100 frames give a segment from 0 to 100, so a key at frame 100 still
// lies inside it.
void SceneBuilder::setFrames(int frames)
{
    file->frames = frames;
    file->segment_from = 0;
    file->segment_to = frames;
}

Lib3dsMaterial* SceneBuilder::addMaterial(const std::string& name, Vec3 diffuse, Vec3 specular,
                                          float shininess, float strength)
{
    Lib3dsMaterial* material = lib3ds_material_new();
    copyName(material->name, name);
    for (int i = 0; i < 3; ++i) {
        material->ambient[i] = diffuse[i] * 0.25f;
        material->diffuse[i] = diffuse[i];
        material->specular[i] = specular[i];
    }
    material->shininess = shininess;
    material->shin_strength = strength;
    lib3ds_file_insert_material(file, material);
    return material;
}

void SceneBuilder::setTextureMap(Lib3dsMaterial* material, const std::string& fileName,
                                 MapSlot slot, Texel repeat)
{
    Lib3dsTextureMap& map = slot == MapSlot::texture1   ? material->texture1_map
                            : slot == MapSlot::texture2 ? material->texture2_map
                                                        : material->specular_map;
    copyName(map.name, fileName);
    map.percent = 1.0f;
    map.scale[0] = repeat[0];
    map.scale[1] = repeat[1];
}

// Writes the object member of the node's data union, so node must be an object node.
void SceneBuilder::setPivot(Lib3dsNode* node, Vec3 pivot)
{
    for (int i = 0; i < 3; ++i)
        node->data.object.pivot[i] = pivot[i];
}

void SceneBuilder::setHiddenFlag(Lib3dsNode* node)
{
    node->flags1 |= LIB3DS_HIDDEN;
}

Lib3dsMesh* SceneBuilder::addMesh(const std::string& name, const std::vector<Vec3>& points,
                                  const std::vector<BuilderFace>& faces)
{
    Lib3dsMesh* mesh = lib3ds_mesh_new("");
    copyName(mesh->name, name);
    // Inserted before its lists are filled: if an allocation or a long material name throws below,
    // the mesh already belongs to file and is freed with it.
    lib3ds_file_insert_mesh(file, mesh);
    if (!points.empty() &&
        !lib3ds_mesh_new_point_list(mesh, static_cast<Lib3dsDword>(points.size())))
        throw std::bad_alloc();
    for (std::size_t p = 0; p < points.size(); ++p)
        for (int i = 0; i < 3; ++i)
            mesh->pointL[p].pos[i] = points[p][i];
    if (!faces.empty() && !lib3ds_mesh_new_face_list(mesh, static_cast<Lib3dsDword>(faces.size())))
        throw std::bad_alloc();
    for (std::size_t f = 0; f < faces.size(); ++f) {
        Lib3dsFace& face = mesh->faceL[f];
        for (int i = 0; i < 3; ++i)
            face.points[i] = faces[f].corners[i];
        copyName(face.material, faces[f].material);
        face.smoothing = faces[f].smoothing;
    }
    return mesh;
}

// Texel t belongs to point t, so texels must follow the order of the mesh's points.
void SceneBuilder::setTexels(Lib3dsMesh* mesh, const std::vector<Texel>& texels)
{
    if (!lib3ds_mesh_new_texel_list(mesh, static_cast<Lib3dsDword>(texels.size())))
        throw std::bad_alloc();
    for (std::size_t t = 0; t < texels.size(); ++t) {
        mesh->texelL[t][0] = texels[t][0];
        mesh->texelL[t][1] = texels[t][1];
    }
}

void SceneBuilder::shiftMeshFrame(Lib3dsMesh* mesh, Vec3 offset)
{
    // With an offset of 0.5, a point at x 0.2 is stored as 0.7 and the frame's origin moves to
    // 0.5, so within the frame it is still at 0.2.
    lib3ds_matrix_translate_xyz(mesh->matrix, offset[0], offset[1], offset[2]);
    for (Lib3dsDword p = 0; p < mesh->points; ++p)
        for (int i = 0; i < 3; ++i)
            mesh->pointL[p].pos[i] += offset[i];
}

void SceneBuilder::setMeshFrameOrigin(Lib3dsMesh* mesh, Vec3 origin)
{
    // Starting from identity replaces any earlier frame instead of adding to it. With the origin
    // at 0.25, a stored x of 1 lies at 0.75 in the mesh's frame.
    lib3ds_matrix_identity(mesh->matrix);
    lib3ds_matrix_translate_xyz(mesh->matrix, origin[0], origin[1], origin[2]);
}

Lib3dsNode* SceneBuilder::addNode(NodeType type, const std::string& name, Lib3dsNode* parent)
{
    Lib3dsNode* node = nullptr;
    switch (type) {
    case NodeType::object:
        node = lib3ds_node_new_object();
        break;
    case NodeType::camera:
        node = lib3ds_node_new_camera();
        break;
    case NodeType::target:
        node = lib3ds_node_new_target();
        break;
    case NodeType::light:
        node = lib3ds_node_new_light();
        break;
    }
    copyName(node->name, name);
    node->node_id = nextNodeId++;
    // The insert below finds the parent by this ID, so both IDs must be set first and parent must
    // come from the same builder.
    node->parent_id = parent ? parent->node_id : LIB3DS_NO_PARENT;
    lib3ds_file_insert_node(file, node);
    return node;
}

void SceneBuilder::addPositionKey(Lib3dsNode* node, int frame, Vec3 position)
{
    Lib3dsLin3Key* key = lib3ds_lin3_key_new();
    key->tcb.frame = frame;
    for (int i = 0; i < 3; ++i)
        key->value[i] = position[i];
    lib3ds_lin3_track_insert(&node->data.object.pos_track, key);
}

// radians counts from the previous key, not from rest: keys of 0, a quarter and a quarter turn
// about one axis end at a half turn.
void SceneBuilder::addRotationKey(Lib3dsNode* node, int frame, float radians, Vec3 axis)
{
    Lib3dsQuatKey* key = lib3ds_quat_key_new();
    key->tcb.frame = frame;
    key->angle = radians;
    for (int i = 0; i < 3; ++i)
        key->axis[i] = axis[i];
    lib3ds_quat_track_insert(&node->data.object.rot_track, key);
}

// The key holds a frame but no value: each one flips whether the object is hidden.
void SceneBuilder::addHideKey(Lib3dsNode* node, int frame)
{
    Lib3dsBoolKey* key = lib3ds_bool_key_new();
    key->tcb.frame = frame;
    lib3ds_bool_track_insert(&node->data.object.hide_track, key);
}

void SceneBuilder::addScaleKey(Lib3dsNode* node, int frame, Vec3 scale)
{
    Lib3dsLin3Key* key = lib3ds_lin3_key_new();
    key->tcb.frame = frame;
    for (int i = 0; i < 3; ++i)
        key->value[i] = scale[i];
    lib3ds_lin3_track_insert(&node->data.object.scl_track, key);
}

void SceneBuilder::addRollKey(Lib3dsNode* camera, int frame, float degrees)
{
    Lib3dsLin1Key* key = lib3ds_lin1_key_new();
    key->tcb.frame = frame;
    key->value = degrees;
    lib3ds_lin1_track_insert(&camera->data.camera.roll_track, key);
}

// Hide tracks, targets and lights keep their flags. A repeating track wraps by the span of its
// keys, so to be playable its keys must not all lie at one frame.
void SceneBuilder::repeatTracks(Lib3dsNode* node)
{
    if (node->type == LIB3DS_OBJECT_NODE) {
        Lib3dsObjectData& object = node->data.object;
        object.pos_track.flags |= LIB3DS_REPEAT;
        object.rot_track.flags |= LIB3DS_REPEAT;
        object.scl_track.flags |= LIB3DS_REPEAT;
    } else if (node->type == LIB3DS_CAMERA_NODE) {
        Lib3dsCameraData& camera = node->data.camera;
        camera.pos_track.flags |= LIB3DS_REPEAT;
        camera.fov_track.flags |= LIB3DS_REPEAT;
        camera.roll_track.flags |= LIB3DS_REPEAT;
    }
}

Lib3dsFile* SceneBuilder::finish()
{
    setUpTracks(file->nodes);
    for (Lib3dsMesh* mesh = file->meshes; mesh; mesh = mesh->next)
        computeFaceNormals(mesh);
    Lib3dsFile* done = file;
    // Keeps the destructor from freeing what the caller now owns. Methods that use file must not
    // be called after this.
    file = nullptr;
    return done;
}
