/*
 * Walks the chunk tree of a 3DS file held in memory and refuses it, with a sentence saying why,
 * where lib3ds would read, compute or recurse out of bounds. The walk goes from wholeFile() down
 * through a method for each kind of chunk; children() bounds each child by its parent before
 * handing it on. On the way it records nodes, face counts and mesh chunks, which the loop check
 * and the face total use afterwards, so those two must follow the walk. A check that fails returns
 * false up the whole chain, and the first reason recorded is the one reported. Apart from that,
 * wholePart() and keepWholePart() reduce a file cut short to the chunks that are still whole.
 */
#include "chunkcheck.h"

#include "filewords.h"
#include "reasontext.h"

#include <lib3ds/chunk.h>
#include <lib3ds/node.h>
#include <lib3ds/tcb.h>
#include <lib3ds/tracks.h>

#include <algorithm>
#include <bit>
#include <utility>

namespace
{

// A two-byte id and a four-byte length, which counts these six bytes too.
constexpr std::size_t headerSize = 6;
// Buffer sizes lib3ds reads names into; a name must end, zero included,
// within its buffer or the read fails.
constexpr std::size_t nameLimit = 64;
constexpr std::size_t keyframerNameLimit = 13;
constexpr std::size_t morphNameLimit = 11;
// Colours a gradient holds in lib3ds's fixed array, per kind.
constexpr int gradientColours = 3;
// Each of these flags, when set on a key, puts one more float into the file ahead of the key's
// value; track() counts the bits to know how many bytes to step over.
constexpr unsigned splineFlags = LIB3DS_USE_TENSION | LIB3DS_USE_CONTINUITY | LIB3DS_USE_BIAS |
                                 LIB3DS_USE_EASE_TO | LIB3DS_USE_EASE_FROM;

bool isColour(std::uint16_t id)
{
    return id == LIB3DS_MAT_AMBIENT || id == LIB3DS_MAT_DIFFUSE || id == LIB3DS_MAT_SPECULAR;
}

// These chunks keep their value in a sub-chunk, so material() walks one level into them.
bool isPercentage(std::uint16_t id)
{
    switch (id) {
    case LIB3DS_MAT_SHININESS:
    case LIB3DS_MAT_SHIN2PCT:
    case LIB3DS_MAT_TRANSPARENCY:
    case LIB3DS_MAT_XPFALL:
    case LIB3DS_MAT_SELF_ILPCT:
    case LIB3DS_MAT_REFBLUR:
        return true;
    default:
        return false;
    }
}

// Maps that may hold a file name in a sub-chunk. An id left out here would pass through material()
// with its name unchecked.
bool isTextureMap(std::uint16_t id)
{
    switch (id) {
    case LIB3DS_MAT_TEXMAP:
    case LIB3DS_MAT_TEXMASK:
    case LIB3DS_MAT_TEX2MAP:
    case LIB3DS_MAT_TEX2MASK:
    case LIB3DS_MAT_OPACMAP:
    case LIB3DS_MAT_OPACMASK:
    case LIB3DS_MAT_BUMPMAP:
    case LIB3DS_MAT_BUMPMASK:
    case LIB3DS_MAT_SPECMAP:
    case LIB3DS_MAT_SPECMASK:
    case LIB3DS_MAT_SHINMAP:
    case LIB3DS_MAT_SHINMASK:
    case LIB3DS_MAT_SELFIMAP:
    case LIB3DS_MAT_SELFIMASK:
    case LIB3DS_MAT_REFLMAP:
    case LIB3DS_MAT_REFLMASK:
        return true;
    default:
        return false;
    }
}

} // namespace

bool ChunkCheck::accepts(std::span<const std::uint8_t> file)
{
    return !refusal(file);
}

std::optional<std::string> ChunkCheck::refusal(std::span<const std::uint8_t> file)
{
    std::vector<MeshChunk> unused;
    return refusal(file, unused);
}

// meshes is replaced only when the file is accepted; on a refusal it keeps what it held.
std::optional<std::string> ChunkCheck::refusal(std::span<const std::uint8_t> file,
                                               std::vector<MeshChunk>& meshes)
{
    ChunkCheck check(file);
    if (check.wholeFile()) {
        meshes = std::move(check.meshChunks);
        return std::nullopt;
    }
    if (check.reason)
        return check.reason;
    // Stands in should a check return false without having recorded a reason.
    return reasonText(QT_TRANSLATE_NOOP("ModelReason", "it is not a 3DS file lib3ds can read"));
}

// Steps over the sibling chunks starting at from and returns where the last whole one ends. In a
// file of 100 bytes with a chunk of 40 at byte 6 and one of 80 at byte 46, the second would end at
// 126, so cut and the result are both 46. With fewer than six bytes left the loop just ends, the
// tail is left out and cut stays 0. from must lie behind a header, or a cut at byte 0 would look
// like none.
std::size_t ChunkCheck::wholeChildrenEnd(std::span<const std::uint8_t> file, std::size_t from,
                                         std::size_t& cut)
{
    cut = 0;
    std::size_t pos = from;
    while (fits(pos, headerSize, file.size())) {
        // A length of 0 would keep the loop at the same place for good.
        const std::uint32_t length = dwordAt(file, pos + 2);
        if (length < headerSize)
            return file.size(); // left whole, for the check to refuse
        if (!fits(pos, length, file.size())) {
            cut = pos;
            return pos;
        }
        pos += length;
    }
    return pos;
}

