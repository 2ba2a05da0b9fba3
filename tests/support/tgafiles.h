#pragma once

#include <QByteArray>
#include <QImage>

// TGA files written here, byte by byte, in the kinds Qt's own plugin reads
// and those it refuses.
enum class TgaStorage {
    trueColour,     // image type 2: 32-bit BGRA pixels as they are
    trueColourRle,  // type 10: the same in run-length packets
    greyRle,        // type 11: 8-bit grey in run-length packets
    colourMapped,   // type 1: 8-bit indices into a 24-bit colour map
};

// picture as a TGA file of that storage, its rows bottom first (TGA's
// usual origin); with the TGA 2.0 footer, or old-style without it. A
// colour-mapped picture may hold at most 256 colours.
QByteArray tgaFile(const QImage& picture, TgaStorage storage, bool footer);

// The 18 bytes of a TGA header alone, declaring that much.
QByteArray tgaHeader(int imageType, int width, int height, int bitsPerPixel,
                     int colourMapEntries = 0);

// A small picture with runs along its rows and single pixels between them,
// in opaque colours, that each TGA storage above reads back exactly (the
// grey one in grey).
QImage tgaTestPicture(int width, int height);
