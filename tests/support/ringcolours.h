#pragma once

#include <QColor>

// Whether a pixel is of the ring's own colours: the view's colour
// (1, 0.4, 0.4), lit, modulating the warm tiles of Texture.png (or nothing)
// leaves red far above green and blue, except in the grout's shadow and the
// brightest highlight. The cyan background is never so, nor a model of grey,
// green or blue colours, nor its edges smoothed against the background.
inline bool isRingColoured(QRgb pixel)
{
    return qRed(pixel) > qGreen(pixel) + 40 && qRed(pixel) > qBlue(pixel) + 40;
}