// Gives nothing unless the file begins with a main chunk that declares more bytes than are there.
// Otherwise it works out where the kept part ends, without changing the file.
std::optional<ChunkCheck::WholePart> ChunkCheck::wholePart(std::span<const std::uint8_t> file)
{
    if (file.size() < headerSize || !isMainChunk(wordAt(file, 0)))
        return std::nullopt;
    // A length beyond what the player reads at all is no file cut short.
    const std::uint32_t declared = dwordAt(file, 2);
    if (declared <= file.size() || declared > maxFileSize)
        return std::nullopt;
    WholePart part{declared, file.size(), 0, 0};
    std::size_t cut = 0;
    part.end = wholeChildrenEnd(file, headerSize, cut);
    // The editor chunk holds the meshes: those before the cut are kept. A
    // main chunk may be an editor chunk itself.
    if (cut != 0 && wordAt(file, 0) != LIB3DS_MDATA && wordAt(file, cut) == LIB3DS_MDATA) {
        // The editor chunk is kept although it overruns the file, and the search goes on among its
        // children. It goes no deeper: an object that is itself cut is dropped entirely, even if
        // some of its own chunks are whole.
        std::size_t inner = 0;
        part.editor = cut;
        part.end = wholeChildrenEnd(file, cut + headerSize, inner);
    }
    return part;
}

// Cuts the file at part.end and corrects the lengths of the chunks left open there, so that the
// result passes as a complete file. part must have been worked out from these same bytes.
void ChunkCheck::keepWholePart(std::vector<std::uint8_t>& file, const WholePart& part)
{
    // Writes the length low byte first, behind the two bytes of the id: 0x1234 becomes 34 12 00
    // 00.
    const auto declare = [&file](std::size_t chunk, std::size_t length) {
        for (std::size_t i = 0; i < 4; ++i)
            file[chunk + 2 + i] = static_cast<std::uint8_t>(length >> (8 * i));
    };
    file.resize(part.end);
    declare(0, part.end);
    // The editor chunk was the last one, so it now reaches to the new end: starting at byte 16 of
    // 5000 it declares 4984.
    if (part.editor != 0)
        declare(part.editor, part.end - part.editor);
}

std::string ChunkCheck::cutShortRefusal(std::uint64_t declared, std::uint64_t held)
{
    return reasonText(
        QT_TRANSLATE_NOOP("ModelReason", "its main chunk declares %1 bytes, but it holds %2"),
        {withThousands(declared), withThousands(held)});
}

bool ChunkCheck::isMainChunk(std::uint16_t id)
{
    return id == LIB3DS_M3DMAGIC || id == LIB3DS_MLIBMAGIC || id == LIB3DS_CMAGIC ||
           id == LIB3DS_MDATA;
}

std::string ChunkCheck::withThousands(std::uint64_t n)
{
    return countText(n);
}

// Keeps the first reason, so the check that found the trouble is not overwritten by one further
// up. The result is false in every case, which lets a check end with "return refuse(...)".
bool ChunkCheck::refuse(const char* sentence, std::initializer_list<std::string> arguments)
{
    if (!reason)
        reason = reasonText(sentence, arguments);
    return false;
}

// The offset becomes %1, so a caller's own arguments begin at %2 in the sentence.
bool ChunkCheck::refuseAt(const char* sentence, std::size_t offset,
                          std::initializer_list<std::string> arguments)
{
    // Four arguments at most, the offset first.
    std::vector<std::string> all{withThousands(offset)};
    all.insert(all.end(), arguments);
    // An initializer list cannot be made from a vector of varying length, so the list is padded
    // with empty strings to a fixed four. A fourth argument from the caller would be dropped here.
    all.resize(4);
    return refuse(sentence, {all[0], all[1], all[2], all[3]});
}

// The length tests come before the reads they protect: six bytes must be there before word(0) and
// dword(2) are read. A main chunk shorter than the file is accepted, and the walk stops at its
// declared end: with 900 declared in a file of 1000 bytes, the last 100 are not walked.
bool ChunkCheck::wholeFile()
{
    if (bytes.size() < headerSize)
        return refuse(QT_TRANSLATE_NOOP("ModelReason", "it is too short to be a 3DS file"));
    if (!isMainChunk(word(0)))
        return refuse(QT_TRANSLATE_NOOP("ModelReason", "it does not begin with a 3DS main chunk")); // lib3ds gives up on any other
    const std::uint32_t size = dword(2);
    if (size < headerSize)
        return refuse(QT_TRANSLATE_NOOP("ModelReason", "its main chunk is shorter than a chunk header"));
    if (size > bytes.size()) {
        if (!reason)
            reason = cutShortRefusal(size, bytes.size());
        return false;
    }
    const Chunk top{word(0), 0, size};
    // The order matters: mainChunk() fills the node list and the face counts that the other two go
    // through.
    return mainChunk(top) && hierarchyIsAcyclic() && drawnFacesWithinBound();
}

