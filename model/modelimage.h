#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// An image as GL takes it: RGBA bytes, bottom row first.
struct ModelImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    bool isNull() const noexcept
    {
        return width <= 0 || height <= 0 ||
               rgba.size() != std::size_t(width) * std::size_t(height) * 4;
    }
};

// Reads the image file at path, scaled down to at most maxSide pixels on a
// side; a null image when it is not one that can be read safely.
using ModelImageReader = std::function<ModelImage(const std::string& path, int maxSide)>;
