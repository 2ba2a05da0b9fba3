/*
 * Makes broken variants of one sound 3DS file, each starting from a fresh copy of the seed. The
 * chunk index tells where headers, counts and indices lie, and each generator overwrites a field
 * there, cuts the file short or inserts chunks. Names carry the seed's name, the kind of damage
 * and usually a hex offset or value, so a failing file can be traced to its change. flippedBytes
 * and badChunkLengths draw from one shared random generator, so the order of those calls decides
 * which files come out.
 */
#include "malformedcorpus.h"

#include <lib3ds/chunk.h>
#include <lib3ds/node.h>
#include <lib3ds/tracks.h>

#include <algorithm>
#include <cstring>
#include <set>

namespace
{

constexpr std::uint16_t trackTags[] = {LIB3DS_POS_TRACK_TAG, LIB3DS_ROT_TRACK_TAG,
                                       LIB3DS_SCL_TRACK_TAG, LIB3DS_HIDE_TRACK_TAG};
constexpr std::uint16_t countedArrays[] = {LIB3DS_POINT_ARRAY, LIB3DS_FACE_ARRAY, LIB3DS_TEX_VERTS,
                                           LIB3DS_POINT_FLAG_ARRAY};
// Ids that name no chunk lib3ds knows (chunk.h has neither), so that a
// reader can only pass such a chunk by the size it gives: one put among the
// scene's chunks, one written over a node's header.
constexpr std::uint16_t strayChunkId = 0x1234;
constexpr std::uint16_t unknownNodeChunkId = 0x7777;
constexpr std::uint32_t chunkHeaderSize = 6; // the id's two bytes, then the size's four

// Lowest byte first: 0x1234 in two bytes gives 34 12. Higher bytes that do not fit are dropped,
// and bytes may be at most 4, the width of value.
std::vector<std::uint8_t> littleEndian(std::uint32_t value, int bytes)
{
    std::vector<std::uint8_t> out;
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    return out;
}

void append(std::vector<std::uint8_t>& to, const std::vector<std::uint8_t>& more)
{
    to.insert(to.end(), more.begin(), more.end());
}

// A chunk's header saying size bytes, itself included, whatever follows it.
std::vector<std::uint8_t> chunkHeader(std::uint16_t id, std::uint32_t size)
{
    std::vector<std::uint8_t> out = littleEndian(id, 2);
    append(out, littleEndian(size, 4));
    return out;
}

std::string hex(std::size_t value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%zx", value);
    return text;
}

} // namespace

MalformedCorpus::MalformedCorpus(std::string seedName, std::vector<std::uint8_t> seed,
                                 std::uint32_t randomSeed)
    : seedName(std::move(seedName)), seed(std::move(seed)), index(this->seed), random(randomSeed)
{
}

std::vector<MalformedFile> MalformedCorpus::all()
{
    std::vector<MalformedFile> out;
    // An empty seed has nothing to damage, and the size arithmetic further on would wrap below
    // zero.
    if (seed.empty())
        return out;
    truncations(out);
    flippedBytes(out);
    badChunkLengths(out);
    hugeCounts(out);
    outOfRangeIndices(out);
    libraryHazards(out);
    return out;
}

void MalformedCorpus::truncations(std::vector<MalformedFile>& out)
{
    // Lengths around the six-byte chunk header, and the empty file. The set drops duplicates and
    // keeps the files in order of length.
    std::set<std::size_t> lengths{0, 1, 5, 6, 7};
    for (const IndexedChunk& c : sample(10)) {
        // Three cuts per chunk: inside its size field, right after its header, and one byte before
        // its end.
        lengths.insert(c.begin + 3);
        lengths.insert(c.begin + 6);
        lengths.insert(c.end - 1);
    }
    // Even cuts as well: a seed of 600 bytes is cut at 100, 200, 300, 400 and 500.
    for (int part = 1; part < 6; ++part)
        lengths.insert(seed.size() * part / 6);
    for (std::size_t length : lengths)
        if (length < seed.size())
            add(out, "cut-at-" + hex(length),
                {seed.begin(), seed.begin() + static_cast<std::ptrdiff_t>(length)});
}

