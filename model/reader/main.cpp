// sarvell-reader FILE: reads a model in any format the Open Asset Import
// Library knows and writes its scene description (scenedescriptionformat.h)
// on standard output. It runs as a process of its own so that a file that
// crashes or hangs the library takes only this process down, and shuts
// itself in before it reads (sandbox.h): it reads files in the model's
// folder only and writes nothing to disk. Exit status 0 with a description,
// 1 with a reason on standard error, 3 when it ran out of memory.

#include "asciilowered.h"
#include "filehandle.h"
#include "folderiosystem.h"
#include "gltfimages.h"
#include "gltfsteps.h"
#include "sandbox.h"
#include "scenedescriber.h"
#include "scenereading.h"

#include <assimp/DefaultLogger.hpp>
#include <assimp/Importer.hpp>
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
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <optional>
#include <string>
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

// What a reader does to the process it runs in: waits without using the
// processor, writes without end, tells which descriptors it was given, or
// leaves a child of its own holding its output, then reads as usual or waits.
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

// A glTF's JSON, none where the file is not one.
std::optional<GltfJson> gltfJsonOfFile(FolderIOSystem& files, const std::string& path)
{
    const FileHandle file(files.openRegularFile(path.c_str()));
    struct stat status {};
    if (file.get() < 0 || ::fstat(file.get(), &status) != 0)
        return std::nullopt;
    const auto read = [&file](std::size_t offset, std::size_t length) {
        return bytesAt(file.get(), offset, length);
    };
    const bool binary = read(0, 4) == "glTF";
    return gltfJsonOf(std::size_t(status.st_size), binary, read);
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
    // A glTF's textures that show images of the same bytes are given one
    // image before the library reads the file, which would copy the bytes
    // for each.
    StepTracks steps;
    if (suffix == "gltf" || suffix == "glb")
        if (const std::optional<GltfJson> gltf = gltfJsonOfFile(*files, path)) {
            if (std::optional<ModelHead> head = sharedImagesHead(*gltf))
                files->replaceHead(path, std::move(*head));
            steps = gltfStepTracks(gltf->text);
        }
    const aiScene* scene = readScene(importer, path);
    if (!scene) {
        if (outOfMemory(importer.GetErrorString()))
            throw std::bad_alloc();
        std::fprintf(stderr, "%s\n", importer.GetErrorString());
        return 1;
    }
    // A file whose every triangle covers nothing has no mesh left.
    if (scene->mNumMeshes == 0) {
        std::fprintf(stderr, "the scene holds no meshes\n");
        return 1;
    }
    // A scene the library found wanting (a COLLADA file of cameras alone,
    // of which it made a mesh of its nodes) is shown for what meshes it has.
    std::optional<std::string> incomplete;
    if (scene->mFlags & AI_SCENE_FLAGS_INCOMPLETE)
        incomplete = importer.GetErrorString();
    if (!writeAll(describeScene(*scene, suffix, incomplete, steps))) {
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
