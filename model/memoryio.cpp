#include "memoryio.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

namespace
{

// No chunk lib3ds reads has this id; inside a mesh it skips it, as any
// chunk it does not know.
constexpr std::uint16_t unknownChunkId = 0x4F00;

} // namespace

MemoryIo::MemoryIo(std::span<const std::uint8_t> bytes)
    : bytes(bytes), handle(lib3ds_io_new(this, error, seek, tell, read, write))
{
}

MemoryIo::MemoryIo(std::span<const std::uint8_t> bytes, std::vector<std::size_t> hiddenChunks)
    : MemoryIo(bytes)
{
    hidden = std::move(hiddenChunks);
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
    if (!stream->hidden.empty())
        stream->hideIn(static_cast<std::uint8_t*>(buffer), count);
    stream->position += count;
    return count;
}

void MemoryIo::hideIn(std::uint8_t* read, std::size_t count) const
{
    // A header's id is its first two bytes, low byte first; a read may
    // take one of them without the other.
    const std::uint8_t id[2] = {unknownChunkId & 0xFF, unknownChunkId >> 8};
    const std::size_t end = position + count;
    for (auto header = std::lower_bound(hidden.begin(), hidden.end(), position > 0 ? position - 1 : 0);
         header != hidden.end() && *header < end; ++header)
        for (std::size_t k = 0; k < 2; ++k)
            if (*header + k >= position && *header + k < end)
                read[*header + k - position] = id[k];
}

std::size_t MemoryIo::write(void*, const void*, std::size_t)
{
    return 0;
}
