#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

struct Lib3dsMesh;

// Reads the face list chunk whose header is at offset header of file into
// mesh, as lib3ds reads one: corners and flags, the smoothing groups, each
// material group's name into the faces it names, and every face's normal
// from its corners. For a mesh whose points lib3ds has read from a file it
// was shown with this chunk stepped over; the file has passed ChunkCheck.
// False, and no faces, when the chunk does not hold what it declares.
bool readFaceList(Lib3dsMesh& mesh, std::span<const std::uint8_t> file, std::size_t header);
