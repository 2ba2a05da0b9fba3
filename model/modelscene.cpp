#include "modelscene.h"

#include "chunkcheck.h"
#include "describedmodel.h"
#include "facelists.h"
#include "memoryio.h"
#include "meshlists.h"
#include "modelfile.h"
#include "modelmotion.h"
#include "reasontext.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>
#include <lib3ds/file.h>
#include <lib3ds/mesh.h>
#include <lib3ds/node.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <cstdlib>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

namespace
{

// lib3ds keeps the nesting of the chunks it reads in one buffer of its
// own for the whole process, so no two reads may run at once.
std::mutex& lib3dsReading()
{
    static std::mutex reading;
    return reading;
}

// Reads from memory and frees what it read on failure, which
// lib3ds_file_load does not do. The chunks at hidden are stepped over.
Lib3dsFile* readScene(std::span<const std::uint8_t> bytes, std::vector<std::size_t> hidden)
{
    const std::lock_guard<std::mutex> lock(lib3dsReading());
    const MemoryIo stream(bytes, std::move(hidden));
    if (!stream.io())
        return nullptr;
    Lib3dsFile* file = lib3ds_file_new();
    if (file && !lib3ds_file_read(file, stream.io())) {
        lib3ds_file_free(file);
        file = nullptr;
    }
    return file;
}

// lib3ds holds a face in 96 bytes, most of them its material's name: a
// large model's faces would take four times its file if it read them all
// at once. The file is read with the face lists stepped over, and each
// mesh's faces are read on their own as its arrays are made. Only meshes
// of one face list, named by no other mesh, are read so (the scene knows
// a mesh by its name alone); lib3ds reads the rest.
struct FacesAside {
    std::vector<std::size_t> hiddenLists; // face list headers, in file order
    std::unordered_map<std::string, std::size_t> listOf; // by mesh name
};

FacesAside facesAside(const std::vector<ChunkCheck::MeshChunk>& meshes)
{
    std::unordered_map<std::string, int> named;
    for (const ChunkCheck::MeshChunk& mesh : meshes)
        ++named[mesh.name];
    FacesAside aside;
    for (const ChunkCheck::MeshChunk& mesh : meshes) {
        if (named[mesh.name] != 1 || mesh.faceLists.size() != 1 || mesh.boxMap)
            continue;
        aside.hiddenLists.push_back(mesh.faceLists.front());
        aside.listOf.emplace(mesh.name, mesh.faceLists.front());
    }
    std::sort(aside.hiddenLists.begin(), aside.hiddenLists.end());
    return aside;
}

// Threads a large model's meshes are made into arrays on at once: each
// holds one mesh's working lists besides the model, so a few, not a core
// each.
constexpr unsigned arrayThreads = 4;

// Runs work(0) to work(count - 1), each once, on up to arrayThreads
// threads counting this one; what a thread that cannot be started would
// have done, the others do.
void shareOut(std::size_t count, const std::function<void(std::size_t)>& work)
{
    std::atomic<std::size_t> next{0};
    const auto takeTurns = [&] {
        for (std::size_t i = next++; i < count; i = next++)
            work(i);
    };
    const std::size_t threads =
        std::min<std::size_t>({count, arrayThreads, std::max(1u, std::thread::hardware_concurrency())});
    std::vector<std::thread> helpers;
    try {
        helpers.reserve(threads);
        while (helpers.size() + 1 < threads)
            helpers.emplace_back(takeTurns);
    } catch (const std::exception&) {
    }
    takeTurns();
    for (std::thread& helper : helpers)
        helper.join();
}

} // namespace

ModelScene::~ModelScene()
{
    release();
}

ModelScene::ModelScene(ModelScene&& other) noexcept
    : scene(std::exchange(other.scene, nullptr)), folder(std::move(other.folder)),
      imageReader(std::move(other.imageReader)), folderLister(std::move(other.folderLister)),
      imageDecoder(std::move(other.imageDecoder)), textures(std::move(other.textures)), buffers(std::move(other.buffers)),
      heldMeshes(std::move(other.heldMeshes)), rigidSkin(other.rigidSkin), cut(other.cut)
{
    other.textures = MaterialTextures();
    other.buffers.clear();
    other.heldMeshes.clear();
}

ModelScene& ModelScene::operator=(ModelScene&& other) noexcept
{
    if (this != &other) {
        release();
        scene = std::exchange(other.scene, nullptr);
        folder = std::move(other.folder);
        imageReader = std::move(other.imageReader);
        folderLister = std::move(other.folderLister);
        imageDecoder = std::move(other.imageDecoder);
        textures = std::move(other.textures);
        buffers = std::move(other.buffers);
        heldMeshes = std::move(other.heldMeshes);
        rigidSkin = other.rigidSkin;
        cut = other.cut;
        other.textures = MaterialTextures();
        other.buffers.clear();
        other.heldMeshes.clear();
    }
    return *this;
}

