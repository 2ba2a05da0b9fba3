#include "modelscene.h"

#include "chunkcheck.h"
#include "memoryio.h"
#include "meshlists.h"
#include "modelfile.h"
#include "reasontext.h"

#include <GL/gl.h>
#include <lib3ds/file.h>
#include <lib3ds/mesh.h>
#include <lib3ds/node.h>

#include <cstring>
#include <filesystem>
#include <new>
#include <optional>
#include <utility>
#include <vector>

namespace
{

// Reads from memory and frees what it read on failure, which
// lib3ds_file_load does not do.
Lib3dsFile* readScene(std::span<const std::uint8_t> bytes)
{
    const MemoryIo stream(bytes);
    if (!stream.io())
        return nullptr;
    Lib3dsFile* file = lib3ds_file_new();
    if (file && !lib3ds_file_read(file, stream.io())) {
        lib3ds_file_free(file);
        file = nullptr;
    }
    return file;
}

} // namespace

ModelScene::~ModelScene()
{
    release();
}

ModelScene::ModelScene(ModelScene&& other) noexcept
    : scene(std::exchange(other.scene, nullptr)), folder(std::move(other.folder)),
      imageReader(std::move(other.imageReader)), folderLister(std::move(other.folderLister)),
      textures(std::move(other.textures)),
      blendedLists(std::move(other.blendedLists))
{
    other.textures = MaterialTextures();
    other.blendedLists.clear();
}

ModelScene& ModelScene::operator=(ModelScene&& other) noexcept
{
    if (this != &other) {
        release();
        scene = std::exchange(other.scene, nullptr);
        folder = std::move(other.folder);
        imageReader = std::move(other.imageReader);
        folderLister = std::move(other.folderLister);
        textures = std::move(other.textures);
        blendedLists = std::move(other.blendedLists);
        other.textures = MaterialTextures();
        other.blendedLists.clear();
    }
    return *this;
}

void ModelScene::release() noexcept
{
    if (scene)
        lib3ds_file_free(scene);
    scene = nullptr;
    blendedLists.clear();
    textures = MaterialTextures();
}

bool ModelScene::load(const char* path, std::string* reason)
{
    release();
    if (!path)
        return false;
    const std::optional<std::vector<std::uint8_t>> bytes = readMainChunk(path, reason);
    if (!bytes)
        return false;
    return loadBytes(*bytes, reason, std::filesystem::path(path).parent_path().string());
}

bool ModelScene::loadBytes(std::span<const std::uint8_t> bytes, std::string* reason,
                           std::string modelFolder)
{
    release();
    folder = std::move(modelFolder);
    textures = MaterialTextures(folder, imageReader, folderLister);
    std::optional<std::string> refusal = ChunkCheck::refusal(bytes);
    if (!refusal) {
        scene = readScene(bytes);
        if (!scene)
            refusal = reasonText(QT_TRANSLATE_NOOP("ModelReason", "lib3ds could not read it"));
    }
    if (scene) {
        try {
            textures.readMaps(*scene);
        } catch (const std::bad_alloc&) {
            release();
            refusal = reasonText(
                QT_TRANSLATE_NOOP("ModelReason", "there is not enough memory for its textures"));
        }
    }
    if (refusal && reason)
        *reason = std::move(*refusal);
    return scene != nullptr;
}

void ModelScene::setImageReader(ModelImageReader reader)
{
    imageReader = std::move(reader);
}

void ModelScene::setFolderLister(FolderLister lister)
{
    folderLister = std::move(lister);
}

int ModelScene::frameCount() const noexcept
{
    return scene ? scene->frames : 0;
}

void ModelScene::drawFrame(int frame)
{
    if (!scene)
        return;
    // Everything the lists set: materials, the light model, textures and
    // their matrix, blending and depth writes. The view's own colour and
    // texture come back after the model.
    glPushAttrib(GL_ENABLE_BIT | GL_LIGHTING_BIT | GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT |
                 GL_TEXTURE_BIT | GL_TRANSFORM_BIT | GL_CURRENT_BIT);
    glMatrixMode(GL_TEXTURE);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glDisable(GL_COLOR_MATERIAL);
    glDisable(GL_TEXTURE_2D);

    lib3ds_file_eval(scene, static_cast<Lib3dsFloat>(frame));
    drawPass(Pass::opaque);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    drawPass(Pass::blended);

    glMatrixMode(GL_TEXTURE);
    glPopMatrix();
    glPopAttrib();
}

void ModelScene::drawPass(Pass pass)
{
    if (scene->nodes) {
        for (Lib3dsNode* node = scene->nodes; node; node = node->next)
            renderNode(node, pass);
    } else {
        // A scene without a keyframer: its points are already in place.
        for (Lib3dsMesh* mesh = scene->meshes; mesh; mesh = mesh->next)
            renderMesh(mesh, pass);
    }
}

unsigned int ModelScene::listFor(const void* owner, unsigned int& opaque, Lib3dsMesh* mesh,
                                 bool undoMeshFrame, Pass pass)
{
    if (opaque == 0) {
        if (!mesh)
            return 0;
        MeshLists lists;
        try {
            lists = compileMesh(scene, *mesh, textures, undoMeshFrame);
        } catch (const std::bad_alloc&) {
            // Out of memory for the mesh's faces and normals, which are
            // held only while it compiles: not drawn this time, tried again
            // on the next.
            return 0;
        }
        opaque = lists.opaque;
        if (lists.blended != 0)
            blendedLists[owner] = lists.blended;
    }
    if (pass == Pass::opaque)
        return opaque;
    const auto blended = blendedLists.find(owner);
    return blended == blendedLists.end() ? 0 : blended->second;
}

void ModelScene::renderMesh(Lib3dsMesh* mesh, Pass pass)
{
    const unsigned int list = listFor(mesh, mesh->user.d, mesh, false, pass);
    if (list != 0)
        glCallList(list);
}

void ModelScene::renderNode(Lib3dsNode* node, Pass pass)
{
    for (Lib3dsNode* child = node->childs; child; child = child->next)
        renderNode(child, pass);

    if (!isDrawnNode(*node))
        return;
    // The mesh is looked up until a list is made for it: a node naming no
    // mesh is looked up again on the next draw.
    Lib3dsMesh* mesh = node->user.d == 0 ? lib3ds_file_mesh_by_name(scene, node->name) : nullptr;
    const unsigned int list = listFor(node, node->user.d, mesh, true, pass);
    if (list == 0)
        return;

    glPushMatrix();
    glMultMatrixf(&node->matrix[0][0]);
    const Lib3dsObjectData& object = node->data.object;
    glTranslatef(-object.pivot[0], -object.pivot[1], -object.pivot[2]);
    glCallList(list);
    glPopMatrix();
}

void ModelScene::deleteDisplayLists()
{
    if (scene) {
        for (Lib3dsNode* node = scene->nodes; node; node = node->next)
            deleteNodeLists(node);
        for (Lib3dsMesh* mesh = scene->meshes; mesh; mesh = mesh->next)
            if (mesh->user.d != 0) {
                glDeleteLists(mesh->user.d, 1);
                mesh->user.d = 0;
            }
    }
    for (const auto& [owner, list] : blendedLists)
        glDeleteLists(list, 1);
    blendedLists.clear();
    textures.deleteAll();
}

void ModelScene::deleteNodeLists(Lib3dsNode* node)
{
    for (Lib3dsNode* child = node->childs; child; child = child->next)
        deleteNodeLists(child);
    if (node->type == LIB3DS_OBJECT_NODE && node->user.d != 0) {
        glDeleteLists(node->user.d, 1);
        node->user.d = 0;
    }
}
