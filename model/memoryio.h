#pragma once

#include <lib3ds/io.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// A read-only lib3ds stream over bytes held in memory, so the library reads
// exactly the bytes that were checked, not a file that may have changed since.
class MemoryIo
{
public:
    explicit MemoryIo(std::span<const std::uint8_t> bytes);
    // As above, with the chunks whose headers lie at the given offsets
    // (in increasing order) read as ones of an id lib3ds knows nothing of,
    // so that it steps over them.
    MemoryIo(std::span<const std::uint8_t> bytes, std::vector<std::size_t> hiddenChunks);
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

    // Puts the hidden id into the bytes just read from position on.
    void hideIn(std::uint8_t* read, std::size_t count) const;

    std::span<const std::uint8_t> bytes;
    std::vector<std::size_t> hidden;
    std::size_t position = 0;
    Lib3dsIo* handle = nullptr;
};