void MalformedCorpus::flippedBytes(std::vector<MalformedFile>& out)
{
    for (int mutant = 0; mutant < 16; ++mutant) {
        std::vector<std::uint8_t> bytes = seed;
        std::string what = "flip";
        const std::size_t flips = 1 + pick(3);
        for (std::size_t f = 0; f < flips; ++f) {
            // Half aim at chunk headers and the counts that follow them.
            std::size_t pos = pick(bytes.size());
            // Offsets 0 to 9 from a chunk's start cover its header and the four bytes after it;
            // the clamp keeps a short last chunk inside the file.
            if (mutant % 2 == 0 && !index.chunks().empty()) {
                const IndexedChunk& c = index.chunks()[pick(index.chunks().size())];
                pos = std::min(bytes.size() - 1, c.begin + pick(10));
            }
            // The mask is 1 to 255, never 0, so each flip changes its byte.
            const auto mask = static_cast<std::uint8_t>(1 + pick(255));
            bytes[pos] ^= mask;
            what += "-" + hex(pos) + "x" + hex(mask);
        }
        add(out, what, std::move(bytes));
    }
}

void MalformedCorpus::badChunkLengths(std::vector<MalformedFile>& out)
{
    for (const IndexedChunk& c : sample(10)) {
        const std::size_t size = c.end - c.begin;
        // A top-level chunk is bounded by the end of the file.
        const std::size_t parentEnd = c.parent < 0 ? seed.size() : index.chunks()[c.parent].end;
        // Sizes smaller than a header, one off either way, one byte past the parent's end, and
        // very large ones. A chunk at 100 of size 50 in a parent ending at 400 gets 49, 51 and 301
        // among them. Adding 0x10000 leaves the low 16 bits right.
        const std::vector<std::size_t> lengths{0,          1,          5,
                                               size - 1,   size + 1,   parentEnd - c.begin + 1,
                                               0xFFFFFFFF, 0x7FFFFFFF, size + 0x10000};
        for (int k = 0; k < 3; ++k) {
            // Picks may repeat, so two files can share a name and content. The size field is at
            // offset 2, after the id.
            const std::size_t length = lengths[pick(lengths.size())];
            add(out, "length-" + hex(c.begin) + "-" + hex(length),
                withDword(c.begin + 2, static_cast<std::uint32_t>(length)));
        }
    }
}

void MalformedCorpus::hugeCounts(std::vector<MalformedFile>& out)
{
    for (std::uint16_t id : countedArrays) {
        const std::vector<IndexedChunk> arrays = index.withId(id);
        // At most the first two arrays of each kind, which keeps the corpus small.
        for (std::size_t i = 0; i < std::min<std::size_t>(2, arrays.size()); ++i) {
            const std::size_t at = arrays[i].begin + 6;
            const std::uint16_t count = ChunkIndex::word(seed, at);
            add(out, "count-" + hex(at) + "-ffff", withWord(at, 0xFFFF));
            // One more than the data holds, so a reader trusting the count runs one element past
            // the array. A count of 65535 would wrap to 0.
            add(out, "count-" + hex(at) + "-plus1",
                withWord(at, static_cast<std::uint16_t>(count + 1)));
        }
    }
    for (const IndexedChunk& group : index.withId(LIB3DS_MSH_MAT_GROUP)) {
        // The group starts with its material's name and a closing zero, then the face count: with
        // "Red" the count is at begin + 10. strlen relies on the seed being sound.
        const std::size_t at = group.begin + 6 +
                               std::strlen(reinterpret_cast<const char*>(&seed[group.begin + 6])) +
                               1;
        add(out, "group-count-" + hex(at), withWord(at, 0xFFFF));
        break;
    }
    int tracks = 0;
    for (const IndexedChunk& c : index.chunks()) {
        // The counter is reached only for track chunks, so the first four tracks are used,
        // whatever lies between them.
        if (std::find(std::begin(trackTags), std::end(trackTags), c.id) == std::end(trackTags) ||
            tracks++ >= 4)
            continue;
        // Ten bytes of track header, the flags word first, stand between the chunk header and the
        // key count.
        const std::size_t at = c.begin + 6 + 10;
        const std::uint32_t keys = ChunkIndex::dword(seed, at);
        for (std::uint32_t value : {0x7FFFFFFFu, 0xFFFFFFFFu, keys + 1, 0x100000u})
            add(out, "keys-" + hex(at) + "-" + hex(value), withDword(at, value));
    }
    for (const IndexedChunk& header : index.withId(LIB3DS_KFHDR)) {
        // Two bytes come before the name here, and the frame count follows its closing zero.
        const std::size_t nameAt = header.begin + 8;
        const std::size_t at =
            nameAt + std::strlen(reinterpret_cast<const char*>(&seed[nameAt])) + 1;
        // The largest signed value, the one that turns negative when read as signed, and no frames
        // at all.
        for (std::uint32_t frames : {0x7FFFFFFFu, 0x80000000u, 0u})
            add(out, "frames-" + hex(frames), withDword(at, frames));
    }
}

