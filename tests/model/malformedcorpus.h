#pragma once

#include "chunkindex.h"

#include <cstdint>
#include <random>
#include <string>
#include <vector>

struct MalformedFile {
    std::string name;
    std::vector<std::uint8_t> bytes;
};

// Malformed variants of one sound 3DS file: truncations, flipped bytes, bad
// chunk lengths, huge counts, out-of-range indices, and a few files built to
// reach the places where lib3ds 1.3 itself crashes or loops. The same seed
// gives the same files.
class MalformedCorpus
{
public:
    MalformedCorpus(std::string seedName, std::vector<std::uint8_t> seed, std::uint32_t randomSeed);

    std::vector<MalformedFile> all();

    void truncations(std::vector<MalformedFile>& out);
    void flippedBytes(std::vector<MalformedFile>& out);
    void badChunkLengths(std::vector<MalformedFile>& out);
    void hugeCounts(std::vector<MalformedFile>& out);
    void outOfRangeIndices(std::vector<MalformedFile>& out);
    void libraryHazards(std::vector<MalformedFile>& out);

    // A chunk of that id holding payload, as it sits in a file.
    static std::vector<std::uint8_t> chunk(std::uint16_t id,
                                           const std::vector<std::uint8_t>& payload);
    // An object node chunk named name with the given parent id.
    static std::vector<std::uint8_t> objectNode(const std::string& name, std::uint16_t parent);

private:
    void add(std::vector<MalformedFile>& out, const std::string& what,
             std::vector<std::uint8_t> bytes);
    std::vector<IndexedChunk> sample(std::size_t count);
    std::size_t pick(std::size_t below);
    std::vector<std::uint8_t> withWord(std::size_t pos, std::uint16_t value) const;
    std::vector<std::uint8_t> withDword(std::size_t pos, std::uint32_t value) const;
    std::uint16_t pointCountBeside(const IndexedChunk& faceArray) const;
    std::uint16_t nodeIdOf(int nodeIndex) const;

    std::string seedName;
    std::vector<std::uint8_t> seed;
    ChunkIndex index;
    std::mt19937 random;
};
