#include "folderiosystem.h"

#include <assimp/IOStream.hpp>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace
{

bool readOnly(const char* mode)
{
    return mode && std::strpbrk(mode, "wa+") == nullptr;
}

class FileStream : public Assimp::IOStream
{
public:
    explicit FileStream(int fd) : fd(fd) {}
    ~FileStream() override { ::close(fd); }
    FileStream(const FileStream&) = delete;
    FileStream& operator=(const FileStream&) = delete;

    size_t Read(void* buffer, size_t size, size_t count) override
    {
        if (size == 0 || count == 0 || count > SIZE_MAX / size)
            return 0;
        const size_t wanted = size * count;
        size_t done = 0;
        auto* bytes = static_cast<char*>(buffer);
        while (done < wanted) {
            const ssize_t n = ::read(fd, bytes + done, wanted - done);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            done += static_cast<size_t>(n);
        }
        // A partial element is given back to the file, as fread leaves it
        // unread for the next call.
        const size_t whole = done / size;
        if (done % size != 0)
            ::lseek(fd, -static_cast<off_t>(done % size), SEEK_CUR);
        return whole;
    }

    size_t Write(const void*, size_t, size_t) override { return 0; }

    aiReturn Seek(size_t offset, aiOrigin origin) override
    {
        const int whence = origin == aiOrigin_SET ? SEEK_SET : origin == aiOrigin_CUR ? SEEK_CUR : SEEK_END;
        // Seeking back from the current place or the end comes as a huge
        // size_t, which is the negative offset it was made from.
        return ::lseek(fd, static_cast<off_t>(offset), whence) < 0 ? aiReturn_FAILURE
                                                                     : aiReturn_SUCCESS;
    }

    size_t Tell() const override
    {
        const off_t at = ::lseek(fd, 0, SEEK_CUR);
        return at < 0 ? 0 : static_cast<size_t>(at);
    }

    size_t FileSize() const override
    {
        struct stat status {};
        return ::fstat(fd, &status) == 0 ? static_cast<size_t>(status.st_size) : 0;
    }

    void Flush() override {}

private:
    int fd;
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
    const int fd = ::open(resolved.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat status {};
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
    return new FileStream(fd);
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
