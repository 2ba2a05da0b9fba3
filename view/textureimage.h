#pragma once

#include <QIODevice>
#include <QImage>
#include <QSize>
#include <QString>

// How large the ring's texture may be, whatever its file declares.
struct TextureLimits {
    // The longest side GL takes; the view sets it from GL_MAX_TEXTURE_SIZE.
    int maxSide = 4096;
    // The picture as read, at four bytes a pixel: 4096 × 4096 at most. It is
    // copied twice more on its way to GL, which keeps its own copy and the
    // mipmaps (a third more). Reading it may take more for a moment, up to
    // largestImageDecodeBytes (decodecost.h), as the decoder builds the
    // picture at a larger size first.
    qint64 maxBytes = qint64(64) << 20;
    // A file declaring more pixels than this (16384 × 16384) is refused
    // before it is decoded: no texture needs that many, and a small file of
    // one colour can declare billions, which would take seconds to decode
    // even at a reduced size.
    qint64 maxDeclaredPixels = qint64(1) << 28;
};

// The size an image of the given size is read at: its own when it is within
// limits, otherwise the largest of the same aspect that is, at least 1 × 1.
QSize textureSizeWithin(QSize size, const TextureLimits& limits);

// The image in the file at path, in any format Qt tells from the content,
// or, where Qt's plugins refuse it, the fallback decoder does
// (fallbackimagedecoder.h: every TGA, PSD, HDR, PIC), read at
// textureSizeWithin its declared size, scaled while it is decoded where the
// decoder can. Null when path is not a regular file (a pipe, a
// device, a folder: these are not waited on), when it cannot be read, when
// it declares more than limits.maxDeclaredPixels, or when decoding it would
// take more than largestImageDecodeBytes: such a file is refused from its
// header, before it is decoded.
QImage readTextureImage(const QString& path, const TextureLimits& limits);
// As readTextureImage, from an image file's bytes held in memory (a map
// inside a model file), whose format they alone tell.
QImage readTextureImageBytes(const QByteArray& bytes, const TextureLimits& limits);
// As readTextureImage, from an open device; name, the file's, only hints
// at the format of those whose content does not tell (TGA).
QImage readTextureImageFrom(QIODevice& device, const QString& name, const TextureLimits& limits);

// The size readTextureImage would read the file at path at, from what its
// header declares; invalid when the file is refused or its decoder tells
// the size only once it has decoded it.
QSize textureSizeToRead(const QString& path, const TextureLimits& limits);

// From now on the decoders' own words about a broken file (libpng writes
// its errors to standard error itself, past Qt's message handler) are
// dropped while an image is read, for commands whose standard error is for
// their own messages alone.
void silenceImageDecoders();
