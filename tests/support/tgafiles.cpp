/*
 * Builds TGA files in memory: header, then colour map if there is one, pixel rows from the bottom
 * up, and the optional footer. The storage kind decides the image type, the bytes of a pixel and
 * whether rows are packed. A separate generator draws a picture whose rows exercise both kinds of
 * run-length packet.
 */
#include "tgafiles.h"

#include <QList>

#include <algorithm>

namespace
{

// Low byte first, as TGA stores its numbers: 400 (0x190) becomes 0x90, 0x01. Bits above the
// sixteenth are dropped.
void put16(QByteArray& bytes, int value)
{
    bytes.append(char(value & 0xff));
    bytes.append(char((value >> 8) & 0xff));
}

int imageTypeOf(TgaStorage storage)
{
    switch (storage) {
    case TgaStorage::trueColour:
        return 2;
    case TgaStorage::trueColourRle:
        return 10;
    case TgaStorage::greyRle:
        return 11;
    case TgaStorage::colourMapped:
        return 1;
    }
    return 0;
}

// One pixel's bytes as the storage keeps it.
QByteArray pixelBytes(QRgb pixel, TgaStorage storage, const QList<QRgb>& palette)
{
    switch (storage) {
    case TgaStorage::greyRle:
        return QByteArray(1, char(qGray(pixel)));
    case TgaStorage::colourMapped:
        // The palette must already hold the pixel, which tgaFile ensures by collecting every
        // colour first. One byte holds indices 0 to 255, so a 257th colour would wrap to 0.
        return QByteArray(1, char(palette.indexOf(pixel)));
    case TgaStorage::trueColour:
    case TgaStorage::trueColourRle:
        break;
    }
    QByteArray bytes;
    bytes.append(char(qBlue(pixel)));
    bytes.append(char(qGreen(pixel)));
    bytes.append(char(qRed(pixel)));
    bytes.append(char(qAlpha(pixel)));
    return bytes;
}

// A row in packets: a run of up to 128 equal pixels is its count less one
// with the top bit set, then the pixel once; up to 128 others are their
// count less one, then each of them.
QByteArray packedRow(const QList<QByteArray>& row)
{
    QByteArray bytes;
    qsizetype at = 0;
    while (at < row.size()) {
        qsizetype run = 1;
        while (at + run < row.size() && run < 128 && row[at + run] == row[at])
            ++run;
        if (run > 1) {
            bytes.append(char(0x80 | (run - 1)));
            bytes.append(row[at]);
            at += run;
            continue;
        }
        // The pixel at this position is known to differ from its successor, so it can be taken
        // unchecked. The packet then grows until the next two pixels are equal, leaving those to
        // start a run.
        qsizetype single = 1;
        while (at + single < row.size() && single < 128 &&
               !(at + single + 1 < row.size() && row[at + single] == row[at + single + 1]))
            ++single;
        bytes.append(char(single - 1));
        for (qsizetype i = 0; i < single; ++i)
            bytes.append(row[at + i]);
        at += single;
    }
    return bytes;
}

} // namespace

QByteArray tgaHeader(int imageType, int width, int height, int bitsPerPixel, int colourMapEntries)
{
    QByteArray bytes;
    bytes.append(char(0));                     // no image id
    bytes.append(char(colourMapEntries ? 1 : 0));
    bytes.append(char(imageType));
    put16(bytes, 0);                           // first colour map entry
    put16(bytes, colourMapEntries);
    bytes.append(char(colourMapEntries ? 24 : 0));
    put16(bytes, 0);                           // origin
    put16(bytes, 0);
    put16(bytes, width);
    put16(bytes, height);
    bytes.append(char(bitsPerPixel));
    // The low four bits count alpha bits; leaving the origin bits clear declares the bottom row
    // first, which the row order in tgaFile must match.
    bytes.append(char(bitsPerPixel == 32 ? 8 : 0)); // alpha bits; bottom row first
    return bytes;
}

QByteArray tgaFile(const QImage& picture, TgaStorage storage, bool footer)
{
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    // Stays empty for the other storages, so the header then declares no colour map and no entries
    // are written.
    QList<QRgb> palette;
    if (storage == TgaStorage::colourMapped)
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (!palette.contains(image.pixel(x, y)))
                    palette.append(image.pixel(x, y));
    const int bits = storage == TgaStorage::trueColour || storage == TgaStorage::trueColourRle ? 32 : 8;
    QByteArray bytes =
        tgaHeader(imageTypeOf(storage), image.width(), image.height(), bits, int(palette.size()));
    for (QRgb colour : palette) {
        bytes.append(char(qBlue(colour)));
        bytes.append(char(qGreen(colour)));
        bytes.append(char(qRed(colour)));
    }
    const bool packed = storage == TgaStorage::trueColourRle || storage == TgaStorage::greyRle;
    for (int y = image.height() - 1; y >= 0; --y) {
        QList<QByteArray> row;
        for (int x = 0; x < image.width(); ++x)
            row.append(pixelBytes(image.pixel(x, y), storage, palette));
        if (packed)
            bytes.append(packedRow(row));
        else
            for (const QByteArray& pixel : row)
                bytes.append(pixel);
    }
    if (footer) {
        bytes.append(QByteArray(8, '\0')); // no extension area, no developer area
        bytes.append("TRUEVISION-XFILE.", 17);
        bytes.append('\0');
    }
    return bytes;
}

QImage tgaTestPicture(int width, int height)
{
    QImage picture(width, height, QImage::Format_ARGB32);
    const QRgb colours[] = {qRgb(200, 30, 30), qRgb(30, 160, 60), qRgb(40, 50, 220),
                            qRgb(240, 220, 40)};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Bands of runs across each row, and a pixel of its own here and there.
            const int band = (x / 7 + y / 5) % 4;
            // In row 0 this picks x = 0, 11, 22 and so on. Neighbouring bands are at most one
            // colour step apart, so a shift of two differs from the pixels on both sides and
            // breaks the run.
            const bool single = (x * 3 + y) % 11 == 0;
            picture.setPixel(x, y, colours[single ? (band + 2) % 4 : band]);
        }
    return picture;
}
