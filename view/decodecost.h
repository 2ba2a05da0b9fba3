#pragma once

#include <QByteArray>
#include <QSize>
#include <QtGlobal>

// The most memory one image's decode may take at its peak: the decoder's own
// buffers, the picture it builds and the copy scaled from it. A file whose
// decode would take more is refused before it is decoded.
constexpr qint64 largestImageDecodeBytes = qint64(512) << 20;

// How the decoder of a file builds its picture, as the file's first bytes
// tell.
struct DecodeShape {
    enum Kind {
        // The whole picture first, then a scaled copy: any format not named
        // below, and PNG files Qt cannot scale row by row (grey, palette,
        // 16 bits, interlaced).
        whole,
        // Row by row into the scaled picture: 8-bit PNG in RGB, grey with
        // alpha, or RGBA, not interlaced.
        scaledRows,
        // A JPEG in one scan: libjpeg decodes it at 1/2, 1/4 or 1/8 straight
        // from its blocks.
        jpegOneScan,
        // A progressive JPEG, or one whose colours come in scans of their
        // own: libjpeg keeps every block of the whole picture, at any scale.
        jpegManyScans,
    };
    Kind kind = whole;
    // For jpegManyScans, what libjpeg's store of blocks takes.
    qint64 coefficientBytes = 0;
};

// The shape of the file whose first bytes are head; a JPEG whose head ends
// before its first scan counts as one of many scans.
DecodeShape decodeShape(const QByteArray& head);

// What decoding a picture of declared size at the size fit takes at its
// peak, the decoder giving bitsPerPixel bits a pixel (0: not known, taken as
// the most any gives, 64).
qint64 decodePeakBytes(const DecodeShape& shape, QSize declared, QSize fit, int bitsPerPixel);

// What the fallback decoder (fallbackimagedecoder.h) takes at its peak for a
// picture of declared size read at fit: the picture as it builds it, at
// heldBytesPerPixel, and the RGBA bytes it turns that into; then, when fit
// is smaller, those bytes, the copy that is scaled and the scaled picture.
qint64 fallbackDecodePeakBytes(QSize declared, QSize fit, int heldBytesPerPixel);
