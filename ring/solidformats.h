#pragma once

#include "ringsolid.h"

#include <string>
#include <string_view>

// The file formats a solid is written in. Coordinates are written as they
// are, which other programs take as millimetres.
enum class SolidFormat {
    binaryStl,
    asciiStl,
    obj,       // with texture coordinates and the sides' normals
    binaryPly, // little-endian, positions and faces
};

// The whole file's bytes. title names the solid where the format has room
// for a name or a comment.
std::string encodeSolid(const RingSolid& solid, SolidFormat format, std::string_view title);