void MalformedCorpus::outOfRangeIndices(std::vector<MalformedFile>& out)
{
    for (const IndexedChunk& faces : index.withId(LIB3DS_FACE_ARRAY)) {
        const std::size_t count = ChunkIndex::word(seed, faces.begin + 6);
        if (count == 0)
            continue;
        const std::uint16_t points = pointCountBeside(faces);
        const std::size_t first = faces.begin + 8;
        // A face takes eight bytes, three corner words and a flags word, and this is the third
        // corner of the last one. With 12 faces it is first + 92.
        const std::size_t lastCorner = first + 8 * (count - 1) + 4;
        // Points are numbered from 0, so the point count itself is the first index out of range.
        add(out, "corner-" + hex(first) + "-points", withWord(first, points));
        add(out, "corner-" + hex(first) + "-ffff", withWord(first, 0xFFFF));
        add(out, "corner-" + hex(lastCorner) + "-points", withWord(lastCorner, points));
        for (const IndexedChunk& group : index.withId(LIB3DS_MSH_MAT_GROUP)) {
            // Material groups are children of the face list they divide, so only those inside this
            // list can be measured against its count.
            if (group.parent != index.indexOf(faces))
                continue;
            const std::size_t nameEnd =
                group.begin + 6 +
                std::strlen(reinterpret_cast<const char*>(&seed[group.begin + 6])) + 1;
            if (ChunkIndex::word(seed, nameEnd) == 0)
                continue;
            // The word after the group's count is its first face number, and the face count is
            // again the first number out of range.
            add(out, "group-face-" + hex(nameEnd + 2),
                withWord(nameEnd + 2, static_cast<std::uint16_t>(count)));
            add(out, "group-face-" + hex(nameEnd + 2) + "-ffff", withWord(nameEnd + 2, 0xFFFF));
            break;
        }
        break;
    }
    const std::vector<IndexedChunk>& all = index.chunks();
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i].id != LIB3DS_NODE_HDR)
            continue;
        const std::size_t nameAt = all[i].begin + 6;
        // After the name and its closing zero come four bytes of flags, then the parent id.
        const std::size_t parentAt =
            nameAt + std::strlen(reinterpret_cast<const char*>(&seed[nameAt])) + 1 + 4;
        // The header's parent chunk is the node itself, so this is the id of the node being
        // changed.
        const std::uint16_t own = nodeIdOf(all[i].parent);
        add(out, "own-parent-" + hex(parentAt), withWord(parentAt, own));
        const std::uint16_t parent = ChunkIndex::word(seed, parentAt);
        if (parent != LIB3DS_NO_PARENT) {
            // The parent's header names this node back: a loop of two.
            for (std::size_t j = 0; j < all.size(); ++j) {
                if (all[j].id != LIB3DS_NODE_HDR || nodeIdOf(all[j].parent) != parent)
                    continue;
                const std::size_t otherName = all[j].begin + 6;
                const std::size_t otherParent =
                    otherName + std::strlen(reinterpret_cast<const char*>(&seed[otherName])) + 1 +
                    4;
                add(out, "parent-loop-" + hex(parentAt), [&] {
                    std::vector<std::uint8_t> bytes = seed;
                    // Only the other header needs changing, since this node already names it. If
                    // node 3 has parent 1, node 1 is now given parent 3.
                    ChunkIndex::setWord(bytes, otherParent, own);
                    return bytes;
                }());
                break;
            }
        }
        add(out, "parent-out-of-range-" + hex(parentAt), withWord(parentAt, 0x7FFF));
    }
}

