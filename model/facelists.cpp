/*
 * Fills a mesh's face list straight from the file's bytes. The face records come first and set the
 * face count; the chunks after them refer to faces by number, and the normals are worked out last
 * from corners already checked. Each chunk is read through a ChunkBytes cursor bounded by that
 * chunk's own end, and one failed check drops the whole list.
 */
#include "facelists.h"

#include "filewords.h"

#include <lib3ds/chunk.h>
#include <lib3ds/mesh.h>
#include <lib3ds/vector.h>

#include <cstring>

namespace
{

constexpr std::size_t headerSize = 6;
constexpr std::size_t nameLimit = 64; // lib3ds's name buffers, zero included

// The bytes of one chunk, read little-endian from the front; a reader asks
// holds before it reads, so that nothing is read past the chunk's end.
class ChunkBytes
{
public:
    ChunkBytes(std::span<const std::uint8_t> file, std::size_t begin, std::size_t end)
        : file(file), end(end), pos(begin)
    {
    }
    // Subtracts rather than adds, so a huge count cannot wrap round; pos is compared first because
    // end - pos is unsigned. With end 100 and pos 98, two bytes are held and three are not.
    bool holds(std::size_t bytes) const { return pos <= end && bytes <= end - pos; }
    std::uint16_t word()
    {
        pos += 2;
        return wordAt(file, pos - 2);
    }
    std::uint32_t dword()
    {
        pos += 4;
        return dwordAt(file, pos - 4);
    }
    // A zero-terminated name that fits lib3ds's buffer; false when it does not.
    bool name(char (&into)[nameLimit])
    {
        const std::size_t after = nameEndAt(file, pos, end, nameLimit);
        if (after == 0)
            return false;
        // after - pos counts the zero too, so at most 64 bytes land in the buffer.
        std::memcpy(into, &file[pos], after - pos);
        pos = after;
        return true;
    }
    std::size_t position() const { return pos; }

private:
    std::span<const std::uint8_t> file;
    std::size_t end;
    std::size_t pos;
};

// The chunk at begin, when its header and body lie within end.
bool chunkAt(std::span<const std::uint8_t> file, std::size_t begin, std::size_t end,
             std::uint16_t& id, std::size_t& chunkEnd)
{
    ChunkBytes header(file, begin, end);
    if (!header.holds(headerSize))
        return false;
    id = header.word();
    const std::uint32_t size = header.dword();
    // A chunk's size includes its own 6-byte header, so a smaller one is refused, and stepping
    // from chunk to chunk moves forward. From 10 with end 30, size 20 fits and 21 does not.
    if (size < headerSize || size > end - begin)
        return false;
    chunkEnd = begin + size;
    return true;
}

bool readSmoothing(Lib3dsMesh& mesh, ChunkBytes group)
{
    if (!group.holds(std::size_t{4} * mesh.faces))
        return false;
    for (Lib3dsDword f = 0; f < mesh.faces; ++f)
        mesh.faceL[f].smoothing = group.dword();
    return true;
}

bool readMaterialGroup(Lib3dsMesh& mesh, ChunkBytes group)
{
    // Zeroed because all 64 bytes are copied into each face, not just the name.
    char material[nameLimit] = {};
    if (!group.name(material) || !group.holds(2))
        return false;
    const std::uint16_t count = group.word();
    if (!group.holds(std::size_t{2} * count))
        return false;
    // A face named by two groups keeps the material of the later one.
    for (std::uint16_t i = 0; i < count; ++i) {
        const std::uint16_t face = group.word();
        if (face >= mesh.faces)
            return false;
        std::memcpy(mesh.faceL[face].material, material, sizeof material);
    }
    return true;
}

bool readFaces(Lib3dsMesh& mesh, std::span<const std::uint8_t> file, std::size_t header)
{
    std::uint16_t id = 0;
    std::size_t end = 0;
    if (!chunkAt(file, header, file.size(), id, end) || id != LIB3DS_FACE_ARRAY)
        return false;
    ChunkBytes list(file, header + headerSize, end);
    if (!list.holds(2))
        return false;
    const std::uint16_t faces = list.word();
    // Eight bytes a face, three corners and the flags: 12 faces need 96. They are checked before
    // the list is allocated.
    if (faces == 0 || !list.holds(std::size_t{8} * faces) ||
        !lib3ds_mesh_new_face_list(&mesh, faces))
        return false;
    for (Lib3dsDword f = 0; f < faces; ++f) {
        Lib3dsFace& face = mesh.faceL[f];
        // Faces that no group names keep an empty material and smoothing 0.
        std::memset(&face, 0, sizeof face);
        for (Lib3dsWord& corner : face.points) {
            corner = list.word();
            if (corner >= mesh.points)
                return false;
        }
        face.flags = list.word();
    }
    for (std::size_t at = list.position(); at < end;) {
        // lib3ds stops reading the list's chunks at a null one, whatever
        // follows it.
        if (end - at >= headerSize && wordAt(file, at) == LIB3DS_NULL_CHUNK)
            break;
        std::size_t groupEnd = 0;
        // One to five stray bytes at the end cannot hold a header and so refuse the list; chunks
        // of other kinds are stepped over.
        if (!chunkAt(file, at, end, id, groupEnd))
            return false;
        const ChunkBytes group(file, at + headerSize, groupEnd);
        if (id == LIB3DS_SMOOTH_GROUP && !readSmoothing(mesh, group))
            return false;
        if (id == LIB3DS_MSH_MAT_GROUP && !readMaterialGroup(mesh, group))
            return false;
        at = groupEnd;
    }
    for (Lib3dsDword f = 0; f < faces; ++f) {
        Lib3dsFace& face = mesh.faceL[f];
        lib3ds_vector_normal(face.normal, mesh.pointL[face.points[0]].pos,
                             mesh.pointL[face.points[1]].pos, mesh.pointL[face.points[2]].pos);
    }
    return true;
}

} // namespace

bool readFaceList(Lib3dsMesh& mesh, std::span<const std::uint8_t> file, std::size_t header)
{
    // A failure may leave the list allocated and half filled, so it is freed here for every way
    // out of readFaces.
    const bool read = readFaces(mesh, file, header);
    if (!read)
        lib3ds_mesh_free_face_list(&mesh);
    return read;
}
