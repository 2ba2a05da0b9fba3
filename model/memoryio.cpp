#include "memoryio.h"

#include <algorithm>
#include <cstring>
#include <limits>

MemoryIo::MemoryIo(std::span<const std::uint8_t> bytes)
    : bytes(bytes), handle(lib3ds_io_new(this, error, seek, tell, read, write))
{
}

MemoryIo::~MemoryIo()
{
    if (handle)
        lib3ds_io_free(handle);
}

Lib3dsBool MemoryIo::error(void*)
{
    return LIB3DS_FALSE;
}

// Like fseek: any position from the start on is allowed, reads past the end
// return nothing.
long MemoryIo::seek(void* self, long offset, Lib3dsIoSeek origin)
{
    auto* stream = static_cast<MemoryIo*>(self);
    long base = 0;
    if (origin == LIB3DS_SEEK_CUR)
        base = static_cast<long>(stream->position);
    else if (origin == LIB3DS_SEEK_END)
        base = static_cast<long>(stream->bytes.size());
    if (offset < -base || offset > std::numeric_limits<long>::max() - base)
        return -1;
    stream->position = static_cast<std::size_t>(base + offset);
    return 0;
}

long MemoryIo::tell(void* self)
{
    return static_cast<long>(static_cast<MemoryIo*>(self)->position);
}

std::size_t MemoryIo::read(void* self, void* buffer, std::size_t size)
{
    auto* stream = static_cast<MemoryIo*>(self);
    if (stream->position >= stream->bytes.size())
        return 0;
    const std::size_t count = std::min(size, stream->bytes.size() - stream->position);
    const std::uint8_t* from = stream->bytes.data() + stream->position;
    // lib3ds reads a model a word or a float at a time: copies of a size
    // the compiler knows cost an instruction, not a call.
    if (count == 2)
        std::memcpy(buffer, from, 2);
    else if (count == 4)
        std::memcpy(buffer, from, 4);
    else
        std::memcpy(buffer, from, count);
    stream->position += count;
    return count;
}

std::size_t MemoryIo::write(void*, const void*, std::size_t)
{
    return 0;
}
