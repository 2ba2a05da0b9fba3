/*
 * Turns image files, image bytes and ready QImages into the pixels a model's maps use, within a
 * byte budget. Both readers end in modelImageOf, which checks the budget on the decoded size and
 * converts; only the file reader can also refuse from the declared size, before decoding.
 */
#include "modelimagereader.h"

#include "textureimage.h"

#include <QFile>
#include <QImage>

#include <cstring>
#include <new>

namespace
{

std::size_t bytesOf(QSize size)
{
    // Widened before multiplying, as int would overflow: 32768 x 32768 x 4 is 4294967296 bytes.
    return std::size_t(size.width()) * std::size_t(size.height()) * 4;
}

} // namespace

ModelImage readModelImage(const std::string& path, std::size_t maxBytes)
{
    const QString file = QFile::decodeName(QByteArray::fromStdString(path));
    const TextureLimits limits;
    ModelImage pixels;
    // Told before decoding where the header says, after it where not.
    const QSize declared = textureSizeToRead(file, limits);
    // A header that gives no size leaves declared invalid and the check to modelImageOf.
    if (declared.isValid() && bytesOf(declared) > maxBytes) {
        pixels.status = ModelImage::Status::overBudget;
        return pixels;
    }
    return modelImageOf(readTextureImage(file, limits), maxBytes);
}

ModelImage decodeModelImage(const std::vector<std::uint8_t>& bytes, std::size_t maxBytes)
{
    const QByteArray data(reinterpret_cast<const char*>(bytes.data()),
                          static_cast<qsizetype>(bytes.size()));
    return modelImageOf(readTextureImageBytes(data, TextureLimits()), maxBytes);
}

ModelImage modelImageOf(const QImage& image, std::size_t maxBytes)
{
    ModelImage pixels;
    if (image.isNull())
        return pixels;
    if (bytesOf(image.size()) > maxBytes) {
        pixels.status = ModelImage::Status::overBudget;
        return pixels;
    }
    // GL's layout: R, G, B, A bytes, bottom row first.
    const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888).mirrored();
    if (rgba.isNull())
        throw std::bad_alloc();
    pixels.width = rgba.width();
    pixels.height = rgba.height();
    pixels.rgba.resize(bytesOf(rgba.size()));
    // Copied by scan line, so the rows end up packed whatever stride the QImage has.
    for (int y = 0; y < rgba.height(); ++y)
        std::memcpy(pixels.rgba.data() + std::size_t(y) * rgba.width() * 4, rgba.constScanLine(y),
                    std::size_t(rgba.width()) * 4);
    // Set last, so that this status goes only with a full set of pixels.
    pixels.status = ModelImage::Status::read;
    return pixels;
}
