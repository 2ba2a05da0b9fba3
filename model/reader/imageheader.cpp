/*
 * Works out how much memory an image takes once decoded by reading its width and height from the
 * header, without decoding pixels. decodedImageBytes tells the format by its first bytes and
 * checks the size before it reads a field; pixelBytes turns the two sides into bytes.
 */
#include "imageheader.h"

#include <cstdint>
#include <cstring>

namespace
{

std::uint32_t bigEndian32(const std::uint8_t* at)
{
    return std::uint32_t(at[0]) << 24 | std::uint32_t(at[1]) << 16 | std::uint32_t(at[2]) << 8 |
           at[3];
}

std::uint32_t littleEndian16(const std::uint8_t* at)
{
    return std::uint32_t(at[0]) | std::uint32_t(at[1]) << 8;
}

std::optional<std::size_t> pixelBytes(std::uint64_t width, std::uint64_t height)
{
    // Each side is below 2^32, so their product cannot wrap round.
    const std::uint64_t pixels = width * height;
    // A result too large for size_t becomes SIZE_MAX, so it still compares as huge instead of
    // wrapping to a small number; 1920 by 1080 gives 8294400.
    return pixels > SIZE_MAX / 4 ? SIZE_MAX : static_cast<std::size_t>(pixels * 4);
}

// The frame header of a JPEG stream: its markers are walked, each segment
// stepped over by its length, to the first start of frame.
std::optional<std::size_t> jpegBytes(const std::uint8_t* bytes, std::size_t size)
{
    // Starts past the two-byte start marker the caller has checked.
    std::size_t at = 2;
    while (at + 4 <= size) {
        if (bytes[at] != 0xff)
            return std::nullopt;
        const std::uint8_t marker = bytes[at + 1];
        // A marker may be preceded by extra 0xff bytes, skipped one at a time.
        if (marker == 0xff) {
            ++at;
            continue;
        }
        const std::size_t length = std::size_t(bytes[at + 2]) << 8 | bytes[at + 3];
        // The three codes left out lie in the same range but do not start a frame.
        const bool frame =
            marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
        if (frame) {
            if (at + 9 > size)
                return std::nullopt;
            const std::uint32_t height = std::uint32_t(bytes[at + 5]) << 8 | bytes[at + 6];
            const std::uint32_t width = std::uint32_t(bytes[at + 7]) << 8 | bytes[at + 8];
            return pixelBytes(width, height);
        }
        if (length < 2)
            return std::nullopt;
        // The length counts its own two bytes but not the marker's: a segment at 2 with length 16
        // puts the next marker at 20.
        at += 2 + length;
    }
    return std::nullopt;
}

} // namespace

std::optional<std::size_t> decodedImageBytes(const std::uint8_t* bytes, std::size_t size)
{
    static const std::uint8_t png[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (size >= 24 && std::memcmp(bytes, png, sizeof png) == 0 &&
        std::memcmp(bytes + 12, "IHDR", 4) == 0)
        return pixelBytes(bigEndian32(bytes + 16), bigEndian32(bytes + 20));
    if (size >= 4 && bytes[0] == 0xff && bytes[1] == 0xd8 && bytes[2] == 0xff)
        return jpegBytes(bytes, size);
    if (size >= 10 &&
        (std::memcmp(bytes, "GIF87a", 6) == 0 || std::memcmp(bytes, "GIF89a", 6) == 0))
        return pixelBytes(littleEndian16(bytes + 6), littleEndian16(bytes + 8));
    if (size >= 26 && bytes[0] == 'B' && bytes[1] == 'M') {
        std::int32_t width = 0, height = 0;
        std::memcpy(&width, bytes + 18, 4);
        std::memcpy(&height, bytes + 22, 4);
        // A negative BMP height means rows stored from the top, so the magnitude counts. Widening
        // comes before negation because the lowest 32-bit value has no positive counterpart in 32
        // bits.
        return pixelBytes(std::uint64_t(width < 0 ? -std::int64_t(width) : width),
                          std::uint64_t(height < 0 ? -std::int64_t(height) : height));
    }
    return std::nullopt;
}
