#pragma once

#include <unistd.h>

// A file descriptor closed with its owner; -1 holds none.
class FileHandle
{
public:
    FileHandle() noexcept = default;
    explicit FileHandle(int fd) noexcept : fd(fd) {}
    ~FileHandle() { reset(); }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    int get() const noexcept { return fd; }
    // Closes the descriptor held, to hold replacement instead.
    void reset(int replacement = -1) noexcept
    {
        if (fd >= 0)
            ::close(fd);
        fd = replacement;
    }

private:
    int fd = -1;
};
