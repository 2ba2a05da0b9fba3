#pragma once

#include "modelimage.h"

#include <cstddef>
#include <string>
#include <vector>

class QImage;

// Reads a model's map as the ring's texture is read, in any format Qt's
// image plugins tell from the content and with the same bounds; an image
// that would take more than maxBytes is not decoded. The reader every
// model the viewer loads is given.
ModelImage readModelImage(const std::string& path, std::size_t maxBytes);
// As readModelImage, from an image file's bytes held inside a model file.
ModelImage decodeModelImage(const std::vector<std::uint8_t>& bytes, std::size_t maxBytes);
// image in GL's layout, or null, overBudget, when it takes more than
// maxBytes. Throws std::bad_alloc when the copy cannot be made.
ModelImage modelImageOf(const QImage& image, std::size_t maxBytes);