bool ChunkCheck::mainChunk(const Chunk& top)
{
    if (top.id == LIB3DS_MDATA)
        return sceneData(top);
    return children(top, top.payload(), [this](const Chunk& c) {
        if (c.id == LIB3DS_MDATA)
            return sceneData(c);
        if (c.id == LIB3DS_KFDATA)
            return keyframer(c);
        return true;
    });
}

bool ChunkCheck::sceneData(const Chunk& mdata)
{
    return children(mdata, mdata.payload(), [this](const Chunk& c) {
        switch (c.id) {
        case LIB3DS_VIEWPORT_LAYOUT:
        case LIB3DS_DEFAULT_VIEW:
            return viewport(c);
        case LIB3DS_AMBIENT_LIGHT:
            return leavesOnly(c, c.payload());
        case LIB3DS_BIT_MAP:
        case LIB3DS_SOLID_BGND:
        case LIB3DS_V_GRADIENT:
            return background(c);
        case LIB3DS_FOG:
        case LIB3DS_LAYER_FOG:
        case LIB3DS_DISTANCE_CUE:
            return atmosphere(c);
        case LIB3DS_MAT_ENTRY:
            return material(c);
        case LIB3DS_NAMED_OBJECT:
            return namedObject(c);
        // Other kinds pass on their bounds alone, which children() has tested before the visit.
        default:
            return true;
        }
    });
}

// A bitmap chunk is a bare name with no sub-chunks, a gradient has fields of its own before its
// colours, and a solid background holds just colour chunks.
bool ChunkCheck::background(const Chunk& chunk)
{
    std::size_t after = 0;
    switch (chunk.id) {
    case LIB3DS_BIT_MAP:
        return name(chunk.payload(), chunk.end, nameLimit, after);
    case LIB3DS_V_GRADIENT:
        return gradient(chunk);
    default:
        return leavesOnly(chunk, chunk.payload());
    }
}

bool ChunkCheck::atmosphere(const Chunk& chunk)
{
    // Four floats of planes and densities come before the colour chunks.
    return holds(chunk, chunk.payload(), 16) && leavesOnly(chunk, chunk.payload() + 16);
}

// The two kinds of colour are counted apart, so three of each pass together, while a fourth of
// either kind is refused.
bool ChunkCheck::gradient(const Chunk& gradient)
{
    int plain = 0;
    int linear = 0;
    const auto colour = [&](int& count) {
        if (++count <= gradientColours)
            return true;
        return refuseAt(QT_TRANSLATE_NOOP("ModelReason",
                                          "a gradient at byte %1 holds more than %2 colours of "
                                          "one kind"),
                        gradient.begin, {std::to_string(gradientColours)});
    };
    return holds(gradient, gradient.payload(), 4) &&
           children(gradient, gradient.payload() + 4, [&](const Chunk& c) {
               if (c.id == LIB3DS_COLOR_F)
                   return colour(plain);
               if (c.id == LIB3DS_LIN_COLOR_F)
                   return colour(linear);
               return true;
           });
}

bool ChunkCheck::viewport(const Chunk& chunk)
{
    // A layout starts with seven words of style, active and swap settings.
    const std::size_t prefix = chunk.id == LIB3DS_VIEWPORT_LAYOUT ? 14 : 0;
    return holds(chunk, chunk.payload(), prefix) && leavesOnly(chunk, chunk.payload() + prefix);
}

bool ChunkCheck::material(const Chunk& entry)
{
    return children(entry, entry.payload(), [this](const Chunk& c) {
        std::size_t after = 0;
        if (c.id == LIB3DS_MAT_NAME)
            return name(c.payload(), c.end, nameLimit, after);
        if (isColour(c.id) || isPercentage(c.id))
            return leavesOnly(c, c.payload());
        if (isTextureMap(c.id))
            return textureMap(c);
        return true;
    });
}

// A map without a name chunk passes; a name that is there must end within lib3ds's buffer.
bool ChunkCheck::textureMap(const Chunk& map)
{
    return children(map, map.payload(), [this](const Chunk& c) {
        std::size_t after = 0;
        return c.id != LIB3DS_MAT_MAPNAME || name(c.payload(), c.end, nameLimit, after);
    });
}

// The name is read first because its end is where the sub-chunks start. With "Box" at byte 100,
// the zero is at 103 and the first sub-chunk at 104.
bool ChunkCheck::namedObject(const Chunk& object)
{
    std::size_t nameEnd = 0;
    if (!name(object.payload(), object.end, nameLimit, nameEnd))
        return false;
    const std::string objectName = text(object.payload(), nameEnd);
    return children(object, nameEnd, [&](const Chunk& c) {
        switch (c.id) {
        case LIB3DS_N_TRI_OBJECT:
            return triMesh(c, objectName);
        // Eight floats in 32 bytes: three, three, one and one.
        case LIB3DS_N_CAMERA: // position, target, roll, lens
            return holds(c, c.payload(), 32) && leavesOnly(c, c.payload() + 32);
        case LIB3DS_N_DIRECT_LIGHT:
            return light(c);
        default:
            return true;
        }
    });
}

// Twelve bytes of fixed fields come before the sub-chunks; of these a spotlight alone has contents
// that need a further look.
bool ChunkCheck::light(const Chunk& light)
{
    return holds(light, light.payload(), 12) &&
           children(light, light.payload() + 12,
                    [this](const Chunk& c) { return c.id != LIB3DS_DL_SPOTLIGHT || spotlight(c); });
}

