#include "modelscene.h"

#include "chunkcheck.h"
#include "describedscene.h"
#include "facelists.h"
#include "lib3dsscene.h"
#include "memoryio.h"
#include "meshlists.h"
#include "modelfile.h"
#include "reasontext.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>
#include <lib3ds/file.h>
#include <lib3ds/mesh.h>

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
    : folder(std::move(other.folder)), imageReader(std::move(other.imageReader)),
      folderLister(std::move(other.folderLister)), imageDecoder(std::move(other.imageDecoder)),
      textures(std::move(other.textures)), held(std::move(other.held)),
      motion(std::move(other.motion)), drawOrder(std::move(other.drawOrder)),
      buffers(std::move(other.buffers)), cut(other.cut), fileUp(other.fileUp),
      playedByTracks(other.playedByTracks), animation(other.animation)
{
    other.textures = MaterialTextures();
    other.buffers.clear();
}

ModelScene& ModelScene::operator=(ModelScene&& other) noexcept
{
    if (this != &other) {
        release();
        folder = std::move(other.folder);
        imageReader = std::move(other.imageReader);
        folderLister = std::move(other.folderLister);
        imageDecoder = std::move(other.imageDecoder);
        textures = std::move(other.textures);
        held = std::move(other.held);
        motion = std::move(other.motion);
        drawOrder = std::move(other.drawOrder);
        buffers = std::move(other.buffers);
        cut = other.cut;
        fileUp = other.fileUp;
        playedByTracks = other.playedByTracks;
        animation = other.animation;
        other.textures = MaterialTextures();
        other.buffers.clear();
    }
    return *this;
}

void ModelScene::release() noexcept
{
    held.reset();
    motion.reset();
    pose = {};
    drawOrder.clear();
    buffers.clear();
    textures = MaterialTextures();
    cut.reset();
    fileUp.reset();
    playedByTracks = false;
    animation = 0;
}

bool ModelScene::playAnimation(std::size_t index)
{
    if (index == animation)
        return true;
    if (!held || index >= held->animations.size())
        return false;
    if (!playedByTracks)
        return false;
    motion = Scene::trackMotion(*held, index);
    animation = index;
    pose = {};
    return true;
}

void ModelScene::setUpAxis(std::optional<Scene::UpAxis> up) noexcept
{
    if (!held)
        return;
    if (!fileUp)
        fileUp = held->up;
    held->up = up.value_or(*fileUp);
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
    Lib3dsFile* file = nullptr;
    if (!refusal) {
        aside = facesAside(meshChunks);
        file = readScene(bytes, aside.hiddenLists);
        if (!file)
            refusal = reasonText(QT_TRANSLATE_NOOP("ModelReason", "lib3ds could not read it"));
    }
    if (file) {
        UnreadFaces unread{bytes, {}};
        for (Lib3dsMesh* mesh = file->meshes; mesh; mesh = mesh->next) {
            const auto list = aside.listOf.find(mesh->name);
            unread.lists.push_back(list != aside.listOf.end() ? list->second : 0);
        }
        std::string refused;
        if (!takeLib3ds(file, unread, refused))
            refusal = std::move(refused);
    }
    if (held) {
        try {
            textures.readMaps(held->materials);
        } catch (const std::bad_alloc&) {
            release();
            refusal = reasonText(
                QT_TRANSLATE_NOOP("ModelReason", "there is not enough memory for its textures"));
        }
    }
    if (refusal && reason)
        *reason = std::move(*refusal);
    if (held)
        cut = cutFrom;
    return held != nullptr;
}

bool ModelScene::play(Lib3dsFile* file)
{
    startAfresh({});
    if (!file)
        return false;
    std::string refusal;
    if (!takeLib3ds(file, {}, refusal))
        return false;
    try {
        textures.readMaps(held->materials);
    } catch (const std::bad_alloc&) {
        release();
        return false;
    }
    return true;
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
    SceneFromDescription made = sceneFromDescription(std::move(*described));
    described.reset();
    if (!made.data) {
        if (reason)
            *reason = std::move(made.refusal);
        return false;
    }
    return play(std::move(*made.data), nullptr, reason, std::move(folder));
}

