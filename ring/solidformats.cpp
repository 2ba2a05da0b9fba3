/*
 * Encodes a solid into the bytes of a complete file, built in memory as one string. encodeSolid
 * picks the writer for the format, and each writer narrows the solid's doubles through toFloat and
 * hands them to the append helpers, little-endian for the binary formats and as decimal text for
 * the others. Titles pass through oneLine first, since a line break in one would end its header or
 * comment line. The indices in the triangles are used unchecked, so they must lie inside the
 * solid's arrays.
 */
#include "solidformats.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace
{

// The positions as every format stores them, so that all of them give the
// same points.
struct FloatPoint {
    float x, y, z;
};

FloatPoint toFloat(const SolidPoint& p)
{
    return {static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)};
}

// The unit normal of a face's plane from its stored corners, zero for a
// face without area.
FloatPoint facetNormal(const FloatPoint& a, const FloatPoint& b, const FloatPoint& c)
{
    // The corners are widened before subtracting, so the small differences between close corners
    // are not rounded to float again.
    const double ux = double(b.x) - a.x, uy = double(b.y) - a.y, uz = double(b.z) - a.z;
    const double vx = double(c.x) - a.x, vy = double(c.y) - a.y, vz = double(c.z) - a.z;
    const double nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
    const double length = std::sqrt(nx * nx + ny * ny + nz * nz);
    // Guards the division; a thin sliver whose length is not exactly zero still gets a unit
    // normal.
    if (length == 0.0)
        return {0.0f, 0.0f, 0.0f};
    return {static_cast<float>(nx / length), static_cast<float>(ny / length),
            static_cast<float>(nz / length)};
}

// Shifts take the lowest byte first whatever the host's byte order: 0x01020304 is written as 04 03
// 02 01.
void appendLittleEndian(std::string& out, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xffu));
}

void appendFloat(std::string& out, float value)
{
    // The bits are kept, not the value converted: 1.0f is 0x3f800000 and is written as 00 00 80
    // 3f.
    appendLittleEndian(out, std::bit_cast<std::uint32_t>(value));
}

void appendFloats(std::string& out, const FloatPoint& p)
{
    appendFloat(out, p.x);
    appendFloat(out, p.y);
    appendFloat(out, p.z);
}

// Shortest text that reads back as the same float, whatever the locale.
void appendNumber(std::string& out, float value)
{
    // The shortest form of a float fits well within 32 characters, so the result's error code
    // needs no check.
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    out.append(text, result.ptr);
}

void appendNumber(std::string& out, std::uint32_t value)
{
    // The largest value, 4294967295, has ten digits.
    char text[16];
    const auto result = std::to_chars(text, text + sizeof text, value);
    out.append(text, result.ptr);
}

void appendTextPoint(std::string& out, const FloatPoint& p)
{
    appendNumber(out, p.x);
    out += ' ';
    appendNumber(out, p.y);
    out += ' ';
    appendNumber(out, p.z);
}

// One line, with nothing that would end it early.
std::string oneLine(std::string_view text)
{
    std::string line(text);
    for (char& c : line)
        if (c == '\n' || c == '\r')
            c = ' ';
    return line;
}

std::string binaryStl(const RingSolid& solid, std::string_view title)
{
    std::string out;
    // 84 is the 80-byte header and the 4-byte count; 50 is twelve floats of 4 bytes and the 2-byte
    // attribute. Two triangles take 184 bytes.
    out.reserve(84 + 50 * solid.triangles.size());
    // A header that began with "solid" would pass for ASCII STL.
    std::string header = "Binary STL: " + oneLine(title);
    // Pads a short header with zeros and cuts a long one. The prefix takes 12 bytes, so 68 remain
    // for the title.
    header.resize(80, '\0');
    out += header;
    appendLittleEndian(out, static_cast<std::uint32_t>(solid.triangles.size()));
    for (const SolidTriangle& f : solid.triangles) {
        const FloatPoint a = toFloat(solid.positions[f.position[0]]);
        const FloatPoint b = toFloat(solid.positions[f.position[1]]);
        const FloatPoint c = toFloat(solid.positions[f.position[2]]);
        appendFloats(out, facetNormal(a, b, c));
        appendFloats(out, a);
        appendFloats(out, b);
        appendFloats(out, c);
        out.append(2, '\0'); // attribute byte count
    }
    return out;
}

