#include "blackpng.h"

#include <zlib.h>

namespace
{

QByteArray bigEndian(quint32 value)
{
    const char bytes[4] = {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
    return QByteArray(bytes, 4);
}

QByteArray pngChunk(const char* type, const QByteArray& data)
{
    const QByteArray typeAndData = QByteArray(type, 4) + data;
    const auto* bytes = reinterpret_cast<const Bytef*>(typeAndData.constData());
    return bigEndian(data.size()) + typeAndData +
           bigEndian(crc32(crc32(0, nullptr, 0), bytes, typeAndData.size()));
}

// After a full flush deflate starts afresh, so the bytes one row compresses
// to stand for every row.
} // namespace

QByteArray blackPng(int width, int height, int colourType)
{
    const int rowBytes = 1 + width * (colourType == 2 ? 3 : 1); // filter byte, then pixels
    const QByteArray row(rowBytes, '\0');
    z_stream z{};
    if (deflateInit(&z, 9) != Z_OK)
        return {};
    auto compressRow = [&]() {
        QByteArray out(int(deflateBound(&z, rowBytes)) + 64, '\0');
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(row.constData()));
        z.avail_in = rowBytes;
        z.next_out = reinterpret_cast<Bytef*>(out.data());
        z.avail_out = out.size();
        const bool whole = deflate(&z, Z_FULL_FLUSH) == Z_OK && z.avail_in == 0 && z.avail_out > 0;
        out.truncate(whole ? out.size() - int(z.avail_out) : 0);
        return out;
    };
    const QByteArray first = compressRow(); // with the zlib header
    const QByteArray next = compressRow();
    const QByteArray again = compressRow();
    deflateEnd(&z);
    if (first.isEmpty() || next.isEmpty() || next != again)
        return {};

    QByteArray stream = first;
    stream.reserve(first.size() + qsizetype(next.size()) * (height - 1) + 6);
    for (int y = 1; y < height; ++y)
        stream += next;
    stream += QByteArray("\x03\x00", 2); // an empty final block
    // The Adler-32 sum of n zero bytes: a stays 1, b counts them.
    const quint64 n = quint64(rowBytes) * quint64(height);
    stream += bigEndian(quint32((n % 65521) << 16 | 1));

    const QByteArray header = bigEndian(width) + bigEndian(height) + QByteArray(1, 8) +
                              QByteArray(1, char(colourType)) + QByteArray(3, '\0');
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) +
           pngChunk("IDAT", stream) + pngChunk("IEND", {});
}
