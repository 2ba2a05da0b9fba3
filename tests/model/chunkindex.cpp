/*
 * Indexes the nested chunks of a 3DS file held in memory, so that a chunk can be looked up and
 * bytes added inside it. The constructor walks the bytes once and fills a flat list in file order,
 * each parent ahead of its children and linked by list index. Lookups and edits then work from
 * that list; an edit returns new bytes and leaves the index describing the old ones.
 */
#include "chunkindex.h"

#include <lib3ds/chunk.h>

#include <cstring>

ChunkIndex::ChunkIndex(const std::vector<std::uint8_t>& bytes) : bytes(bytes)
{
    walk(0, bytes.size(), -1);
}

std::vector<IndexedChunk> ChunkIndex::withId(std::uint16_t id) const
{
    std::vector<IndexedChunk> found;
    for (const IndexedChunk& chunk : list)
        if (chunk.id == id)
            found.push_back(chunk);
    return found;
}

int ChunkIndex::indexOf(const IndexedChunk& chunk) const
{
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].begin == chunk.begin && list[i].id == chunk.id)
            return static_cast<int>(i);
    return -1;
}

// The index must be a valid position in the list, not the -1 that indexOf gives for no match.
std::vector<std::uint8_t> ChunkIndex::withAppended(int index,
                                                   const std::vector<std::uint8_t>& extra) const
{
    std::vector<std::uint8_t> grown = bytes;
    grown.insert(grown.begin() + static_cast<std::ptrdiff_t>(list[index].end), extra.begin(),
                 extra.end());
    // Each enclosing chunk's length covers the insertion, so all grow up to the root: with 8 extra
    // bytes, lengths 10 and 40 become 18 and 48. Their headers lie before the insertion point, so
    // the old offsets still hold.
    for (int i = index; i >= 0; i = list[i].parent)
        setDword(grown, list[i].begin + 2,
                 dword(grown, list[i].begin + 2) + static_cast<std::uint32_t>(extra.size()));
    return grown;
}

void ChunkIndex::walk(std::size_t from, std::size_t end, int parent)
{
    for (std::size_t pos = from; pos + 6 <= end;) {
        IndexedChunk chunk{word(bytes, pos), pos, pos + dword(bytes, pos + 2), 0, parent};
        // A length counts its own 6-byte header. A smaller one would stall the loop, and one past
        // the enclosing end ends this level.
        if (chunk.end <= pos + 5 || chunk.end > end)
            return;
        chunk.firstChild = childrenStart(chunk);
        list.push_back(chunk);
        if (chunk.firstChild != 0)
            walk(chunk.firstChild, chunk.end, static_cast<int>(list.size()) - 1);
        pos = chunk.end;
    }
}

// Zero means no children are looked for; a real start is at least 6.
std::size_t ChunkIndex::childrenStart(const IndexedChunk& chunk) const
{
    const std::size_t payload = chunk.begin + 6;
    switch (chunk.id) {
    case LIB3DS_M3DMAGIC:
    case LIB3DS_MDATA:
    case LIB3DS_KFDATA:
    case LIB3DS_MAT_ENTRY:
    case LIB3DS_MAT_AMBIENT:
    case LIB3DS_MAT_DIFFUSE:
    case LIB3DS_MAT_SPECULAR:
    case LIB3DS_MAT_SHININESS:
    case LIB3DS_N_TRI_OBJECT:
    case LIB3DS_AMBIENT_NODE_TAG:
    case LIB3DS_OBJECT_NODE_TAG:
    case LIB3DS_CAMERA_NODE_TAG:
    case LIB3DS_TARGET_NODE_TAG:
    case LIB3DS_LIGHT_NODE_TAG:
    case LIB3DS_L_TARGET_NODE_TAG:
    case LIB3DS_SPOTLIGHT_NODE_TAG:
        return payload;
    case LIB3DS_N_CAMERA:
        return payload + 32;
    case LIB3DS_N_DIRECT_LIGHT:
        return payload + 12;
    case LIB3DS_NAMED_OBJECT:
        return payload + std::strlen(reinterpret_cast<const char*>(bytes.data() + payload)) + 1;
    case LIB3DS_FACE_ARRAY:
        // A 2-byte face count, then 8 bytes a face: 12 faces put the children 98 bytes into the
        // payload.
        return payload + 2 + 8 * std::size_t{word(bytes, payload)};
    default:
        return 0;
    }
}

// Low byte first: 34 12 reads as 0x1234.
std::uint16_t ChunkIndex::word(const std::vector<std::uint8_t>& bytes, std::size_t pos)
{
    return static_cast<std::uint16_t>(bytes[pos] | bytes[pos + 1] << 8);
}

std::uint32_t ChunkIndex::dword(const std::vector<std::uint8_t>& bytes, std::size_t pos)
{
    return word(bytes, pos) | static_cast<std::uint32_t>(word(bytes, pos + 2)) << 16;
}

void ChunkIndex::setWord(std::vector<std::uint8_t>& bytes, std::size_t pos, std::uint16_t value)
{
    bytes[pos] = static_cast<std::uint8_t>(value);
    bytes[pos + 1] = static_cast<std::uint8_t>(value >> 8);
}

void ChunkIndex::setDword(std::vector<std::uint8_t>& bytes, std::size_t pos, std::uint32_t value)
{
    setWord(bytes, pos, static_cast<std::uint16_t>(value));
    setWord(bytes, pos + 2, static_cast<std::uint16_t>(value >> 16));
}