bool ChunkCheck::spotlight(const Chunk& spot)
{
    return holds(spot, spot.payload(), 20) &&
           children(spot, spot.payload() + 20, [this](const Chunk& c) {
               // lib3ds writes this chunk with a fixed size whatever the name's
               // length, and reads the name on past it: only the file bounds it.
               std::size_t after = 0;
               return c.id != LIB3DS_DL_SPOT_PROJECTOR ||
                      name(c.payload(), bytes.size(), nameLimit, after);
           });
}

// Collects the point count and the face corners while walking, and compares them only afterwards,
// since the file may hold the two lists in either order. Corners count from 0, so with 8 points a
// highest corner of 7 passes and 8 is refused. The mesh is recorded once it has passed in full.
bool ChunkCheck::triMesh(const Chunk& mesh, const std::string& meshName)
{
    std::uint32_t points = 0;
    FaceList faces;
    MeshChunk found{meshName, {}};
    const bool sound = children(mesh, mesh.payload(), [&](const Chunk& c) {
        std::uint32_t unused = 0;
        switch (c.id) {
        case LIB3DS_POINT_ARRAY:
            return countedArray(c, 12, points);
        case LIB3DS_POINT_FLAG_ARRAY:
            return countedArray(c, 2, unused);
        case LIB3DS_TEX_VERTS:
            return countedArray(c, 8, unused);
        case LIB3DS_FACE_ARRAY: {
            // Noted before the list is checked; if the check fails, found is thrown away with the
            // rest.
            found.faceLists.push_back(c.begin);
            const bool read = faceArray(c, faces);
            // Gathered over all the face lists, because faceArray() starts list afresh for each
            // one.
            found.boxMap = found.boxMap || faces.boxMap;
            return read;
        }
        default:
            return true;
        }
    });
    if (!sound)
        return false;
    // lib3ds computes every face's normal from its corners once the mesh
    // is read, with the last point and face lists the mesh chunk held.
    if (faces.faces > 0 && faces.highestCorner >= points)
        return refuseAt(QT_TRANSLATE_NOOP("ModelReason",
                                          "the mesh \"%2\" at byte %1 has a face naming point %3 "
                                          "of its %4 points"),
                        mesh.begin,
                        {meshName, withThousands(faces.highestCorner), withThousands(points)});
    // Two meshes may share a name. The larger count is kept, so the face total cannot come out too
    // low whichever of them a node draws.
    std::uint32_t& known = meshFaces[meshName];
    known = std::max(known, faces.faces);
    meshChunks.push_back(std::move(found));
    return true;
}

// Checks the face records and the sub-chunks behind them, and leaves the face count and highest
// corner in list for triMesh(), which alone knows the number of points.
bool ChunkCheck::faceArray(const Chunk& array, FaceList& list)
{
    if (!holds(array, array.payload(), 2))
        return false;
    // The count has 16 bits, so the faces take at most 65,535 * 8 = 524,280 bytes and the product
    // below cannot overflow.
    const std::uint32_t faces = word(array.payload());
    const std::size_t first = array.payload() + 2;
    const std::size_t faceSize = 8; // three corners and a flag word
    if (!fits(first, faces * faceSize, array.end))
        return refuseAt(
            QT_TRANSLATE_NOOP("ModelReason",
                              "a face list at byte %1 counts more faces than its chunk holds"),
            array.begin);
    // Replaces what an earlier face list of the same mesh left, so the last list is the one
    // judged.
    list = FaceList{faces, 0};
    // Reads the words at 0, 2 and 4 of each record and passes over the flags at 6.
    for (std::size_t face = 0; face < faces; ++face)
        for (std::size_t corner = 0; corner < 3; ++corner)
            list.highestCorner = std::max<std::uint32_t>(
                list.highestCorner, word(first + face * faceSize + 2 * corner));
    if (faces == 0)
        return true; // lib3ds skips the sub-chunks of an empty list
    // With the payload at byte 100 and 12 faces, the records fill bytes 102 to 197 and the
    // sub-chunks start at 198.
    return children(array, first + faces * faceSize, [&](const Chunk& c) {
        switch (c.id) {
        case LIB3DS_SMOOTH_GROUP:
            // One dword for each face: 12 faces need 48 bytes. A longer chunk is accepted.
            if (!fits(c.payload(), std::size_t{4} * faces, c.end))
                return refuseAt(QT_TRANSLATE_NOOP("ModelReason", "the smoothing groups at byte %1 are fewer "
                                                                 "than the mesh's faces"),
                                c.begin);
            return true;
        case LIB3DS_MSH_MAT_GROUP:
            return materialGroup(c, faces);
        case LIB3DS_MSH_BOXMAP: {
            list.boxMap = true;
            // Six names follow one another. pos goes in as the start and comes back as the byte
            // after the zero, which is where the next name begins.
            std::size_t pos = c.payload();
            for (int side = 0; side < 6; ++side)
                if (!name(pos, c.end, nameLimit, pos))
                    return false;
            return true;
        }
        default:
            return true;
        }
    });
}

