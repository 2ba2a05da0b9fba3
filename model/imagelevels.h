#pragma once

#include "modelimage.h"

// The next level of image's mipmap chain: half as wide and half as high
// (rounded down, at least 1), each texel the bilinear sample of image at
// the texel's centre, the edges clamped: the filter GL's own mipmap
// generation uses, rounded as Mesa's software renderer rounds it. May throw
// std::bad_alloc.
ModelImage halvedImage(const ModelImage& image);
