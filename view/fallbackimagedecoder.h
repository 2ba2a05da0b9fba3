#pragma once

#include <QImage>
#include <QSize>
#include <QtGlobal>

class QIODevice;

// The decoder behind Qt's image plugins, for the pictures they refuse:
// TGA of every kind (run-length coded, colour-mapped, grey, without the
// TGA 2.0 footer), Photoshop PSD, Radiance HDR and Softimage PIC, told
// apart by their content alone.

// What a picture's header declares to this decoder.
struct FallbackHeader {
    // Invalid when none of its formats reads the device's content.
    QSize size;
    // What the decoder builds the picture in before it is RGBA bytes: a
    // byte a channel, two for 16-bit PSD, four floats for Radiance HDR.
    int heldBytesPerPixel = 4;
};

// The header of the picture at the device's start; the device is put back
// at its start.
FallbackHeader readFallbackHeader(QIODevice& device);

// The picture at the device's start, in RGBA bytes, top row first; null
// when the decoder refuses it (a broken file) or would take more than
// maxBytes at once, which it is stopped at before it takes them.
QImage decodeFallbackImage(QIODevice& device, qint64 maxBytes);
