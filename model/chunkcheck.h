#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

// Walks a whole 3DS file image along the chunks lib3ds 1.3 reads and accepts
// it only when the library can read it to the end without looping on a chunk,
// running an array past its chunk, writing past one of its own buffers, or
// giving up half-way (which leaks everything read so far and leaves the
// library's chunk-nesting state unbalanced for the next file).
class ChunkCheck
{
public:
    // Where lib3ds finds one of a file's meshes.
    struct MeshChunk {
        std::string name; // its object's
        std::vector<std::size_t> faceLists; // headers of its face list chunks
        bool boxMap = false; // a face list names box map images
    };

    // What lies whole of a file cut short: one whose main chunk declares
    // more bytes than the file holds (a download or a copy that stopped).
    struct WholePart {
        std::uint32_t declared = 0; // by the main chunk
        std::size_t held = 0;       // bytes the file holds
        std::size_t end = 0;        // one past the last whole chunk's last byte
        std::size_t editor = 0;     // header offset of a cut editor chunk, 0 for none
    };

    static bool accepts(std::span<const std::uint8_t> file);
    // Why file is refused, as a sentence for the user that names the byte
    // offset where it applies; nothing when it is accepted.
    static std::optional<std::string> refusal(std::span<const std::uint8_t> file);
    // As refusal; a file accepted has its meshes listed, in file order.
    static std::optional<std::string> refusal(std::span<const std::uint8_t> file,
                                              std::vector<MeshChunk>& meshes);

    // Work bounds: lib3ds keeps nodes, keys, materials and meshes in sorted
    // lists built by insertion, so these keep a load well under a second.
    static constexpr std::size_t maxChildren = 8192;
    static constexpr std::int32_t maxKeys = 8192;
    static constexpr std::size_t maxNodes = 8192;
    // Faces compiled over all object nodes (a node draws the mesh of its
    // name, so a small file can name one big mesh from many nodes): room
    // for a model of 8.2 million faces, and a frame as slow as that
    // model's is the most a small file can make the viewer draw.
    static constexpr std::uint64_t maxDrawnFaces = std::uint64_t{1} << 23;
    // Every integer up to here is exact in a float, which keeps lib3ds's
    // wrap-around of repeating tracks inside the track.
    static constexpr std::int32_t maxRepeatFrame = 1 << 24;
    // Bytes of a file's main chunk the player reads at most.
    static constexpr std::uint32_t maxFileSize = 256u << 20;
    // For a file cut short: the main chunk's children that lie whole before
    // the cut, and those of the editor chunk when the cut falls inside it;
    // nothing when the file is not cut short, or declares more than
    // maxFileSize. A chunk too short to step
    // over keeps everything from it on, for the check to refuse.
    static std::optional<WholePart> wholePart(std::span<const std::uint8_t> file);
    // Drops what part leaves out and declares the main and editor chunks'
    // lengths as what is kept, so that file is read as a whole one.
    static void keepWholePart(std::vector<std::uint8_t>& file, const WholePart& part);
    // Why a file cut short is refused where nothing whole remains of it.
    static std::string cutShortRefusal(std::uint64_t declared, std::uint64_t held);
    // The ids a file's first chunk may have for lib3ds to read it.
    static bool isMainChunk(std::uint16_t id);
    // "1,204": how offsets and counts are written in a refusal.
    static std::string withThousands(std::uint64_t n);

private:
    struct Chunk {
        std::uint16_t id = 0;
        std::size_t begin = 0; // header offset
        std::size_t end = 0;   // one past the last byte
        std::size_t payload() const { return begin + 6; }
    };
    enum class NodeKind { ambient, object, camera, target, light, spot };
    enum class KeyValue { lin1, lin3, quat, flag, morph };
    // What lib3ds makes of a node's chunks of one track: it adds the keys of
    // every chunk to the one track, and keeps the flags of the last.
    struct TrackKeys {
        std::int64_t keys = 0;
        std::int32_t first = 0;
        std::int32_t last = 0;
        bool repeats = false;
        bool interpolated = false;
        std::size_t lastChunk = 0;
    };
    struct NodeRecord {
        std::uint16_t id = 0;
        std::uint16_t parent = 0;
        NodeKind kind = NodeKind::object;
        std::string name;
        std::unordered_map<std::uint16_t, TrackKeys> tracks; // by track chunk id
    };
    struct FaceList {
        std::uint32_t faces = 0;
        std::uint32_t highestCorner = 0;
        bool boxMap = false;
    };

