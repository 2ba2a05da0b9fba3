#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct IndexedChunk {
    std::uint16_t id = 0;
    std::size_t begin = 0; // header offset
    std::size_t end = 0;
    std::size_t firstChild = 0; // where its sub-chunks start, for containers
    int parent = -1;            // index in the list, -1 at the top
};

// The chunks of a sound 3DS image, in file order, as far down as the
// mutations aim: file, scene and keyframer sections, materials and their
// colours, objects, meshes, face lists, nodes, cameras and lights.
class ChunkIndex
{
public:
    explicit ChunkIndex(const std::vector<std::uint8_t>& bytes);

    const std::vector<IndexedChunk>& chunks() const { return list; }
    std::vector<IndexedChunk> withId(std::uint16_t id) const;
    int indexOf(const IndexedChunk& chunk) const;

    // bytes with extra inserted at the end of the chunk at index, that chunk
    // and its ancestors grown to hold it.
    std::vector<std::uint8_t> withAppended(int index, const std::vector<std::uint8_t>& extra) const;

    static std::uint16_t word(const std::vector<std::uint8_t>& bytes, std::size_t pos);
    static std::uint32_t dword(const std::vector<std::uint8_t>& bytes, std::size_t pos);
    static void setWord(std::vector<std::uint8_t>& bytes, std::size_t pos, std::uint16_t value);
    static void setDword(std::vector<std::uint8_t>& bytes, std::size_t pos, std::uint32_t value);

private:
    void walk(std::size_t from, std::size_t end, int parent);
    std::size_t childrenStart(const IndexedChunk& chunk) const;

    const std::vector<std::uint8_t>& bytes;
    std::vector<IndexedChunk> list;
};
