#pragma once

#include <unistd.h>

// A file descriptor closed with its owner; -1 holds none.
class FileHandle
{
public:
    explicit FileHandle(int fd) noexcept : fd(fd) {}
    ~FileHandle()
    {
        if (fd >= 0)
            ::close(fd);
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    int get() const noexcept { return fd; }

private:
    int fd;
};