bool ModelScene::play(Scene::Data data, std::unique_ptr<Scene::Motion> movedBy,
                      std::string* reason, std::string modelFolder)
{
    startAfresh(std::move(modelFolder));
    std::vector<Scene::Image> images = std::move(data.images);
    try {
        held = std::make_unique<Scene::Data>(std::move(data));
        playedByTracks = !movedBy;
        motion = movedBy ? std::move(movedBy) : Scene::trackMotion(*held);
        orderNodes();
        buffers.resize(held->meshes.size());
    } catch (const std::bad_alloc&) {
        release();
        if (reason)
            *reason = reasonText(
                QT_TRANSLATE_NOOP("ModelReason", "there is not enough memory to read it"));
        return false;
    }
    return readMaps(std::move(images), reason);
}

bool ModelScene::takeLib3ds(Lib3dsFile* file, const UnreadFaces& unread, std::string& refusal)
{
    std::vector<Lib3dsMesh*> meshes;
    for (Lib3dsMesh* mesh = file->meshes; mesh; mesh = mesh->next)
        meshes.push_back(mesh);
    std::mutex keeping;
    std::atomic<bool> allRead{true};
    std::atomic<bool> allMade{true};
    std::string damaged;
    std::vector<MeshArrays> arrays;
    try {
        arrays.resize(meshes.size());
    } catch (const std::bad_alloc&) {
        allMade = false;
    }
    if (allMade)
        shareOut(meshes.size(), [&](std::size_t m) {
            Lib3dsMesh* mesh = meshes[m];
            const std::size_t list = m < unread.lists.size() ? unread.lists[m] : 0;
            if (list != 0 && !readFaceList(*mesh, unread.file, list)) {
                const std::lock_guard<std::mutex> lock(keeping);
                if (allRead.exchange(false))
                    damaged.assign(mesh->name, strnlen(mesh->name, sizeof mesh->name));
                return;
            }
            try {
                arrays[m] = buildMeshArrays(file, *mesh);
            } catch (const std::bad_alloc&) {
                allMade = false;
            }
            lib3ds_mesh_free_face_list(mesh);
            lib3ds_mesh_free_texel_list(mesh);
            lib3ds_mesh_free_flag_list(mesh);
        });
    if (!allRead) {
        lib3ds_file_free(file);
        refusal = reasonText(QT_TRANSLATE_NOOP("ModelReason",
                                               "the face list of its mesh \"%1\" does not "
                                               "hold what it declares"),
                             {damaged});
        return false;
    }
    try {
        if (!allMade)
            throw std::bad_alloc();
        held = std::make_unique<Scene::Data>(sceneOfLib3ds(*file, std::move(arrays)));
        motion = lib3dsMotion(file);
        file = nullptr;
        orderNodes();
        buffers.resize(held->meshes.size());
    } catch (const std::bad_alloc&) {
        if (file)
            lib3ds_file_free(file);
        release();
        refusal = reasonText(
            QT_TRANSLATE_NOOP("ModelReason", "there is not enough memory to read it"));
        return false;
    }
    return true;
}

void ModelScene::orderNodes()
{
    const std::vector<Scene::Node>& nodes = held->nodes;
    std::vector<std::vector<std::size_t>> children(nodes.size());
    std::vector<std::size_t> roots;
    for (std::size_t n = 0; n < nodes.size(); ++n) {
        const std::int32_t parent = nodes[n].parent;
        if (parent >= 0 && std::size_t(parent) < n)
            children[std::size_t(parent)].push_back(n);
        else
            roots.push_back(n);
    }
    // Depth first without recursion, a node once its children are in.
    drawOrder.clear();
    drawOrder.reserve(nodes.size());
    std::vector<std::pair<std::size_t, std::size_t>> path; // node, next child
    for (std::size_t root : roots) {
        path.emplace_back(root, 0);
        while (!path.empty()) {
            auto& [node, next] = path.back();
            if (next < children[node].size()) {
                const std::size_t child = children[node][next++];
                path.emplace_back(child, 0);
                continue;
            }
            drawOrder.push_back(node);
            path.pop_back();
        }
    }
}

