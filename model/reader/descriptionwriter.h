/*
 * Appends values to one growing buffer, untagged and unpadded, so they must be read back in the
 * order written.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Little-endian bytes of a scene description, as SceneDescription reads
// them back.
class DescriptionWriter
{
public:
    void u8(std::uint8_t value) { bytes.push_back(value); }
    void u32(std::uint32_t value)
    {
        // Shifting gives the lowest byte first whatever the host's own order: 0x01020304 is
        // appended as 04 03 02 01.
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(static_cast<std::uint8_t>(value >> shift));
    }
    void i32(std::int32_t value) { u32(static_cast<std::uint32_t>(value)); }
    void f32(float value);
    void count(std::size_t value) { u32(static_cast<std::uint32_t>(value)); }
    void text(const std::string& value)
    {
        // The length goes first and no terminator follows, so empty text is four zero bytes.
        count(value.size());
        for (char c : value)
            u8(static_cast<std::uint8_t>(c));
    }
    void blob(const std::uint8_t* data, std::size_t size)
    {
        count(size);
        bytes.reserve(bytes.size() + size);
        for (std::size_t i = 0; i < size; ++i)
            u8(data[i]);
    }

    std::vector<std::uint8_t> bytes;
};