void MalformedCorpus::libraryHazards(std::vector<MalformedFile>& out)
{
    const std::vector<IndexedChunk> mdata = index.withId(LIB3DS_MDATA);
    if (!mdata.empty()) {
        // lib3ds keeps three gradient colours of each kind in a fixed array.
        std::vector<std::uint8_t> gradient = littleEndian(0, 4);
        for (int c = 0; c < 5; ++c)
            append(gradient, chunk(LIB3DS_COLOR_F, std::vector<std::uint8_t>(12, 0)));
        add(out, "gradient-five-colours",
            index.withAppended(index.indexOf(mdata[0]), chunk(LIB3DS_V_GRADIENT, gradient)));
        // Any chunk of size below a header, once read, loops for ever.
        add(out, "mdata-empty-chunk",
            index.withAppended(index.indexOf(mdata[0]), chunkHeader(strayChunkId, 0)));
    }
    const std::vector<IndexedChunk> kfdata = index.withId(LIB3DS_KFDATA);
    if (!kfdata.empty()) {
        const int at = index.indexOf(kfdata[0]);
        // lib3ds keeps a node's name in a 64-byte field, so 70 characters do not fit.
        add(out, "node-name-too-long",
            index.withAppended(at, objectNode(std::string(70, 'n'), LIB3DS_NO_PARENT)));
        // Many nodes naming the biggest mesh: each compiles a list of it.
        std::vector<std::uint8_t> many;
        for (int n = 0; n < 300; ++n)
            append(many, objectNode("Knot", LIB3DS_NO_PARENT));
        if (seedName == "knot")
            add(out, "three-hundred-knots", index.withAppended(at, many));
        // Sound but deep: every node the child of the one before, as far as
        // the node bound allows; lib3ds and the player walk it recursively.
        if (seedName == "hierarchy") {
            std::vector<std::uint8_t> chain;
            // The added nodes carry no id chunk, so their ids follow from their place after the
            // existing ones. With 3 nodes in the seed, d0 gets id 3 and d1 names 3 as its parent.
            const auto first = static_cast<std::uint16_t>(index.withId(LIB3DS_NODE_HDR).size());
            for (std::uint16_t n = 0; n < 8000; ++n)
                append(chain, objectNode("d" + std::to_string(n),
                                         n == 0 ? LIB3DS_NO_PARENT
                                                : static_cast<std::uint16_t>(first + n - 1)));
            add(out, "deep-node-chain", index.withAppended(at, chain));
        }
    }
    for (const IndexedChunk& header : index.withId(LIB3DS_NODE_HDR)) {
        // Without its header the first node keeps parent id 0: its own.
        add(out, "first-node-without-header", withWord(header.begin, unknownNodeChunkId));
        break;
    }
    for (const IndexedChunk& c : index.chunks()) {
        // Needs a track with at least one key, since the frame written below belongs to the first
        // key.
        if (std::find(std::begin(trackTags), std::end(trackTags), c.id) == std::end(trackTags) ||
            c.id == LIB3DS_HIDE_TRACK_TAG || ChunkIndex::dword(seed, c.begin + 16) == 0)
            continue;
        // A repeating track with a frame beyond float precision can wrap
        // past its last key inside lib3ds.
        std::vector<std::uint8_t> bytes = seed;
        // The repeat flag is added to the flags already there.
        ChunkIndex::setWord(
            bytes, c.begin + 6,
            static_cast<std::uint16_t>(ChunkIndex::word(seed, c.begin + 6) | LIB3DS_REPEAT));
        // The first key's frame comes right after the key count. At 2 to the 25th, neighbouring
        // whole numbers no longer have separate float values.
        ChunkIndex::setDword(bytes, c.begin + 20, 1u << 25);
        add(out, "repeat-far-frame-" + hex(c.begin), std::move(bytes));
        break;
    }
    if (seedName == "knot" && !mdata.empty()) {
        std::vector<std::uint8_t> crowd;
        // Each chunk is a bare six-byte header, so 8200 of them add just 49200 bytes.
        for (int n = 0; n < 8200; ++n)
            append(crowd, chunk(LIB3DS_VIEWPORT_LAYOUT, {}));
        add(out, "crowded-scene-section", index.withAppended(index.indexOf(mdata[0]), crowd));
    }
}

