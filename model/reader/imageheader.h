#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

// The size an image file's pixels take decoded, at four bytes a pixel, as
// its header says (PNG, JPEG, GIF, BMP); none for a format not known here
// or a header cut short.
std::optional<std::size_t> decodedImageBytes(const std::uint8_t* bytes, std::size_t size);