bool ModelScene::readMaps(std::vector<Scene::Image> images, std::string* reason)
{
    // Image N of the scene is the map named "*N".
    std::vector<std::string> names;
    for (const Scene::Image& image : images)
        names.push_back(image.name);
    const auto shared = std::make_shared<const std::vector<Scene::Image>>(std::move(images));
    textures.setOwnImages(
        [shared, decoder = imageDecoder](const std::string& name, std::size_t maxBytes) {
            const std::size_t image = std::strtoul(name.c_str() + 1, nullptr, 10);
            if (image >= shared->size() || (*shared)[image].bytes.empty() || !decoder)
                return ModelImage();
            return decoder((*shared)[image].bytes, maxBytes);
        },
        std::move(names));
    try {
        textures.readMaps(held->materials);
    } catch (const std::bad_alloc&) {
        release();
        if (reason)
            *reason = reasonText(
                QT_TRANSLATE_NOOP("ModelReason", "there is not enough memory for its textures"));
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

bool ModelScene::hiddenAt(std::size_t node) const noexcept
{
    // A node hidden in the file stays hidden whatever moves it.
    return held->nodes[node].hidden || (node < pose.hidden.size() && pose.hidden[node]);
}

const Scene::Data& ModelScene::data() const noexcept
{
    static const Scene::Data none;
    return held ? *held : none;
}

int ModelScene::frameCount() const noexcept
{
    return motion ? motion->frameCount() : held ? 1 : 0;
}

bool ModelScene::moves() const noexcept
{
    return motion && motion->moves();
}

const Scene::Pose& ModelScene::poseAt(int frame) const
{
    if (motion)
        motion->poseAt(static_cast<float>(frame), pose);
    return pose;
}

namespace
{

bool turnsUp(Scene::UpAxis up) noexcept
{
    return up.axis != 2 || up.negative;
}

} // namespace

void ModelScene::drawFrame(int frame)
{
    if (!held)
        return;
    // Everything the draws set: materials, the light model, textures and
    // their matrix, blending and depth writes, the arrays and buffers. The
    // view's own colour and texture come back after the model.
    glPushAttrib(GL_ENABLE_BIT | GL_LIGHTING_BIT | GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT |
                 GL_TEXTURE_BIT | GL_TRANSFORM_BIT | GL_CURRENT_BIT | GL_POINT_BIT);
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    glMatrixMode(GL_TEXTURE);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    if (turnsUp(held->up))
        glMultMatrixf(Scene::upRotation(held->up).data());
    glDisable(GL_COLOR_MATERIAL);
    glDisable(GL_TEXTURE_2D);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);

    poseAt(frame);
    skinMeshes();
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
    glPopMatrix();
    glMatrixMode(GL_TEXTURE);
    glPopMatrix();
    glPopClientAttrib();
    glPopAttrib();
}

void ModelScene::drawPass(Pass pass)
{
    const std::vector<Scene::Node>& nodes = held->nodes;
    if (nodes.empty()) {
        // A scene without nodes: its points are already in place.
        for (std::uint32_t m = 0; m < held->meshes.size(); ++m)
            drawUnplaced(m, pass);
        return;
    }
    for (std::size_t n : drawOrder) {
        if (hiddenAt(n))
            continue;
        for (std::uint32_t mesh : nodes[n].meshes)
            if (mesh < held->meshes.size())
                drawPlaced(nodes[n], n, mesh, pass);
    }
}

void ModelScene::skinMeshes()
{
    // Most scenes have no skin: nothing made for them each frame.
    const auto hasSkin = [](const Scene::Mesh& mesh) { return mesh.skin.has_value(); };
    if (std::none_of(held->meshes.begin(), held->meshes.end(), hasSkin))
        return;
    const std::vector<Scene::Node>& nodes = held->nodes;
    std::vector<bool> skinned(held->meshes.size(), false);
    for (std::size_t n = 0; n < nodes.size(); ++n) {
        if (n >= pose.world.size() || hiddenAt(n))
            continue;
        for (std::uint32_t m : nodes[n].meshes) {
            // A mesh shown by several nodes follows its joints once.
            if (m >= held->meshes.size() || !held->meshes[m].skin || skinned[m])
                continue;
            skinned[m] = true;
            const MeshBuffers& meshBuffers = buffersFor(m);
            try {
                Scene::skinVertices(held->meshes[m], pose, pose.world[n], skinnedPositions,
                                    skinnedNormals);
            } catch (const std::bad_alloc&) {
                continue; // drawn where it last stood
            }
            updateSkinnedVertices(meshBuffers, skinnedPositions, skinnedNormals);
        }
    }
}

const MeshBuffers& ModelScene::buffersFor(std::uint32_t m)
{
    std::optional<MeshBuffers>& made = buffers[m];
    if (!made) {
        Scene::Mesh& mesh = held->meshes[m];
        const bool skinned = mesh.skin.has_value();
        try {
            made = uploadMesh(mesh, held->materials, textures, skinned);
        } catch (const std::bad_alloc&) {
            // Out of memory for the interleaved copy GL is handed: not
            // drawn this time, tried again on the next.
            static const MeshBuffers none{};
            return none;
        }
        // GL's copy is the one drawn from; deleteGlObjects reads it back
        // when the buffers go. The points stay for the model's box, and a
        // skinned mesh's arrays for its skinning.
        if (made->vertexBuffer != 0 && !skinned) {
            std::vector<float>().swap(mesh.normals);
            std::vector<float>().swap(mesh.texels);
            std::vector<std::uint32_t>().swap(mesh.indices);
        }
    }
    return *made;
}

void ModelScene::drawUnplaced(std::uint32_t mesh, Pass pass)
{
    const MeshBuffers& meshBuffers = buffersFor(mesh);
    drawMesh(meshBuffers, pass == Pass::blended);
    flushNowAndThen(meshBuffers.faceCount);
}

void ModelScene::drawPlaced(const Scene::Node& node, std::size_t nodeIndex, std::uint32_t m,
                            Pass pass)
{
    const MeshBuffers& meshBuffers = buffersFor(m);
    if (!meshBuffers.hasFaces(pass == Pass::blended))
        return;
    const Scene::Mesh& mesh = held->meshes[m];
    glPushMatrix();
    if (!mesh.skin) {
        const Scene::Matrix& world =
            nodeIndex < pose.world.size() ? pose.world[nodeIndex] : node.transform;
        glMultMatrixf(world.data());
        glTranslatef(-node.pivot[0], -node.pivot[1], -node.pivot[2]);
        glMultMatrixf(mesh.frameInverse.data());
    }
    drawMesh(meshBuffers, pass == Pass::blended);
    glPopMatrix();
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

void ModelScene::deleteGlObjects()
{
    for (std::size_t m = 0; m < buffers.size(); ++m) {
        if (!buffers[m] || !held)
            continue;
        Scene::Mesh& mesh = held->meshes[m];
        if (mesh.indices.empty()) {
            try {
                readBackMesh(*buffers[m], mesh);
            } catch (const std::bad_alloc&) {
                // Lost with its buffers: the mesh draws nothing from now on.
            }
        }
    }
    deleteGlObjectsForGood();
}

void ModelScene::deleteGlObjectsForGood()
{
    for (std::optional<MeshBuffers>& meshBuffers : buffers)
        if (meshBuffers) {
            deleteMeshBuffers(*meshBuffers);
            meshBuffers.reset();
        }
    textures.deleteAll();
}

const MeshBuffers* ModelScene::buffersOf(std::size_t mesh) const
{
    return mesh < buffers.size() && buffers[mesh] ? &*buffers[mesh] : nullptr;
}

std::size_t ModelScene::facesInBuffers() const
{
    std::size_t faces = 0;
    for (const std::optional<MeshBuffers>& meshBuffers : buffers)
        if (meshBuffers)
            faces += meshBuffers->faceCount;
    return faces;
}