void ModelScene::release() noexcept
{
    if (scene)
        lib3ds_file_free(scene);
    scene = nullptr;
    buffers.clear();
    heldMeshes.clear();
    textures = MaterialTextures();
    rigidSkin = false;
    cut.reset();
}

bool ModelScene::load(const char* path, std::string* reason)
{
    release();
    if (!path)
        return false;
    std::optional<std::vector<std::uint8_t>> bytes = readMainChunk(path, reason);
    if (!bytes)
        return false;
    // The file's bytes stay while the arrays are made: the faces are read
    // from them one mesh at a time.
    std::string modelFolder = std::filesystem::path(path).parent_path().string();
    const std::optional<ChunkCheck::WholePart> part = ChunkCheck::wholePart(*bytes);
    if (!part)
        return readBytes(*bytes, reason, std::move(modelFolder));
    ChunkCheck::keepWholePart(*bytes, *part);
    return readBytes(*bytes, reason, std::move(modelFolder), CutShort{part->declared, part->held});
}

bool ModelScene::loadBytes(std::span<const std::uint8_t> bytes, std::string* reason,
                           std::string modelFolder)
{
    const std::optional<ChunkCheck::WholePart> part = ChunkCheck::wholePart(bytes);
    if (!part)
        return readBytes(bytes, reason, std::move(modelFolder));
    std::vector<std::uint8_t> whole;
    try {
        whole.assign(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(part->end));
    } catch (const std::bad_alloc&) {
        release();
        if (reason)
            *reason = reasonText(
                QT_TRANSLATE_NOOP("ModelReason", "there is not enough memory to read it"));
        return false;
    }
    ChunkCheck::keepWholePart(whole, *part);
    return readBytes(whole, reason, std::move(modelFolder), CutShort{part->declared, part->held});
}

void ModelScene::startAfresh(std::string modelFolder)
{
    release();
    folder = std::move(modelFolder);
    textures = MaterialTextures(folder, imageReader, folderLister);
}

