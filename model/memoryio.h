#pragma once

#include <lib3ds/io.h>

#include <cstddef>
#include <cstdint>
#include <span>

// A read-only lib3ds stream over bytes held in memory, so the library reads
// exactly the bytes that were checked, not a file that may have changed since.
class MemoryIo
{
public:
    explicit MemoryIo(std::span<const std::uint8_t> bytes);
    ~MemoryIo();
    MemoryIo(const MemoryIo&) = delete;
    MemoryIo& operator=(const MemoryIo&) = delete;

    // Null when lib3ds could not allocate its stream record.
    Lib3dsIo* io() const noexcept { return handle; }

private:
    static Lib3dsBool error(void* self);
    static long seek(void* self, long offset, Lib3dsIoSeek origin);
    static long tell(void* self);
    static std::size_t read(void* self, void* buffer, std::size_t size);
    static std::size_t write(void* self, const void* buffer, std::size_t size);

    std::span<const std::uint8_t> bytes;
    std::size_t position = 0;
    Lib3dsIo* handle = nullptr;
};
