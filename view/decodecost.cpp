/*
 * Estimates, before any pixel is decoded, how many bytes decoding an image will hold at its peak.
 * decodeShape reads the file's first bytes to tell how its decoder works, and decodePeakBytes
 * turns that shape, the declared size and the wanted size into a byte count. For a JPEG kept
 * whole, the block store is worked out while the header is parsed and travels in the shape's
 * coefficientBytes. fallbackDecodePeakBytes stands apart and needs no shape. The functions keep no
 * state, so the calls depend on nothing but their arguments.
 */
#include "decodecost.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace
{

constexpr int mostBitsPerPixel = 64;

unsigned byteAt(const QByteArray& bytes, qsizetype i)
{
    // Plain char may be signed: without the cast 0xFF could become -1, widen to a huge unsigned
    // and fail the marker tests. The index is not checked here, so callers compare with
    // head.size() first.
    return static_cast<unsigned char>(bytes[i]);
}

unsigned bigEndian16(const QByteArray& bytes, qsizetype i)
{
    return byteAt(bytes, i) << 8 | byteAt(bytes, i + 1);
}

DecodeShape pngShape(const QByteArray& head)
{
    // The signature, then IHDR: length, type, width, height, bit depth,
    // colour type, compression, filter, interlace.
    if (head.size() < 29 || head.mid(12, 4) != "IHDR")
        return {};
    // IHDR's data starts at offset 16, after the 8-byte signature, length and type; width and
    // height take 8 bytes, so the depth is at 24.
    const unsigned depth = byteAt(head, 24);
    const unsigned colourType = byteAt(head, 25);
    const bool interlaced = byteAt(head, 28) != 0;
    const bool rowByRow =
        depth == 8 && !interlaced && (colourType == 2 || colourType == 4 || colourType == 6);
    return {rowByRow ? DecodeShape::scaledRows : DecodeShape::whole, 0};
}

struct JpegComponent {
    unsigned horizontal = 1;
    unsigned vertical = 1;
};

// libjpeg's whole-picture store: every 8 × 8 block of every component, 64
// coefficients of two bytes each.
qint64 coefficientBytes(unsigned width, unsigned height, const JpegComponent* components,
                        unsigned count)
{
    unsigned most[2] = {1, 1};
    for (unsigned i = 0; i < count; ++i) {
        most[0] = std::max(most[0], components[i].horizontal);
        most[1] = std::max(most[1], components[i].vertical);
    }
    // Blocks along one axis, rounded up three times: to samples, to blocks, to whole MCUs. With 17
    // pixels and a largest factor of 2, factor 2 gives 17 samples, 3 blocks, then 4; factor 1
    // gives 9 samples and 2 blocks. Both cover two MCUs.
    auto blocks = [](qint64 pixels, unsigned factor, unsigned largest) {
        const qint64 samples = (pixels * factor + largest - 1) / largest;
        const qint64 inBlocks = (samples + 7) / 8;
        return (inBlocks + factor - 1) / factor * factor; // whole MCUs
    };
    qint64 total = 0;
    for (unsigned i = 0; i < count; ++i)
        total += blocks(width, components[i].horizontal, most[0]) *
                 blocks(height, components[i].vertical, most[1]) * 128;
    return total;
}

bool isFrameMarker(unsigned marker)
{
    // SOF0 to SOF15, less DHT (C4), JPG (C8) and DAC (CC).
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

bool isProgressive(unsigned marker)
{
    return marker == 0xC2 || marker == 0xC6 || marker == 0xCA || marker == 0xCE;
}

DecodeShape jpegShape(const QByteArray& head)
{
    // Until the first scan every marker but the standalone ones carries its
    // length; the frame says the size and components, the scan how many of
    // them it holds.
    DecodeShape manyScans{DecodeShape::jpegManyScans, 0};
    unsigned frameMarker = 0;
    unsigned componentCount = 0;
    std::array<JpegComponent, 4> components{};
    qsizetype at = 2;
    while (at + 4 <= head.size()) {
        if (byteAt(head, at) != 0xFF)
            return manyScans;
        const unsigned marker = byteAt(head, at + 1);
        // Moves one byte only, since the second 0xFF may itself begin the marker.
        if (marker == 0xFF) { // fill
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            at += 2;
            continue;
        }
        const unsigned length = bigEndian16(head, at + 2);
        const qsizetype body = at + 4;
        if (length < 2)
            return manyScans;
        if (isFrameMarker(marker)) {
            if (body + 6 > head.size())
                return manyScans;
            const unsigned height = bigEndian16(head, body + 1);
            const unsigned width = bigEndian16(head, body + 3);
            componentCount = byteAt(head, body + 5);
            // The upper bound keeps the loop below inside the four-element array; the size test
            // covers three bytes for each component.
            if (componentCount == 0 || componentCount > components.size() ||
                body + 6 + 3 * qsizetype(componentCount) > head.size())
                return {};
            for (unsigned i = 0; i < componentCount; ++i) {
                const unsigned factors = byteAt(head, body + 6 + 3 * i + 1);
                // The high four bits are the horizontal factor, the low four the vertical. A zero
                // is raised to 1 because coefficientBytes divides by the factors.
                components[i] = {std::max(1u, factors >> 4), std::max(1u, factors & 15u)};
            }
            frameMarker = marker;
            manyScans.coefficientBytes =
                coefficientBytes(width, height, components.data(), componentCount);
        } else if (marker == 0xDA) {
            if (frameMarker == 0 || body >= head.size())
                return manyScans;
            // The scan's first byte counts its components: a three-component baseline file whose
            // first scan holds one needs further scans.
            const bool oneScan =
                !isProgressive(frameMarker) && byteAt(head, body) == componentCount;
            return oneScan ? DecodeShape{DecodeShape::jpegOneScan, 0} : manyScans;
        }
        // The length includes its own two bytes, which body has already passed.
        at = body + length - 2;
    }
    return manyScans;
}

qint64 pixelBytes(QSize size, int bitsPerPixel)
{
    return (qint64(size.width()) * size.height() * bitsPerPixel + 7) / 8;
}

// The largest of libjpeg's reductions, 1/2, 1/4 or 1/8, that still gives at
// least fit.
int jpegReduction(QSize declared, QSize fit)
{
    // For 4000x3000 at 900x675, 1/8 gives a width of 500, too small; 1/4 gives 1000x750, so 4 is
    // returned.
    int reduction = 8;
    while (reduction > 1 && (declared.width() / reduction < fit.width() ||
                             declared.height() / reduction < fit.height()))
        reduction /= 2;
    return reduction;
}

} // namespace

DecodeShape decodeShape(const QByteArray& head)
{
    if (head.startsWith("\x89PNG\r\n\x1a\n"))
        return pngShape(head);
    if (head.startsWith("\xFF\xD8"))
        return jpegShape(head);
    return {};
}

qint64 decodePeakBytes(const DecodeShape& shape, QSize declared, QSize fit, int bitsPerPixel)
{
    const int bits = bitsPerPixel > 0 ? std::min(bitsPerPixel, mostBitsPerPixel) : mostBitsPerPixel;
    const qint64 scaled = pixelBytes(fit, 32);
    const bool reduced = fit != declared;
    switch (shape.kind) {
    case DecodeShape::scaledRows:
        if (reduced) // the picture, and one row of the file's
            return scaled + pixelBytes(QSize(declared.width(), 1), mostBitsPerPixel);
        break;
    case DecodeShape::jpegOneScan:
    case DecodeShape::jpegManyScans: {
        const int reduction = reduced ? jpegReduction(declared, fit) : 1;
        const QSize decoded((declared.width() + reduction - 1) / reduction,
                            (declared.height() + reduction - 1) / reduction);
        return shape.coefficientBytes + pixelBytes(decoded, 32) + (reduced ? scaled : 0);
    }
    case DecodeShape::whole:
        break;
    }
    // Scaling smoothly works on a copy of at least 32 bits a pixel.
    const qint64 picture = pixelBytes(declared, bits);
    if (!reduced)
        return picture;
    // A 24-bit 1000x1000 picture scaled to 100x100 takes 3,000,000 + 4,000,000 + 40,000 bytes; at
    // 32 bits the middle copy drops out.
    return picture + (bits == 32 ? 0 : pixelBytes(declared, std::max(bits, 32))) + scaled;
}

qint64 fallbackDecodePeakBytes(QSize declared, QSize fit, int heldBytesPerPixel)
{
    const qint64 rgba = pixelBytes(declared, 32);
    const qint64 held = pixelBytes(declared, 8 * heldBytesPerPixel);
    const qint64 decode = heldBytesPerPixel == 4 ? held : held + rgba;
    const qint64 scale = fit != declared ? 2 * rgba + pixelBytes(fit, 32) : 0;
    // Decoding and scaling follow one another, so the larger counts, not the sum. For 1000x1000
    // held at 3 bytes and read at 500x500, that is 9,000,000 for scaling against 7,000,000.
    return std::max(decode, scale);
}