// Holds a material name, a count and that many face numbers. The name comes first, as the count
// sits right behind it. Face numbers start at 0, so of 12 faces 11 is the last allowed; naming one
// twice does no harm to the check.
bool ChunkCheck::materialGroup(const Chunk& group, std::uint32_t faces)
{
    std::size_t nameEnd = 0;
    if (!name(group.payload(), group.end, nameLimit, nameEnd) || !holds(group, nameEnd, 2))
        return false;
    const std::size_t count = word(nameEnd);
    const std::size_t first = nameEnd + 2;
    if (!fits(first, 2 * count, group.end))
        return refuseAt(
            QT_TRANSLATE_NOOP("ModelReason",
                              "a material group at byte %1 counts more faces than its chunk holds"),
            group.begin);
    for (std::size_t i = 0; i < count; ++i)
        if (word(first + 2 * i) >= faces) // lib3ds writes the name into the face it names
            return refuseAt(QT_TRANSLATE_NOOP("ModelReason", "a material group at byte %1 names "
                                                             "face %2 of the mesh's %3 faces"),
                            group.begin, {withThousands(word(first + 2 * i)), withThousands(faces)});
    return true;
}

bool ChunkCheck::keyframer(const Chunk& kfdata)
{
    // lib3ds numbers the nodes of each keyframer section from 0, in 16 bits.
    std::uint16_t nextId = 0;
    return children(kfdata, kfdata.payload(), [&](const Chunk& c) {
        switch (c.id) {
        // A word, then a name with a shorter limit than elsewhere, then four bytes whose place
        // depends on where the name ends.
        case LIB3DS_KFHDR: {
            std::size_t nameEnd = 0;
            return holds(c, c.payload(), 2) &&
                   name(c.payload() + 2, c.end, keyframerNameLimit, nameEnd) &&
                   holds(c, nameEnd, 4); // then the frame count
        }
        case LIB3DS_VIEWPORT_LAYOUT:
        case LIB3DS_DEFAULT_VIEW:
            return viewport(c);
        default:
            // The number advances for node chunks alone, so a viewport between two nodes leaves no
            // gap. It is a default that a node's own id chunk replaces.
            if (const std::optional<NodeKind> kind = nodeKindOf(c.id))
                return node(c, *kind, nextId++);
            return true;
        }
    });
}

// Sorts node chunks by the tracks they can have, which is why both light tags give one kind. No
// value means the chunk is not a node.
std::optional<ChunkCheck::NodeKind> ChunkCheck::nodeKindOf(std::uint16_t tag)
{
    switch (tag) {
    case LIB3DS_AMBIENT_NODE_TAG:
        return NodeKind::ambient;
    case LIB3DS_OBJECT_NODE_TAG:
        return NodeKind::object;
    case LIB3DS_CAMERA_NODE_TAG:
        return NodeKind::camera;
    case LIB3DS_TARGET_NODE_TAG:
        return NodeKind::target;
    case LIB3DS_LIGHT_NODE_TAG:
    case LIB3DS_SPOTLIGHT_NODE_TAG:
        return NodeKind::light;
    case LIB3DS_L_TARGET_NODE_TAG:
        return NodeKind::spot;
    default:
        return std::nullopt;
    }
}

// Reads one node into a record and adds it to the list for the checks over the whole hierarchy.
// The limit is tested before anything is read, so the list cannot grow past maxNodes.
bool ChunkCheck::node(const Chunk& tag, NodeKind kind, std::uint16_t defaultId)
{
    if (nodes.size() >= maxNodes)
        return refuseAt(QT_TRANSLATE_NOOP("ModelReason", "the keyframer node at byte %1 is one "
                                                         "more than the %2 nodes read"),
                        tag.begin, {withThousands(maxNodes)});
    // A node read without a header keeps the parent id lib3ds zeroes it with.
    NodeRecord record{defaultId, 0, kind, {}, {}};
    if (!children(tag, tag.payload(), [&](const Chunk& c) { return nodeChild(c, kind, record); }))
        return false;
    // Done after all the children, because several chunks of one track add up: a span that looks
    // empty in the first may be widened by the second.
    for (const auto& [id, keys] : record.tracks)
        if (keys.interpolated && !keyFramesPlayable(keys))
            return false;
    // The later checks need the id, parent, kind and name, so the key records are not carried
    // along for every node.
    record.tracks.clear();
    nodes.push_back(std::move(record));
    return true;
}

bool ChunkCheck::nodeChild(const Chunk& chunk, NodeKind kind, NodeRecord& node)
{
    std::size_t nameEnd = 0;
    switch (chunk.id) {
    case LIB3DS_NODE_ID:
        if (!holds(chunk, chunk.payload(), 2))
            return false;
        // Takes the place of the running number given by keyframer(). Should the chunk come twice,
        // the later one counts.
        node.id = word(chunk.payload());
        return true;
    case LIB3DS_NODE_HDR:
        // The name, two flag words, the parent id.
        if (!name(chunk.payload(), chunk.end, nameLimit, nameEnd) || !holds(chunk, nameEnd, 6))
            return false;
        node.name = text(chunk.payload(), nameEnd);
        // Behind the name come two flag words and then the parent: with the name's end at 204, the
        // parent is read at 208.
        node.parent = word(nameEnd + 4);
        return true;
    case LIB3DS_INSTANCE_NAME:
        return kind != NodeKind::object || name(chunk.payload(), chunk.end, nameLimit, nameEnd);
    default:
        // The entry is found by the chunk's id, so a second chunk of the same track continues the
        // first one's record.
        if (const std::optional<KeyValue> value = trackValueOf(chunk.id, kind))
            return track(chunk, *value, node.tracks[chunk.id]);
        return true; // lib3ds skips tracks a node of this kind does not have
    }
}

