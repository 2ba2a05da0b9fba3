#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// An image as GL takes it: RGBA bytes, bottom row first.
struct ModelImage {
    // Why there are no pixels: the file is no image that can be read
    // safely, or it is one larger than the bytes the reader was allowed.
    enum class Status { read, unreadable, overBudget };

    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    Status status = Status::unreadable;

    bool isNull() const noexcept
    {
        return width <= 0 || height <= 0 ||
               rgba.size() != std::size_t(width) * std::size_t(height) * 4;
    }
};

// Reads the image file at path, at most maxBytes of pixels once decoded
// (at four bytes a pixel): an image that would take more is not decoded
// and comes back null with Status::overBudget, one that cannot be read
// null with Status::unreadable. May throw std::bad_alloc.
using ModelImageReader = std::function<ModelImage(const std::string& path, std::size_t maxBytes)>;

// Decodes an image file's bytes held in memory (a map inside a model file)
// as ModelImageReader reads a file.
using ModelImageDecoder =
    std::function<ModelImage(const std::vector<std::uint8_t>& bytes, std::size_t maxBytes)>;
