// sarvell-reader FILE: reads a model in any format the Open Asset Import
// Library knows and writes its scene description (scenedescriptionformat.h)
// on standard output. It runs as a process of its own so that a file that
// crashes or hangs the library takes only this process down, and shuts
// itself in before it reads (sandbox.h): it reads files in the model's
// folder only and writes nothing to disk. Exit status 0 with a description,
// 1 with a reason on standard error, 3 when it ran out of memory.

#include "asciilowered.h"
#include "descriptionwriter.h"
#include "embeddedimages.h"
#include "filehandle.h"
#include "folderiosystem.h"
#include "gltfimages.h"
#include "importformats.h"
#include "materialtextures.h"
#include "sandbox.h"
#include "scenedescriptionformat.h"

#include <assimp/DefaultLogger.hpp>
#include <assimp/Importer.hpp>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace
{

std::string suffixOf(const std::string& path)
{
    const std::size_t dot = path.find_last_of('.');
    const std::size_t slash = path.find_last_of('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return {};
    return asciiLowered(path.substr(dot + 1));
}

struct UpAxis {
    std::uint8_t axis = 1;
    std::uint8_t negative = 0;
};

// As the format has it (importformats.cpp); a file of no known suffix,
// read for what the library finds it to be, as y up. Of the files that say
// their own, the library turns COLLADA's into y and leaves FBX's in the
// scene's settings.
UpAxis upAxisOf(const aiScene& scene, const std::string& suffix)
{
    UpAxis up;
    const ImportFormat* format = importFormatOfSuffix(suffix);
    if (format && format->up == UpAxisDefault::z) {
        up.axis = 2;
        return up;
    }
    if (format && format->up == UpAxisDefault::fileSays && scene.mMetaData) {
        int axis = 1;
        int sign = 1;
        if (scene.mMetaData->Get("UpAxis", axis) && axis >= 0 && axis <= 2)
            up.axis = static_cast<std::uint8_t>(axis);
        if (scene.mMetaData->Get("UpAxisSign", sign))
            up.negative = sign < 0 ? 1 : 0;
    }
    return up;
}

void writeMatrix(DescriptionWriter& out, const aiMatrix4x4& m)
{
    for (unsigned row = 0; row < 4; ++row)
        for (unsigned col = 0; col < 4; ++col)
            out.f32(m[row][col]);
}

void writeColour(DescriptionWriter& out, const aiMaterial& material, const char* key,
                 unsigned type, unsigned index, aiColor3D fallback)
{
    aiColor3D colour = fallback;
    material.Get(key, type, index, colour);
    out.f32(colour.r);
    out.f32(colour.g);
    out.f32(colour.b);
}

// The colour map's name: "*N" for the N-th image of the description, else
// the file name as the model spells it, in a name that cannot be taken for
// "*N" where it begins with a star itself.
std::string colourMapOf(const aiMaterial& material, std::optional<std::size_t> embedded)
{
    if (embedded)
        return "*" + std::to_string(*embedded);
    const std::string name = colourMapName(material);
    return name.starts_with('*') ? "./" + name : name;
}

void writeMaterial(DescriptionWriter& out, const aiMaterial& material,
                   std::optional<std::size_t> embedded, bool twoSidedFormat)
{
    writeColour(out, material, AI_MATKEY_COLOR_DIFFUSE, aiColor3D(0.8f, 0.8f, 0.8f));
    writeColour(out, material, AI_MATKEY_COLOR_SPECULAR, aiColor3D(0.0f, 0.0f, 0.0f));
    // The fraction 3DS keeps: an exponent of 2 to the power 10 x fraction.
    float exponent = 0.0f;
    material.Get(AI_MATKEY_SHININESS, exponent);
    const float shininess =
        exponent > 1.0f ? std::clamp(std::log2(exponent) / 10.0f, 0.0f, 1.0f) : 0.0f;
    out.f32(std::isfinite(shininess) ? shininess : 0.0f);
    float opacity = 1.0f;
    material.Get(AI_MATKEY_OPACITY, opacity);
    out.f32(std::isfinite(opacity) ? std::clamp(opacity, 0.0f, 1.0f) : 1.0f);
    int twoSided = twoSidedFormat ? 1 : 0;
    material.Get(AI_MATKEY_TWOSIDED, twoSided);
    out.u8(twoSided != 0 || twoSidedFormat ? 1 : 0);
    out.text(colourMapOf(material, embedded));
}

void writeImages(DescriptionWriter& out, const EmbeddedImages& embedded)
{
    out.count(embedded.images().size());
    for (const EmbeddedImages::Image& image : embedded.images()) {
        out.text(image.name);
        out.blob(image.bytes, image.size);
    }
}

std::unordered_map<std::string, unsigned> nodeIndices(const std::vector<const aiNode*>& nodes)
{
    std::unordered_map<std::string, unsigned> indices;
    for (unsigned i = 0; i < nodes.size(); ++i)
        indices.try_emplace(nodes[i]->mName.C_Str(), i);
    return indices;
}

std::uint8_t cornersOf(const aiMesh& mesh)
{
    if (mesh.mPrimitiveTypes & aiPrimitiveType_TRIANGLE)
        return 3;
    if (mesh.mPrimitiveTypes & aiPrimitiveType_LINE)
        return 2;
    return 1;
}

void writeMesh(DescriptionWriter& out, const aiMesh& mesh,
               const std::unordered_map<std::string, unsigned>& nodeIndex)
{
    out.count(mesh.mMaterialIndex);
    const std::uint8_t corners = cornersOf(mesh);
    out.u8(corners);
    out.count(mesh.mNumVertices);
    const bool textured = mesh.HasTextureCoords(0);
    out.u8(textured ? 1 : 0);
    for (unsigned v = 0; v < mesh.mNumVertices; ++v) {
        out.f32(mesh.mVertices[v].x);
        out.f32(mesh.mVertices[v].y);
        out.f32(mesh.mVertices[v].z);
    }
    for (unsigned v = 0; v < mesh.mNumVertices; ++v) {
        const aiVector3D n = mesh.HasNormals() ? mesh.mNormals[v] : aiVector3D(0, 0, 1);
        out.f32(n.x);
        out.f32(n.y);
        out.f32(n.z);
    }
    if (textured)
        for (unsigned v = 0; v < mesh.mNumVertices; ++v) {
            out.f32(mesh.mTextureCoords[0][v].x);
            out.f32(mesh.mTextureCoords[0][v].y);
        }
    // Faces of another size than the mesh's primitive (the library sorts
    // them apart, so there are none) are left out rather than misread.
    std::vector<const aiFace*> faces;
    for (unsigned f = 0; f < mesh.mNumFaces; ++f)
        if (mesh.mFaces[f].mNumIndices == corners)
            faces.push_back(&mesh.mFaces[f]);
    out.count(faces.size());
    for (const aiFace* face : faces)
        for (unsigned i = 0; i < corners; ++i)
            out.u32(face->mIndices[i]);

    std::vector<const aiBone*> bones;
    for (unsigned b = 0; b < mesh.mNumBones; ++b)
        if (nodeIndex.count(mesh.mBones[b]->mName.C_Str()))
            bones.push_back(mesh.mBones[b]);
    out.count(bones.size());
    for (const aiBone* bone : bones) {
        out.count(nodeIndex.at(bone->mName.C_Str()));
        writeMatrix(out, bone->mOffsetMatrix);
        out.count(bone->mNumWeights);
        for (unsigned w = 0; w < bone->mNumWeights; ++w) {
            out.u32(bone->mWeights[w].mVertexId);
            out.f32(bone->mWeights[w].mWeight);
        }
    }
}

void collectNodes(const aiNode* node, std::vector<const aiNode*>& nodes)
{
    nodes.push_back(node);
    for (unsigned c = 0; c < node->mNumChildren; ++c)
        collectNodes(node->mChildren[c], nodes);
}

void writeNodes(DescriptionWriter& out, const std::vector<const aiNode*>& nodes)
{
    std::unordered_map<const aiNode*, int> index;
    for (unsigned i = 0; i < nodes.size(); ++i)
        index[nodes[i]] = static_cast<int>(i);
    out.count(nodes.size());
    for (const aiNode* node : nodes) {
        out.i32(node->mParent ? index.at(node->mParent) : -1);
        writeMatrix(out, node->mTransformation);
        out.count(node->mNumMeshes);
        for (unsigned m = 0; m < node->mNumMeshes; ++m)
            out.u32(node->mMeshes[m]);
    }
}

template <typename Key, typename Value>
void writeKeys(DescriptionWriter& out, const Key* keys, unsigned count, double ticksPerSecond,
               Value value)
{
    out.count(count);
    for (unsigned k = 0; k < count; ++k) {
        out.f32(static_cast<float>(keys[k].mTime / ticksPerSecond));
        value(keys[k].mValue);
    }
}

// The first animation only: the viewer plays one.
void writeAnimation(DescriptionWriter& out, const aiScene& scene,
                    const std::unordered_map<std::string, unsigned>& nodeIndex)
{
    if (scene.mNumAnimations == 0) {
        out.count(0);
        return;
    }
    out.count(1);
    const aiAnimation& animation = *scene.mAnimations[0];
    const double ticksPerSecond = animation.mTicksPerSecond > 0 ? animation.mTicksPerSecond : 25.0;
    out.f32(static_cast<float>(animation.mDuration / ticksPerSecond));
    std::vector<const aiNodeAnim*> channels;
    for (unsigned c = 0; c < animation.mNumChannels; ++c)
        if (nodeIndex.count(animation.mChannels[c]->mNodeName.C_Str()))
            channels.push_back(animation.mChannels[c]);
    out.count(channels.size());
    const auto vector = [&out](const aiVector3D& v) {
        out.f32(v.x);
        out.f32(v.y);
        out.f32(v.z);
    };
    for (const aiNodeAnim* channel : channels) {
        out.count(nodeIndex.at(channel->mNodeName.C_Str()));
        writeKeys(out, channel->mPositionKeys, channel->mNumPositionKeys, ticksPerSecond, vector);
        writeKeys(out, channel->mRotationKeys, channel->mNumRotationKeys, ticksPerSecond,
                  [&out](const aiQuaternion& q) {
                      out.f32(q.w);
                      out.f32(q.x);
                      out.f32(q.y);
                      out.f32(q.z);
                  });
        writeKeys(out, channel->mScalingKeys, channel->mNumScalingKeys, ticksPerSecond, vector);
    }
}

std::vector<std::uint8_t> describe(const aiScene& scene, const std::string& suffix)
{
    DescriptionWriter out;
    for (char c : SceneFormat::magic)
        out.u8(static_cast<std::uint8_t>(c));
    out.u32(SceneFormat::version);
    const UpAxis up = upAxisOf(scene, suffix);
    out.u8(up.axis);
    out.u8(up.negative);
    const EmbeddedImages embedded(scene, MaterialTextures::budgetBytes);
    writeImages(out, embedded);
    // STL and PLY know no materials: their models are scans and prints,
    // often open, so their insides are lit too.
    const bool twoSided = suffix == "stl" || suffix == "ply";
    out.count(scene.mNumMaterials);
    for (unsigned m = 0; m < scene.mNumMaterials; ++m)
        writeMaterial(out, *scene.mMaterials[m], embedded.imageOf(m), twoSided);

    std::vector<const aiNode*> nodes;
    if (scene.mRootNode)
        collectNodes(scene.mRootNode, nodes);
    const auto nodeIndex = nodeIndices(nodes);
    out.count(scene.mNumMeshes);
    for (unsigned m = 0; m < scene.mNumMeshes; ++m)
        writeMesh(out, *scene.mMeshes[m], nodeIndex);
    writeNodes(out, nodes);
    writeAnimation(out, scene, nodeIndex);
    return out.bytes;
}

bool writeAll(const std::vector<std::uint8_t>& bytes)
{
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(STDOUT_FILENO, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        written += static_cast<std::size_t>(n);
    }
    return true;
}

#ifdef SARVELL_READER_MISBEHAVE
// Ways a reader can fail that a real file may stop causing once the library
// is mended; only the test build of the reader knows them.
char* volatile lastBlock = nullptr;

// Reads as usual in a child of its own and hands on what the child wrote a
// twentieth at a time, 200 ms apart: four seconds of writing a little.
void writeSlowly()
{
    int relay[2];
    const pid_t reader = ::pipe(relay) == 0 ? ::fork() : -1;
    if (reader < 0)
        std::exit(1);
    if (reader == 0) {
        ::dup2(relay[1], STDOUT_FILENO);
        ::close(relay[0]);
        ::close(relay[1]);
        return;
    }
    ::close(relay[1]);
    std::vector<std::uint8_t> held;
    std::uint8_t buffer[4096];
    for (ssize_t n; (n = ::read(relay[0], buffer, sizeof buffer)) > 0;)
        held.insert(held.end(), buffer, buffer + n);
    int status = 0;
    ::waitpid(reader, &status, 0);
    for (std::size_t at = 0, piece = held.size() / 20 + 1; at < held.size(); at += piece) {
        ::usleep(200000);
        writeAll({held.begin() + at, held.begin() + std::min(held.size(), at + piece)});
    }
    std::exit(WIFEXITED(status) ? WEXITSTATUS(status) : 1);
}

// What a reader does to the process it runs in: waits without using the
// processor, writes without end, tells which descriptors it was given,
// leaves a child of its own holding its output, or writes a little at a
// time for a while, then reads as usual or waits.
void misbehaveAsAProcess(const std::string& how)
{
    if (how == "wait") {
        for (;;)
            ::pause();
    } else if (how == "flood") {
        const std::vector<std::uint8_t> bytes(std::size_t(1) << 20, 0x5a);
        while (writeAll(bytes)) {
        }
        std::exit(0);
    } else if (how == "descriptors") {
        DIR* folder = ::opendir("/proc/self/fd");
        std::vector<int> open;
        while (const dirent* entry = folder ? ::readdir(folder) : nullptr)
            if (entry->d_name[0] != '.' && std::atoi(entry->d_name) != ::dirfd(folder))
                open.push_back(std::atoi(entry->d_name));
        std::sort(open.begin(), open.end());
        std::string seen = "descriptors:";
        for (const int fd : open)
            seen += " " + std::to_string(fd);
        std::fprintf(stderr, "%s\n", seen.c_str());
        std::exit(1);
    } else if (how == "leave-child" || how == "wait-with-child") {
        if (::fork() == 0 || how == "wait-with-child")
            for (;;)
                ::pause();
    } else if (how == "trickle") {
        writeSlowly();
    } else if (how == "murmur" || how == "murmur-then-wait") {
        for (int line = 0; line < 20; ++line, ::usleep(200000))
            std::fprintf(stderr, "still reading\n");
        while (how == "murmur-then-wait")
            ::pause();
    }
}

void misbehave(const std::string& how)
{
    misbehaveAsAProcess(how);
    if (how == "crash") {
        std::fflush(nullptr);
        volatile int* nowhere = nullptr;
        *nowhere = 1;
    } else if (how == "spin") {
        volatile unsigned long turns = 0;
        for (;;)
            turns = turns + 1;
    } else if (how == "allocate") {
        // Each block holds the one before and the last is kept where the
        // compiler cannot see it unused, so no allocation is left out.
        for (;;) {
            char* block = new char[std::size_t(64) << 20];
            char* previous = lastBlock;
            std::memcpy(block, &previous, sizeof previous);
            lastBlock = block;
        }
    } else if (how == "chatter") {
        std::fprintf(stderr, "the model says too much\n");
        for (int line = 0; line < 20000; ++line)
            std::fprintf(stderr, "warning %d: one more thing about this model\n", line);
        std::exit(1);
    } else if (how == "slow") {
        // Reads the file as usual, after a pause a large file might take.
        ::sleep(3);
    } else if (how == "garbage") {
        const std::vector<std::uint8_t> bytes(1000, 0x5a);
        writeAll(bytes);
        std::exit(0);
    }
}
#endif

#ifdef SARVELL_READER_MISBEHAVE
// What a reader taken over by a hostile file would try once it is shut in:
// each must be refused. Exit status 4 with the refusal on standard error,
// 5 when it was allowed.
int attempted(const char* what, bool allowed)
{
    if (allowed) {
        std::fprintf(stderr, "allowed: %s\n", what);
        return 5;
    }
    std::fprintf(stderr, "refused: %s: %s\n", what, std::strerror(errno));
    return 4;
}

std::optional<int> misbehaveInside(const std::string& how, const std::string& folder)
{
    if (how == "read-outside") {
        // A file beside the model's folder, opened past the library.
        const std::string outside = folder + "/../outside.txt";
        return attempted("open a file outside the folder",
                         ::open(outside.c_str(), O_RDONLY | O_CLOEXEC) >= 0);
    }
    if (how == "write-inside") {
        const std::string written = folder + "/written.txt";
        return attempted("open a file for writing",
                         ::open(written.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600) >= 0);
    }
    if (how == "socket")
        return attempted("make a socket", ::socket(AF_INET, SOCK_STREAM, 0) >= 0);
    if (how == "exec") {
        char program[] = "/bin/true";
        char* const arguments[] = {program, nullptr};
        char* const environment[] = {nullptr};
        ::execve(program, arguments, environment);
        return attempted("start /bin/true", false);
    }
    if (how == "fork") {
        const pid_t child = ::fork();
        if (child == 0)
            ::_exit(0);
        if (child > 0)
            ::waitpid(child, nullptr, 0);
        return attempted("start a process", child >= 0);
    }
    return std::nullopt;
}
#endif

std::string bytesAt(int fd, std::size_t offset, std::size_t length)
{
    std::string bytes(length, '\0');
    bytes.resize(readAt(fd, bytes.data(), length, offset));
    return bytes;
}

// A glTF's textures that show images of the same bytes are given one image
// before the library reads the file, which would copy the bytes for each.
void shareImageSources(FolderIOSystem& files, const std::string& path)
{
    const FileHandle file(files.openRegularFile(path.c_str()));
    struct stat status {};
    if (file.get() < 0 || ::fstat(file.get(), &status) != 0)
        return;
    const auto read = [&file](std::size_t offset, std::size_t length) {
        return bytesAt(file.get(), offset, length);
    };
    const bool binary = read(0, 4) == "glTF";
    const std::optional<GltfJson> gltf = gltfJsonOf(std::size_t(status.st_size), binary, read);
    if (!gltf)
        return;
    if (std::optional<ModelHead> head = sharedImagesHead(*gltf))
        files.replaceHead(path, std::move(*head));
}

// The library catches what it throws, an allocation that failed among it,
// and says so only in its error text.
bool outOfMemory(const char* libraryError)
{
    return libraryError && std::strstr(libraryError, "bad_alloc") != nullptr;
}

int read(const char* given, const std::string& misbehaviour)
{
    char resolved[PATH_MAX];
    if (!::realpath(given, resolved)) {
        std::fprintf(stderr, "%s: %s\n", given, std::strerror(errno));
        return 1;
    }
    const std::string path(resolved);
    const std::string folder = path.substr(0, std::max<std::size_t>(path.find_last_of('/'), 1));
    const std::string suffix = suffixOf(path);
    Assimp::Importer importer;
    auto* files = new FolderIOSystem(folder);
    importer.SetIOHandler(files);
    if (const std::string failure = confineTo(folder); !failure.empty()) {
        std::fprintf(stderr, "the reader could not shut itself in: %s\n", failure.c_str());
        return 1;
    }
#ifdef SARVELL_READER_MISBEHAVE
    if (const std::optional<int> status = misbehaveInside(misbehaviour, folder))
        return *status;
#else
    (void)misbehaviour;
#endif
    if (suffix == "gltf" || suffix == "glb")
        shareImageSources(*files, path);
    // Points and lines are kept apart from triangles, as the library's own
    // command-line tool counts them; the viewer draws the triangles. The
    // description holds no tangents: they are not made. A large mesh is not
    // split either: the viewer parts every mesh as it builds the scene, and
    // the split copies a mesh of a million faces once more.
    const unsigned flags =
        (aiProcessPreset_TargetRealtime_MaxQuality | aiProcess_ValidateDataStructure) &
        ~(aiProcess_CalcTangentSpace | aiProcess_SplitLargeMeshes);
    const aiScene* scene = importer.ReadFile(path, flags);
    if (!scene || (scene->mFlags & AI_SCENE_FLAGS_INCOMPLETE)) {
        if (outOfMemory(importer.GetErrorString()))
            throw std::bad_alloc();
        std::fprintf(stderr, "%s\n", importer.GetErrorString());
        return 1;
    }
    if (!writeAll(describe(*scene, suffix))) {
        std::fprintf(stderr, "the description could not be written\n");
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    int first = 1;
    std::string misbehaviour;
    try {
#ifdef SARVELL_READER_MISBEHAVE
        if (argc >= 3 && std::strcmp(argv[1], "--misbehave") == 0) {
            misbehaviour = argv[2];
            misbehave(misbehaviour);
            first = 3;
        }
#endif
        if (argc != first + 1) {
            std::fprintf(stderr, "usage: sarvell-reader FILE\n");
            return 2;
        }
        return read(argv[first], misbehaviour);
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "out of memory\n");
        return 3;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