bool ModelScene::readBytes(std::span<const std::uint8_t> bytes, std::string* reason,
                           std::string modelFolder, std::optional<CutShort> cutFrom)
{
    startAfresh(std::move(modelFolder));
    std::vector<ChunkCheck::MeshChunk> meshChunks;
    std::optional<std::string> refusal = ChunkCheck::refusal(bytes, meshChunks);
    // Where no mesh lies whole before the cut, the file is as good as gone.
    if (!refusal && cutFrom && meshChunks.empty())
        refusal = ChunkCheck::cutShortRefusal(cutFrom->declared, cutFrom->held);
    FacesAside aside;
    if (!refusal) {
        aside = facesAside(meshChunks);
        scene = readScene(bytes, aside.hiddenLists);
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
    if (scene) {
        UnreadFaces unread{bytes, {}};
        for (Lib3dsMesh* mesh = scene->meshes; mesh; mesh = mesh->next) {
            const auto list = aside.listOf.find(mesh->name);
            if (list != aside.listOf.end())
                unread.lists.emplace(mesh, list->second);
        }
        std::string damaged;
        if (!takeFacesIntoArrays(unread, damaged)) {
            release();
            refusal = reasonText(QT_TRANSLATE_NOOP("ModelReason",
                                                   "the face list of its mesh \"%1\" does not "
                                                   "hold what it declares"),
                                 {damaged});
        }
    }
    if (refusal && reason)
        *reason = std::move(*refusal);
    if (scene)
        cut = cutFrom;
    return scene != nullptr;
}

bool ModelScene::loadDescription(std::span<const std::uint8_t> description, std::string* reason,
                                 std::string modelFolder)
{
    startAfresh(std::move(modelFolder));
    return buildDescribed(parseSceneDescription(description, reason), reason);
}

bool ModelScene::loadDescription(std::vector<std::uint8_t>&& description, std::string* reason,
                                 std::string modelFolder)
{
    startAfresh(std::move(modelFolder));
    std::optional<DescribedScene> described = parseSceneDescription(description, reason);
    std::vector<std::uint8_t>().swap(description);
    return buildDescribed(std::move(described), reason);
}

bool ModelScene::loadDescription(DescribedScene&& described, std::string* reason,
                                 std::string modelFolder)
{
    startAfresh(std::move(modelFolder));
    return buildDescribed(std::move(described), reason);
}

bool ModelScene::buildDescribed(std::optional<DescribedScene> described, std::string* reason)
{
    if (!described)
        return false;
    DescribedModel model = buildDescribedModel(*described);
    if (!model.file) {
        if (reason)
            *reason = model.refusal;
        return false;
    }
    scene = model.file;
    rigidSkin = model.skinned;
    if (!readMaps(std::move(described->images), reason))
        return false;
    // What lib3ds holds now is all the player needs.
    described.reset();
    std::string unused;
    takeFacesIntoArrays({}, unused);
    return true;
}

bool ModelScene::takeFacesIntoArrays(const UnreadFaces& unread, std::string& damaged)
{
    std::vector<Lib3dsMesh*> meshes;
    for (Lib3dsMesh* mesh = scene->meshes; mesh; mesh = mesh->next)
        meshes.push_back(mesh);
    std::mutex keeping;
    std::atomic<bool> allRead{true};
    shareOut(meshes.size(), [&](std::size_t m) {
        Lib3dsMesh* mesh = meshes[m];
        const auto list = unread.lists.find(mesh);
        if (list != unread.lists.end() && !readFaceList(*mesh, unread.file, list->second)) {
            const std::lock_guard<std::mutex> lock(keeping);
            if (allRead.exchange(false))
                damaged.assign(mesh->name, strnlen(mesh->name, sizeof mesh->name));
            return;
        }
        try {
            HeldMesh kept{buildMeshArrays(scene, *mesh), drawnPoints(*mesh)};
            const std::lock_guard<std::mutex> lock(keeping);
            heldMeshes.insert_or_assign(mesh, std::move(kept));
        } catch (const std::bad_alloc&) {
            // Left as read: its arrays are made from its faces as it is
            // drawn, and tried again on each draw while memory is short.
            return;
        }
        lib3ds_mesh_free_face_list(mesh);
        lib3ds_mesh_free_texel_list(mesh);
        lib3ds_mesh_free_flag_list(mesh);
    });
    return allRead;
}

bool ModelScene::readMaps(std::vector<Described::Image> images, std::string* reason)
{
    // Image N of the description is the map named "*N".
    std::vector<std::string> names;
    for (const Described::Image& image : images)
        names.push_back(image.name);
    const auto held = std::make_shared<const std::vector<Described::Image>>(std::move(images));
    textures.setOwnImages(
        [held, decoder = imageDecoder](const std::string& name, std::size_t maxBytes) {
            const std::size_t image = std::strtoul(name.c_str() + 1, nullptr, 10);
            if (image >= held->size() || (*held)[image].bytes.empty() || !decoder)
                return ModelImage();
            return decoder((*held)[image].bytes, maxBytes);
        },
        std::move(names));
    try {
        textures.readMaps(*scene);
    } catch (const std::bad_alloc&) {
        release();
        if (reason)
            *reason = "there is not enough memory for its textures";
        return false;
    }
    return true;
}

void ModelScene::setImageDecoder(ModelImageDecoder decoder)
{
    imageDecoder = std::move(decoder);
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
    // Everything the draws set: materials, the light model, textures and
    // their matrix, blending and depth writes, the arrays and buffers. The
    // view's own colour and texture come back after the model.
    glPushAttrib(GL_ENABLE_BIT | GL_LIGHTING_BIT | GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT |
                 GL_TEXTURE_BIT | GL_TRANSFORM_BIT | GL_CURRENT_BIT);
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    glMatrixMode(GL_TEXTURE);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glDisable(GL_COLOR_MATERIAL);
    glDisable(GL_TEXTURE_2D);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);

    evaluateScene(scene, static_cast<float>(frame));
    drawPass(Pass::opaque);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    drawPass(Pass::blended);
    if (batchFence) {
        glDeleteSync(static_cast<GLsync>(batchFence));
        batchFence = nullptr;
    }

    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glMatrixMode(GL_TEXTURE);
    glPopMatrix();
    glPopClientAttrib();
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

const MeshBuffers& ModelScene::buffersFor(Lib3dsMesh* mesh)
{
    const auto [entry, added] = buffers.try_emplace(mesh);
    if (added) {
        try {
            const auto kept = heldMeshes.find(mesh);
            if (kept == heldMeshes.end()) {
                entry->second = uploadMesh(scene, *mesh, textures);
            } else {
                entry->second = uploadMesh(kept->second.arrays, *mesh, textures);
                // GL's copy is the one drawn from; deleteGlObjects reads
                // it back when the buffers go.
                if (entry->second.vertexBuffer != 0)
                    kept->second.arrays = MeshArrays();
            }
        } catch (const std::bad_alloc&) {
            // Out of memory for the mesh's arrays, which are held only
            // until GL has them: not drawn this time, tried again on the
            // next.
            buffers.erase(entry);
            static const MeshBuffers none{};
            return none;
        }
    }
    return entry->second;
}

void ModelScene::renderMesh(Lib3dsMesh* mesh, Pass pass)
{
    const MeshBuffers& meshBuffers = buffersFor(mesh);
    drawMesh(meshBuffers, pass == Pass::blended);
    flushNowAndThen(meshBuffers.faceCount);
}

void ModelScene::flushNowAndThen(std::size_t faces)
{
    // A renderer that bins a frame's triangles into screen tiles before it
    // fills any (Mesa's llvmpipe) otherwise holds all of a large model's
    // at once: hundreds of bytes a face. A flush alone does not bound that,
    // as the binning runs ahead of the filling by as many batches as the
    // renderer queues; waiting for the batch before last to be filled
    // keeps two in hand, one binned while the other is filled.
    facesSinceFlush += faces;
    if (facesSinceFlush < facesPerFlush)
        return;
    facesSinceFlush = 0;
    GLsync handedOn = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    glFlush();
    waitForBatch();
    batchFence = handedOn;
}

void ModelScene::waitForBatch()
{
    if (!batchFence)
        return;
    // A renderer slower than this gets on with the frame all the same.
    constexpr GLuint64 patienceNs = 5'000'000'000;
    const auto fence = static_cast<GLsync>(batchFence);
    glClientWaitSync(fence, 0, patienceNs);
    glDeleteSync(fence);
    batchFence = nullptr;
}

void ModelScene::renderNode(Lib3dsNode* node, Pass pass)
{
    for (Lib3dsNode* child = node->childs; child; child = child->next)
        renderNode(child, pass);

    if (!isDrawnNode(*node))
        return;
    // The node's mesh, once found, is kept in its user data; a node naming
    // no mesh is looked up again on the next draw.
    auto* mesh = static_cast<Lib3dsMesh*>(node->user.p);
    if (!mesh) {
        mesh = lib3ds_file_mesh_by_name(scene, node->name);
        node->user.p = mesh;
    }
    if (!mesh)
        return;
    const MeshBuffers& meshBuffers = buffersFor(mesh);
    if (!meshBuffers.hasFaces(pass == Pass::blended))
        return;

    glPushMatrix();
    glMultMatrixf(&node->matrix[0][0]);
    const Lib3dsObjectData& object = node->data.object;
    glTranslatef(-object.pivot[0], -object.pivot[1], -object.pivot[2]);
    glMultMatrixf(&meshBuffers.frameInverse[0][0]);
    drawMesh(meshBuffers, pass == Pass::blended);
    glPopMatrix();
    flushNowAndThen(meshBuffers.faceCount);
}

void ModelScene::deleteGlObjects()
{
    for (auto& [mesh, meshBuffers] : buffers) {
        const auto kept = heldMeshes.find(mesh);
        if (kept != heldMeshes.end() && kept->second.arrays.indices.empty()) {
            try {
                kept->second.arrays = readBackMesh(meshBuffers);
            } catch (const std::bad_alloc&) {
                // Lost with its buffers: the mesh draws nothing from now on.
            }
        }
    }
    deleteGlObjectsForGood();
}

void ModelScene::deleteGlObjectsForGood()
{
    for (auto& [mesh, meshBuffers] : buffers)
        deleteMeshBuffers(meshBuffers);
    buffers.clear();
    textures.deleteAll();
}

const MeshBuffers* ModelScene::buffersOf(const Lib3dsMesh* mesh) const
{
    const auto found = buffers.find(mesh);
    return found == buffers.end() ? nullptr : &found->second;
}

const MeshArrays* ModelScene::arraysOf(const Lib3dsMesh* mesh) const
{
    const auto found = heldMeshes.find(mesh);
    return found == heldMeshes.end() || found->second.arrays.indices.empty()
               ? nullptr
               : &found->second.arrays;
}

std::vector<bool> ModelScene::drawnPointsOf(const Lib3dsMesh& mesh) const
{
    const auto found = heldMeshes.find(&mesh);
    return found == heldMeshes.end() ? drawnPoints(mesh) : found->second.drawnPoints;
}

std::size_t ModelScene::facesInBuffers() const
{
    std::size_t faces = 0;
    for (const auto& [mesh, meshBuffers] : buffers)
        faces += meshBuffers.faceCount;
    return faces;
}
