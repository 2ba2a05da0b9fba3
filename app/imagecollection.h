#pragma once

#include "mimesourcefactory.h"

#include <QImage>
#include <QString>

#include <cstdint>

// One picture of the compiled-in collection. data holds the pixels in
// qUncompress form: a 4-byte big-endian length, then a zlib stream; once
// inflated, width x height 32-bit 0xAARRGGBB words, row after row from the
// top, each stored least significant byte first.
struct EmbeddedImage {
    std::int32_t width;
    std::int32_t height;
    std::int32_t depth;
    const unsigned char* data;
    std::uint32_t compressed; // bytes at data, the length header included
    std::int32_t numColors;
    const std::uint32_t* colorTable;
    bool alpha;
    const char* name; // UTF-8
};

// Generated at build time from app/icons; closed by a record whose data is
// null.
extern const EmbeddedImage embeddedImageTable[];

// The picture called name (exact, case-sensitive), or a null image.
QImage findEmbeddedImage(const QString& name);

// How many pictures findEmbeddedImage has inflated since the program started.
int embeddedImageDecompressions();

// Answers names of the collection from the default factory's chain, inflating
// each picture on its first request and keeping it for later ones.
class ImageCollectionFactory : public MimeSourceFactory
{
public:
    ~ImageCollectionFactory() override;
    const QImage* data(const QString& abs_name) const override;
};

// Registers, or unregisters and deletes, the one ImageCollectionFactory.
// Both do nothing when there is nothing to do. Registration runs by itself
// before main and removal at exit.
void initEmbeddedImages();
void cleanupEmbeddedImages();