    explicit ChunkCheck(std::span<const std::uint8_t> file) : bytes(file) {}

    // Offset just past the children from `from` on that lie whole in file;
    // cut is set to the header of the one the file's end cuts through, or
    // to 0 when none is (the end falls in a header, or a chunk cannot be
    // stepped over).
    static std::size_t wholeChildrenEnd(std::span<const std::uint8_t> file, std::size_t from,
                                        std::size_t& cut);

    // Keeps the first reason given, sentence (marked for translation) with
    // its %1, %2, ... filled in, and returns false, for `return refuse(...)`.
    bool refuse(const char* sentence, std::initializer_list<std::string> arguments = {});
    // The same with the byte offset, written as withThousands writes it, as
    // the sentence's %1 and the arguments from %2 on.
    bool refuseAt(const char* sentence, std::size_t offset,
                  std::initializer_list<std::string> arguments = {});

    bool wholeFile();
    bool mainChunk(const Chunk& top);
    bool sceneData(const Chunk& mdata);
    bool background(const Chunk& chunk);
    bool atmosphere(const Chunk& chunk);
    bool gradient(const Chunk& gradient);
    bool viewport(const Chunk& chunk);
    bool material(const Chunk& entry);
    bool textureMap(const Chunk& map);
    bool namedObject(const Chunk& object);
    bool light(const Chunk& light);
    bool spotlight(const Chunk& spot);
    bool triMesh(const Chunk& mesh, const std::string& name);
    bool faceArray(const Chunk& array, FaceList& list);
    bool materialGroup(const Chunk& group, std::uint32_t faces);
    bool keyframer(const Chunk& kfdata);
    bool node(const Chunk& tag, NodeKind kind, std::uint16_t defaultId);
    bool nodeChild(const Chunk& chunk, NodeKind kind, NodeRecord& node);
    bool track(const Chunk& track, KeyValue value, TrackKeys& merged);
    bool keyFramesPlayable(const TrackKeys& track);
    bool hierarchyIsAcyclic();
    bool drawnFacesWithinBound();
    static std::optional<NodeKind> nodeKindOf(std::uint16_t tag);
    static std::optional<KeyValue> trackValueOf(std::uint16_t chunk, NodeKind kind);

    // Calls visit on each chunk from `from` to the end of parent, after
    // checking that its header and body lie inside parent.
    template <typename Visit> bool children(const Chunk& parent, std::size_t from, Visit visit);
    bool leavesOnly(const Chunk& parent, std::size_t from);
    // A 16-bit count followed by that many items of itemSize bytes.
    bool countedArray(const Chunk& array, std::size_t itemSize, std::uint32_t& count);
    // Refuses a chunk whose fixed fields (count bytes from pos) it cannot hold.
    bool holds(const Chunk& chunk, std::size_t pos, std::size_t count);
    // A name at pos that must end within end and limit bytes; after is set
    // just past its zero.
    bool name(std::size_t pos, std::size_t end, std::size_t limit, std::size_t& after);

    // Offset just past a zero-terminated string at pos that lib3ds reads
    // into a buffer of limit bytes, or 0 when it does not end in time.
    std::size_t stringEnd(std::size_t pos, std::size_t end, std::size_t limit) const;
    std::string text(std::size_t pos, std::size_t stringEnd) const;
    static bool fits(std::size_t pos, std::size_t count, std::size_t end);
    std::uint16_t word(std::size_t pos) const;
    std::uint32_t dword(std::size_t pos) const;

    std::span<const std::uint8_t> bytes;
    std::vector<NodeRecord> nodes;
    std::unordered_map<std::string, std::uint32_t> meshFaces;
    std::vector<MeshChunk> meshChunks;
    std::optional<std::string> reason;
};