std::string asciiStl(const RingSolid& solid, std::string_view title)
{
    std::string name = oneLine(title);
    // Blanks separate words in this format, so the name is joined into one: "a ring" becomes
    // "a_ring". The same name closes the solid at the end.
    for (char& c : name)
        if (c == ' ' || c == '\t')
            c = '_';
    std::string out = "solid " + name + '\n';
    for (const SolidTriangle& f : solid.triangles) {
        const FloatPoint a = toFloat(solid.positions[f.position[0]]);
        const FloatPoint b = toFloat(solid.positions[f.position[1]]);
        const FloatPoint c = toFloat(solid.positions[f.position[2]]);
        out += "  facet normal ";
        appendTextPoint(out, facetNormal(a, b, c));
        out += "\n    outer loop\n";
        for (const FloatPoint& p : {a, b, c}) {
            out += "      vertex ";
            appendTextPoint(out, p);
            out += '\n';
        }
        out += "    endloop\n  endfacet\n";
    }
    out += "endsolid " + name + '\n';
    return out;
}

std::string obj(const RingSolid& solid, std::string_view title)
{
    std::string out = "# " + oneLine(title) + "\no ring\n";
    for (const SolidPoint& p : solid.positions) {
        out += "v ";
        appendTextPoint(out, toFloat(p));
        out += '\n';
    }
    for (const SolidTexCoord& t : solid.texCoords) {
        out += "vt ";
        appendNumber(out, static_cast<float>(t.s));
        out += ' ';
        appendNumber(out, static_cast<float>(t.t));
        out += '\n';
    }
    for (const SolidPoint& n : solid.normals) {
        out += "vn ";
        appendTextPoint(out, toFloat(n));
        out += '\n';
    }
    // OBJ counts from 1.
    for (const SolidTriangle& f : solid.triangles) {
        out += 'f';
        for (int k = 0; k < 3; ++k) {
            out += ' ';
            // The sum stays a 32-bit unsigned integer and so picks the integer overload. A corner
            // with all three indices 0 is written as 1/1/1.
            appendNumber(out, f.position[k] + 1);
            out += '/';
            appendNumber(out, f.texCoord[k] + 1);
            out += '/';
            appendNumber(out, f.normal[k] + 1);
        }
        out += '\n';
    }
    return out;
}

std::string binaryPly(const RingSolid& solid, std::string_view title)
{
    std::string out = "ply\nformat binary_little_endian 1.0\ncomment " + oneLine(title) +
                      "\nelement vertex " + std::to_string(solid.positions.size()) +
                      "\nproperty float x\nproperty float y\nproperty float z\nelement face " +
                      std::to_string(solid.triangles.size()) +
                      "\nproperty list uchar int vertex_indices\nend_header\n";
    // Reserved once the header's length is known: 12 bytes for a position, and 13 for a face, its
    // corner count in one byte and three 4-byte indices.
    out.reserve(out.size() + 12 * solid.positions.size() + 13 * solid.triangles.size());
    for (const SolidPoint& p : solid.positions)
        appendFloats(out, toFloat(p));
    for (const SolidTriangle& f : solid.triangles) {
        out.push_back(3);
        // The header declares these as signed; the bytes are the same for any index below 2^31.
        for (std::uint32_t index : f.position)
            appendLittleEndian(out, index);
    }
    return out;
}

} // namespace

std::string encodeSolid(const RingSolid& solid, SolidFormat format, std::string_view title)
{
    switch (format) {
    case SolidFormat::binaryStl:
        return binaryStl(solid, title);
    case SolidFormat::asciiStl:
        return asciiStl(solid, title);
    case SolidFormat::obj:
        return obj(solid, title);
    case SolidFormat::binaryPly:
        return binaryPly(solid, title);
    }
    // Reached only by a value that is none of the enumerators. Without a default label, a compiler
    // that checks switches can report an enumerator added without a case.
    return {};
}
