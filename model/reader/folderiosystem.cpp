#include "folderiosystem.h"

#include <assimp/IOStream.hpp>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace
{

bool readOnly(const char* mode)
{
    return mode && std::strpbrk(mode, "wa+") == nullptr;
}

} // namespace

std::size_t readAt(int fd, char* into, std::size_t length, std::size_t offset)
{
    std::size_t done = 0;
    while (done < length) {
        const ssize_t n =
            ::pread(fd, into + done, length - done, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    return done;
}

namespace
{

// A regular file read at its own place with pread, the file's first bytes
// replaced by head where there is one (head standing for those before from).
class FileStream : public Assimp::IOStream
{
public:
    FileStream(int fd, std::shared_ptr<const ModelHead> replaced)
        : fd(fd), replaced(std::move(replaced))
    {
        struct stat status {
        };
        const std::size_t fileSize =
            ::fstat(fd, &status) == 0 ? static_cast<size_t>(status.st_size) : 0;
        if (this->replaced && this->replaced->from <= fileSize)
            size = this->replaced->head.size() + (fileSize - this->replaced->from);
        else
            size = fileSize;
    }
    ~FileStream() override { ::close(fd); }
    FileStream(const FileStream&) = delete;
    FileStream& operator=(const FileStream&) = delete;

    size_t Read(void* buffer, size_t elementSize, size_t count) override
    {
        if (elementSize == 0 || count == 0 || count > SIZE_MAX / elementSize || at >= size)
            return 0;
        // Whole elements only, as fread gives them.
        const size_t wanted =
            std::min(elementSize * count, (size - at) / elementSize * elementSize);
        auto* bytes = static_cast<char*>(buffer);
        size_t done = 0;
        const std::size_t headSize = replaced ? replaced->head.size() : 0;
        if (at < headSize) {
            done = std::min(wanted, headSize - at);
            std::memcpy(bytes, replaced->head.data() + at, done);
        }
        const std::size_t shift = replaced ? replaced->from - headSize : 0;
        done += readAt(fd, bytes + done, wanted - done, at + done + shift);
        const size_t whole = done / elementSize;
        at += whole * elementSize;
        return whole;
    }

    size_t Write(const void*, size_t, size_t) override { return 0; }

    aiReturn Seek(size_t offset, aiOrigin origin) override
    {
        // Seeking back from the current place or the end comes as a huge
        // size_t, which wraps round to the place meant.
        const size_t base = origin == aiOrigin_SET ? 0 : origin == aiOrigin_CUR ? at : size;
        const size_t target = base + offset;
        if (target > size)
            return aiReturn_FAILURE;
        at = target;
        return aiReturn_SUCCESS;
    }

    size_t Tell() const override { return at; }
    size_t FileSize() const override { return size; }
    void Flush() override {}

private:
    int fd;
    std::shared_ptr<const ModelHead> replaced;
    size_t size = 0;
    size_t at = 0;
};

} // namespace

FolderIOSystem::FolderIOSystem(std::string folder) : folder(std::move(folder)) {}

std::string FolderIOSystem::resolvedInside(const char* path) const
{
    if (!path || !*path)
        return {};
    // A name without a folder is the model's folder's, whatever folder the
    // process stands in.
    const std::string full = path[0] == '/' ? std::string(path) : folder + "/" + path;
    char resolved[PATH_MAX];
    if (!::realpath(full.c_str(), resolved))
        return {};
    const std::string result(resolved);
    if (folder == "/")
        return result;
    if (result.size() <= folder.size() || result.compare(0, folder.size(), folder) != 0 ||
        result[folder.size()] != '/')
        return {};
    return result;
}

int FolderIOSystem::openRegularFile(const char* path) const
{
    const std::string resolved = resolvedInside(path);
    if (resolved.empty())
        return -1;
    // The resolved path has no link left in it: one found there now was
    // put in since, and is not followed.
    const int fd =
        ::open(resolved.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat status {
    };
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return -1;
    }
    // Reads of a regular file never block anyway; the flag was for the open.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

bool FolderIOSystem::Exists(const char* path) const
{
    const int fd = openRegularFile(path);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

Assimp::IOStream* FolderIOSystem::Open(const char* path, const char* mode)
{
    if (!readOnly(mode))
        return nullptr;
    const int fd = openRegularFile(path);
    if (fd < 0)
        return nullptr;
    const bool headed = replaced && resolvedInside(path) == replacedPath;
    return new FileStream(fd, headed ? replaced : nullptr);
}

void FolderIOSystem::Close(Assimp::IOStream* stream)
{
    delete stream;
}

bool FolderIOSystem::ComparePaths(const char* one, const char* second) const
{
    const std::string a = resolvedInside(one);
    return !a.empty() && a == resolvedInside(second);
}

void FolderIOSystem::replaceHead(const std::string& path, ModelHead head)
{
    replacedPath = resolvedInside(path.c_str());
    replaced = std::make_shared<const ModelHead>(std::move(head));
}
