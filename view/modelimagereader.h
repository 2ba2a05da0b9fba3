#pragma once

#include "modelimage.h"

#include <cstddef>
#include <string>

// Reads a model's map as the ring's texture is read, in any format Qt's
// image plugins tell from the content and with the same bounds; an image
// that would take more than maxBytes is not decoded. The reader every
// model the viewer loads is given.
ModelImage readModelImage(const std::string& path, std::size_t maxBytes);