std::vector<std::uint8_t> MalformedCorpus::chunk(std::uint16_t id,
                                                 const std::vector<std::uint8_t>& payload)
{
    // The size counts the header too: 12 bytes of payload give a chunk of 18.
    std::vector<std::uint8_t> out =
        chunkHeader(id, static_cast<std::uint32_t>(chunkHeaderSize + payload.size()));
    append(out, payload);
    return out;
}

std::vector<std::uint8_t> MalformedCorpus::objectNode(const std::string& name, std::uint16_t parent)
{
    // Name, closing zero, four zero flag bytes and parent id, the layout outOfRangeIndices reads.
    // For "d0" that is 9 bytes, so the header chunk is 15 and the node chunk around it 21.
    std::vector<std::uint8_t> header(name.begin(), name.end());
    header.push_back(0);
    append(header, littleEndian(0, 4));
    append(header, littleEndian(parent, 2));
    return chunk(LIB3DS_OBJECT_NODE_TAG, chunk(LIB3DS_NODE_HDR, header));
}

void MalformedCorpus::add(std::vector<MalformedFile>& out, const std::string& what,
                          std::vector<std::uint8_t> bytes)
{
    out.push_back({seedName + "-" + what, std::move(bytes)});
}

std::vector<IndexedChunk> MalformedCorpus::sample(std::size_t count)
{
    const std::vector<IndexedChunk>& all = index.chunks();
    std::vector<IndexedChunk> picked;
    if (all.empty())
        return picked;
    // Evenly spaced from the first chunk on: 10 out of 25 gives 0, 2, 5, 7, 10 and so on up to 22.
    // With fewer chunks than count some come back more than once.
    for (std::size_t i = 0; i < count; ++i)
        picked.push_back(all[i * all.size() / count]);
    return picked;
}

std::size_t MalformedCorpus::pick(std::size_t below)
{
    // The generator's plain remainder gives the same picks with every standard library, which the
    // standard distributions do not promise. A bound of 0 uses up no random number.
    return below == 0 ? 0 : random() % below;
}

std::vector<std::uint8_t> MalformedCorpus::withWord(std::size_t pos, std::uint16_t value) const
{
    std::vector<std::uint8_t> bytes = seed;
    ChunkIndex::setWord(bytes, pos, value);
    return bytes;
}

std::vector<std::uint8_t> MalformedCorpus::withDword(std::size_t pos, std::uint32_t value) const
{
    std::vector<std::uint8_t> bytes = seed;
    ChunkIndex::setDword(bytes, pos, value);
    return bytes;
}

std::uint16_t MalformedCorpus::pointCountBeside(const IndexedChunk& faceArray) const
{
    // The mesh's point array is the one with the same parent as the face list. Without one the
    // result is 0.
    for (const IndexedChunk& c : index.withId(LIB3DS_POINT_ARRAY))
        if (c.parent == faceArray.parent)
            return ChunkIndex::word(seed, c.begin + 6);
    return 0;
}

// The id lib3ds gives the node: its NODE_ID chunk's, else its place among
// the section's nodes.
std::uint16_t MalformedCorpus::nodeIdOf(int nodeIndex) const
{
    const std::vector<IndexedChunk>& all = index.chunks();
    for (const IndexedChunk& c : all)
        if (c.parent == nodeIndex && c.id == LIB3DS_NODE_ID)
            return ChunkIndex::word(seed, c.begin + 6);
    // Counts the node chunks before this one in the same section, so the first gets 0. The range
    // test relies on the node tags being consecutive numbers.
    std::uint16_t place = 0;
    for (int i = 0; i < nodeIndex; ++i)
        if (all[i].parent == all[nodeIndex].parent && all[i].id >= LIB3DS_AMBIENT_NODE_TAG &&
            all[i].id <= LIB3DS_SPOTLIGHT_NODE_TAG)
            ++place;
    return place;
}
