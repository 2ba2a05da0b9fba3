#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

// The little-endian fields of a 3DS file image, at offsets the caller has
// checked lie inside it.
inline std::uint16_t wordAt(std::span<const std::uint8_t> bytes, std::size_t pos)
{
    return static_cast<std::uint16_t>(bytes[pos] | bytes[pos + 1] << 8);
}

inline std::uint32_t dwordAt(std::span<const std::uint8_t> bytes, std::size_t pos)
{
    return static_cast<std::uint32_t>(wordAt(bytes, pos)) |
           static_cast<std::uint32_t>(wordAt(bytes, pos + 2)) << 16;
}

// Offset just past a zero-terminated string at pos that must end before end
// and within limit bytes, its zero included; 0 when it does not.
inline std::size_t nameEndAt(std::span<const std::uint8_t> bytes, std::size_t pos,
                             std::size_t end, std::size_t limit)
{
    const std::size_t last = std::min(end, bytes.size());
    for (std::size_t i = pos; i < last && i - pos < limit; ++i)
        if (bytes[i] == 0)
            return i + 1;
    return 0;
}
