#include "imagecollection.h"

#include <QByteArray>
#include <QtEndian>

#include <cstdlib>

namespace
{

ImageCollectionFactory* registeredFactory = nullptr;
int decompressions = 0;

const EmbeddedImage* findRecord(const QString& name)
{
    for (const EmbeddedImage* record = embeddedImageTable; record->data; ++record)
        if (QString::fromUtf8(record->name) == name)
            return record;
    return nullptr;
}

QImage::Format formatOf(const EmbeddedImage& record)
{
    if (record.depth != 32 || record.numColors != 0)
        return QImage::Format_Invalid;
    return record.alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32;
}

QImage decompress(const EmbeddedImage& record)
{
    const QImage::Format format = formatOf(record);
    if (format == QImage::Format_Invalid || record.width <= 0 || record.height <= 0)
        return QImage();
    ++decompressions;
    QByteArray pixels = qUncompress(record.data, static_cast<qsizetype>(record.compressed));
    const qsizetype words = qsizetype(record.width) * record.height;
    if (pixels.size() != words * 4)
        return QImage();
    // The words are stored little-endian; QImage wants them in host order.
    qFromLittleEndian<quint32>(pixels.constData(), words, pixels.data());
    const QImage overBuffer(reinterpret_cast<const uchar*>(pixels.constData()), record.width,
                            record.height, record.width * 4, format);
    return overBuffer.copy();
}

} // namespace

QImage findEmbeddedImage(const QString& name)
{
    const EmbeddedImage* record = findRecord(name);
    return record ? decompress(*record) : QImage();
}

int embeddedImageDecompressions()
{
    return decompressions;
}

ImageCollectionFactory::~ImageCollectionFactory() = default;

const QImage* ImageCollectionFactory::data(const QString& abs_name) const
{
    if (const QImage* stored = MimeSourceFactory::data(abs_name); stored || abs_name.isNull())
        return stored;
    const QImage image = findEmbeddedImage(abs_name);
    // Lookups are const to callers, but the first one fills the store; the
    // factory itself is never a const object.
    if (!image.isNull())
        const_cast<ImageCollectionFactory*>(this)->setImage(abs_name, image);
    return MimeSourceFactory::data(abs_name);
}

void initEmbeddedImages()
{
    if (registeredFactory)
        return;
    registeredFactory = new ImageCollectionFactory;
    MimeSourceFactory::addFactory(registeredFactory);
}

void cleanupEmbeddedImages()
{
    if (!registeredFactory)
        return;
    MimeSourceFactory::removeFactory(registeredFactory);
    delete registeredFactory;
    registeredFactory = nullptr;
}

// Named on the link line (app/icons.cmake) so that the linker keeps this file,
// and with it the registration, in every program that links the application
// library, even one that never calls into it.
extern "C" const bool sarvellEmbeddedImagesRegistered;
const bool sarvellEmbeddedImagesRegistered = [] {
    initEmbeddedImages();
    std::atexit(cleanupEmbeddedImages);
    return true;
}();