// Says what each key of a track holds, which decides its size in track(). No value means the
// node's kind does not have this track: a hide track under a camera, for one, is passed over
// unread.
std::optional<ChunkCheck::KeyValue> ChunkCheck::trackValueOf(std::uint16_t chunk, NodeKind kind)
{
    const bool object = kind == NodeKind::object;
    const bool camera = kind == NodeKind::camera;
    const bool light = kind == NodeKind::light;
    switch (chunk) {
    case LIB3DS_POS_TRACK_TAG:
        return kind != NodeKind::ambient ? std::optional(KeyValue::lin3) : std::nullopt;
    case LIB3DS_COL_TRACK_TAG:
        return kind == NodeKind::ambient || light ? std::optional(KeyValue::lin3) : std::nullopt;
    case LIB3DS_SCL_TRACK_TAG:
        return object ? std::optional(KeyValue::lin3) : std::nullopt;
    case LIB3DS_ROT_TRACK_TAG:
        return object ? std::optional(KeyValue::quat) : std::nullopt;
    case LIB3DS_HIDE_TRACK_TAG:
        return object ? std::optional(KeyValue::flag) : std::nullopt;
    case LIB3DS_MORPH_TRACK_TAG:
        return object ? std::optional(KeyValue::morph) : std::nullopt;
    case LIB3DS_FOV_TRACK_TAG:
        return camera ? std::optional(KeyValue::lin1) : std::nullopt;
    case LIB3DS_ROLL_TRACK_TAG:
        return camera || light ? std::optional(KeyValue::lin1) : std::nullopt;
    case LIB3DS_HOT_TRACK_TAG:
    case LIB3DS_FALL_TRACK_TAG:
        return light ? std::optional(KeyValue::lin1) : std::nullopt;
    default:
        return std::nullopt;
    }
}

// Steps through the keys one by one, since their size varies with their flags, and adds their
// count and range of frames to merged. The 14 bytes of header are 2 + 4 + 4 + 4, which puts the
// key count at offset 10.
bool ChunkCheck::track(const Chunk& track, KeyValue value, TrackKeys& merged)
{
    // Flags word, two unused dwords, then the signed key count.
    const std::size_t header = track.payload();
    if (!holds(track, header, 14))
        return false;
    const bool repeats = (word(header) & LIB3DS_REPEAT) != 0;
    // Read as signed: 0xffffffff is -1 and is refused as such, not taken for four thousand million
    // keys.
    const auto keys = static_cast<std::int32_t>(dword(header + 10));
    if (keys < 0 || keys > maxKeys)
        return refuseAt(QT_TRANSLATE_NOOP("ModelReason",
                                          "a track at byte %1 declares %2 keys; at most %3 are read"),
                        track.begin, {std::to_string(keys), withThousands(maxKeys)});
    std::size_t pos = header + 14;
    std::int32_t first = 0;
    std::int32_t last = 0;
    for (std::int32_t key = 0; key < keys; ++key) {
        if (!fits(pos, 6, track.end)) // frame and spline flags
            return refuseAt(QT_TRANSLATE_NOOP("ModelReason", "the keys of the track at byte %1 run "
                                                             "past the end of its chunk"),
                            track.begin);
        const auto frame = static_cast<std::int32_t>(dword(pos));
        // Frames further out would lose their exactness in the float lib3ds
        // evaluates at, and their differences would overflow its integers.
        if (frame > maxRepeatFrame || frame < -maxRepeatFrame)
            return refuseAt(QT_TRANSLATE_NOOP("ModelReason", "a track at byte %1 has a key at "
                                                             "frame %2, beyond frame ±%3"),
                            track.begin, {std::to_string(frame), withThousands(maxRepeatFrame)});
        // The first key sets both ends of the range. Minimum and maximum are kept because nothing
        // makes the keys come in order of frame.
        first = key == 0 ? frame : std::min(first, frame);
        last = key == 0 ? frame : std::max(last, frame);
        // The fixed six bytes and a float for each spline flag: with tension and bias set, 6 + 4 *
        // 2 = 14 bytes before the value.
        pos += 6 + 4 * static_cast<std::size_t>(std::popcount(word(pos + 4) & splineFlags));
        if (value == KeyValue::morph) {
            if (!name(pos, track.end, morphNameLimit, pos))
                return false;
            continue;
        }
        // A hide key has no value, so its size is 0. The test below still counts for it, as the
        // floats just stepped over may have taken pos past the end of the chunk.
        const std::size_t size = value == KeyValue::lin1   ? 4
                                 : value == KeyValue::lin3 ? 12
                                 : value == KeyValue::quat ? 16
                                                           : 0;
        if (!fits(pos, size, track.end))
            return refuseAt(QT_TRANSLATE_NOOP("ModelReason", "the keys of the track at byte %1 run "
                                                             "past the end of its chunk"),
                            track.begin);
        pos += size;
    }
    // A chunk without keys has no frames, and its zeros must not stretch the range. Chunks
    // covering frames 0 to 10 and 5 to 30 merge to 0 to 30.
    if (keys > 0) {
        merged.first = merged.keys == 0 ? first : std::min(merged.first, first);
        merged.last = merged.keys == 0 ? last : std::max(merged.last, last);
    }
    // Added after the range is merged, because a count of 0 is what marks the range as not yet
    // set.
    merged.keys += keys;
    // The flag of the latest chunk replaces that of the ones before it.
    merged.repeats = repeats;
    merged.interpolated =
        value == KeyValue::lin1 || value == KeyValue::lin3 || value == KeyValue::quat;
    merged.lastChunk = track.begin;
    // lib3ds inserts every key in order into one list: the keys of all the
    // node's chunks of this track count together.
    if (merged.keys > maxKeys)
        return refuseAt(QT_TRANSLATE_NOOP("ModelReason",
                                          "a track at byte %1 brings its node's keys of that kind "
                                          "to %2; at most %3 are read"),
                        track.begin, {withThousands(merged.keys), withThousands(maxKeys)});
    return true;
}

// Past its last key a repeating track is evaluated at the frame wrapped
// into the span from its first key to its last, and lib3ds then looks for
// the two keys around the result without checking that it found them: with
// no span (every key at one frame) it finds none.
bool ChunkCheck::keyFramesPlayable(const TrackKeys& track)
{
    // Two repeating keys at frame 10 are refused; keys at 0 and 10 pass, and so does a single key.
    if (!track.repeats || track.keys < 2 || track.first != track.last)
        return true;
    return refuseAt(QT_TRANSLATE_NOOP("ModelReason", "a repeating track at byte %1 has all its "
                                                     "keys at frame %2, so it spans no frames"),
                    track.lastChunk, {std::to_string(track.first)});
}

// Follows parent links upwards from each node, depth first, and refuses the file when the way
// comes back to a node still on it. If node 1 names 2 as parent and node 2 names 1, the path 1, 2
// meets 1 again.
bool ChunkCheck::hierarchyIsAcyclic()
{
    // lib3ds links a node under the first node it finds with the parent id
    // and re-links earlier nodes naming the new one; a loop of ids makes it
    // recurse without end. Every node with the id counts as a parent here.
    std::unordered_map<std::uint16_t, std::vector<std::size_t>> withId;
    for (std::size_t i = 0; i < nodes.size(); ++i)
        withId[nodes[i].id].push_back(i);
    const std::vector<std::size_t> none;
    const auto parentsOf = [&](std::size_t n) -> const std::vector<std::size_t>& {
        if (nodes[n].parent == LIB3DS_NO_PARENT)
            return none;
        const auto found = withId.find(nodes[n].parent);
        // A parent id that no node carries leads nowhere, so such a node ends the path just as one
        // without a parent does.
        return found == withId.end() ? none : found->second;
    };

    // onPath marks the nodes between the start and the current one, and meeting one of them again
    // is a loop. done marks nodes whose ancestors have all been followed, so reaching one by
    // another way is no loop and needs no second walk.
    enum class Mark { fresh, onPath, done };
    std::vector<Mark> marks(nodes.size(), Mark::fresh);
    for (std::size_t start = 0; start < nodes.size(); ++start) {
        if (marks[start] != Mark::fresh)
            continue;
        // An explicit stack in place of recursion, so that a long chain of parents cannot use up
        // the call stack. Beside each node stands the index of the parent to try next.
        std::vector<std::pair<std::size_t, std::size_t>> path{{start, 0}}; // node, next parent
        marks[start] = Mark::onPath;
        while (!path.empty()) {
            const std::size_t n = path.back().first;
            const std::vector<std::size_t>& parents = parentsOf(n);
            if (path.back().second == parents.size()) {
                marks[n] = Mark::done;
                path.pop_back();
                continue;
            }
            // The index moves on before the parent is pushed, as the push may reallocate path and
            // leave a reference into it dangling.
            const std::size_t parent = parents[path.back().second++];
            if (marks[parent] == Mark::onPath)
                return refuse(QT_TRANSLATE_NOOP("ModelReason",
                                                "its keyframer's nodes are their own parents: "
                                                "node %1 descends from itself"),
                              {std::to_string(nodes[parent].id)});
            // A parent already done is passed over, which keeps the work bounded when many nodes
            // share their ancestors.
            if (marks[parent] == Mark::fresh) {
                marks[parent] = Mark::onPath;
                path.emplace_back(parent, 0);
            }
        }
    }
    return true;
}

// Adds up faces by node, not by mesh, since a mesh is drawn once for each node naming it: 100
// nodes on a mesh of 60,000 faces make 6,000,000. Nodes that name no known mesh add nothing.
bool ChunkCheck::drawnFacesWithinBound()
{
    std::uint64_t total = 0;
    for (const NodeRecord& node : nodes) {
        if (node.kind != NodeKind::object || node.name == "$$$DUMMY")
            continue;
        const auto mesh = meshFaces.find(node.name);
        if (mesh != meshFaces.end())
            total += mesh->second;
    }
    if (total > maxDrawnFaces)
        return refuse(QT_TRANSLATE_NOOP("ModelReason",
                                        "its nodes draw %1 faces, more than the %2 the viewer "
                                        "draws"),
                      {withThousands(total), withThousands(maxDrawnFaces)});
    return true;
}

// Visits the chunks between from and the parent's end in order, stopping at the first one the
// visitor refuses. When visit runs, the child's header and end are known to lie within the parent,
// so a visitor need only check what is inside the child. An empty range is accepted.
template <typename Visit>
bool ChunkCheck::children(const Chunk& parent, std::size_t from, Visit visit)
{
    if (from > parent.end)
        return refuseAt(
            QT_TRANSLATE_NOOP("ModelReason", "the chunk at byte %1 is too short for its own fields"),
            parent.begin);
    std::size_t count = 0;
    for (std::size_t pos = from; pos < parent.end;) {
        // One to five bytes left over are refused here, as no header fits into them.
        if (!fits(pos, headerSize, parent.end))
            return refuseAt(QT_TRANSLATE_NOOP("ModelReason", "a chunk header at byte %1 runs past the "
                                                             "end of the chunk that holds it"),
                            pos);
        if (++count > maxChildren)
            return refuseAt(
                QT_TRANSLATE_NOOP("ModelReason", "the chunk at byte %1 holds more than %2 chunks"),
                parent.begin, {withThousands(maxChildren)});
        const Chunk child{word(pos), pos, pos + dword(pos + 2)};
        // Tested before the length, so whatever length a null chunk declares does not matter.
        if (child.id == LIB3DS_NULL_CHUNK)
            return true; // lib3ds stops reading the parent here
        // This also ensures progress: a chunk of length 0 would leave pos where it is.
        if (child.end - pos < headerSize)
            return refuseAt(
                QT_TRANSLATE_NOOP("ModelReason", "a chunk at byte %1 is shorter than its own header"),
                pos);
        if (child.end > parent.end)
            return refuseAt(QT_TRANSLATE_NOOP("ModelReason", "a chunk at byte %1 runs past the end of "
                                                             "the chunk that holds it"),
                            pos);
        if (!visit(child))
            return false;
        pos = child.end;
    }
    return true;
}

// Checks that the chunks one level down fit, without looking at what they hold.
bool ChunkCheck::leavesOnly(const Chunk& parent, std::size_t from)
{
    return children(parent, from, [](const Chunk&) { return true; });
}

// For a 16-bit count followed by that many items of one size: 8 points of 12 bytes need 2 + 96
// bytes of payload. count is already set when the items turn out not to fit, so it is of use only
// after true.
bool ChunkCheck::countedArray(const Chunk& array, std::size_t itemSize, std::uint32_t& count)
{
    if (!holds(array, array.payload(), 2))
        return false;
    count = word(array.payload());
    if (!fits(array.payload() + 2, itemSize * count, array.end))
        return refuseAt(
            QT_TRANSLATE_NOOP("ModelReason", "an array at byte %1 counts more items than its chunk "
                                             "holds"),
            array.begin);
    return true;
}

// Must come before reads of fixed fields at pos. A count of 0 still tests that pos itself is not
// past the chunk.
bool ChunkCheck::holds(const Chunk& chunk, std::size_t pos, std::size_t count)
{
    if (fits(pos, count, chunk.end))
        return true;
    return refuseAt(
        QT_TRANSLATE_NOOP("ModelReason", "the chunk at byte %1 is too short for its own fields"),
        chunk.begin);
}

// On success after is the byte behind the closing zero. 0 can stand for failure, because a name
// lies behind at least one chunk header.
bool ChunkCheck::name(std::size_t pos, std::size_t end, std::size_t limit, std::size_t& after)
{
    after = stringEnd(pos, end, limit);
    if (after != 0)
        return true;
    return refuseAt(QT_TRANSLATE_NOOP("ModelReason", "a name at byte %1 does not end within %2 "
                                                     "characters or its chunk"),
                    pos, {std::to_string(limit - 1)});
}

std::size_t ChunkCheck::stringEnd(std::size_t pos, std::size_t end, std::size_t limit) const
{
    return nameEndAt(bytes, pos, end, limit);
}

// stringEnd must come from a name() that succeeded. The 1 leaves out the closing zero: from 100 to
// 104 gives three characters.
std::string ChunkCheck::text(std::size_t pos, std::size_t stringEnd) const
{
    return std::string(reinterpret_cast<const char*>(bytes.data()) + pos, stringEnd - 1 - pos);
}

// Compares by subtraction, because pos + count could wrap round for a huge count and seem to fit.
// The first test keeps end - pos from going below zero. For pos 90 and end 100, a count of 10 fits
// and 11 does not.
bool ChunkCheck::fits(std::size_t pos, std::size_t count, std::size_t end)
{
    return pos <= end && count <= end - pos;
}

// The bounds are the caller's to check beforehand, with fits() or holds(); the same goes for
// dword().
std::uint16_t ChunkCheck::word(std::size_t pos) const
{
    return wordAt(bytes, pos);
}

std::uint32_t ChunkCheck::dword(std::size_t pos) const
{
    return dwordAt(bytes, pos);
}
