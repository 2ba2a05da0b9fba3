#include "fallbackimagedecoder.h"

#include <QIODevice>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>

namespace
{

// What the decode running on this thread may still take: the decoder asks
// for its buffers as it reads the file, and one that would pass this gets
// none and gives up.
thread_local qint64 bytesLeft = 0;

// Each block carries its size ahead of it, so that what is freed is given
// back to the budget.
constexpr std::size_t sizeField = alignof(std::max_align_t);

void* allocateCounted(std::size_t size)
{
    if (size > std::size_t(bytesLeft))
        return nullptr;
    auto* block = static_cast<unsigned char*>(std::malloc(size + sizeField));
    if (!block)
        return nullptr;
    std::memcpy(block, &size, sizeof size);
    bytesLeft -= qint64(size);
    return block + sizeField;
}

std::size_t countedSize(void* p)
{
    std::size_t size = 0;
    std::memcpy(&size, static_cast<unsigned char*>(p) - sizeField, sizeof size);
    return size;
}

void freeCounted(void* p)
{
    if (!p)
        return;
    bytesLeft += qint64(countedSize(p));
    std::free(static_cast<unsigned char*>(p) - sizeField);
}

[[maybe_unused]] void* reallocateCounted(void* p, std::size_t size)
{
    if (!p)
        return allocateCounted(size);
    const std::size_t old = countedSize(p);
    void* moved = allocateCounted(size);
    if (!moved)
        return nullptr; // the old block stays the decoder's
    std::memcpy(moved, p, old < size ? old : size);
    freeCounted(p);
    return moved;
}

} // namespace

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_ONLY_TGA
#define STBI_ONLY_PSD
#define STBI_ONLY_HDR
#define STBI_ONLY_PIC
#define STBI_MALLOC(size) allocateCounted(size)
#define STBI_REALLOC(p, size) reallocateCounted(p, size)
#define STBI_FREE(p) freeCounted(p)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace
{

int readFromDevice(void* device, char* data, int size)
{
    const qint64 got = static_cast<QIODevice*>(device)->read(data, size);
    return got > 0 ? int(got) : 0;
}

// The decoder skips forward, or steps back over what it has just read.
void skipOnDevice(void* device, int count)
{
    auto* io = static_cast<QIODevice*>(device);
    const qint64 to = io->pos() + count;
    io->seek(to < 0 ? 0 : (to > io->size() ? io->size() : to));
}

int deviceAtEnd(void* device)
{
    return static_cast<QIODevice*>(device)->atEnd() ? 1 : 0;
}

constexpr stbi_io_callbacks deviceCallbacks{readFromDevice, skipOnDevice, deviceAtEnd};

// The image's pixels are freed whenever the image goes, on whichever
// thread: they were counted against a decode that has ended.
void releaseDecoded(void* pixels)
{
    std::free(static_cast<unsigned char*>(pixels) - sizeField);
}

// The budget for as long as this exists; what is left when it goes is the
// image's, which gives its bytes back as it is freed.
class DecodeBudget
{
public:
    explicit DecodeBudget(qint64 bytes) : previous(bytesLeft) { bytesLeft = bytes; }
    ~DecodeBudget() { bytesLeft = previous; }
    DecodeBudget(const DecodeBudget&) = delete;
    DecodeBudget& operator=(const DecodeBudget&) = delete;

private:
    const qint64 previous;
};

} // namespace

FallbackHeader readFallbackHeader(QIODevice& device)
{
    FallbackHeader header;
    if (!device.seek(0))
        return header;
    int width = 0;
    int height = 0;
    int components = 0;
    const DecodeBudget budget(qint64(1) << 20); // a header takes no pixels
    if (stbi_info_from_callbacks(&deviceCallbacks, &device, &width, &height, &components) &&
        width > 0 && height > 0)
        header.size = QSize(width, height);
    device.seek(0);
    if (!header.size.isValid())
        return header;
    const bool floats = stbi_is_hdr_from_callbacks(&deviceCallbacks, &device) != 0;
    device.seek(0);
    const bool sixteenBits = stbi_is_16_bit_from_callbacks(&deviceCallbacks, &device) != 0;
    device.seek(0);
    header.heldBytesPerPixel = floats ? 16 : sixteenBits ? 8 : std::clamp(components, 1, 4);
    return header;
}

QImage decodeFallbackImage(QIODevice& device, qint64 maxBytes)
{
    if (!device.seek(0))
        return {};
    int width = 0;
    int height = 0;
    int components = 0;
    stbi_uc* pixels = nullptr;
    {
        const DecodeBudget budget(maxBytes);
        pixels = stbi_load_from_callbacks(&deviceCallbacks, &device, &width, &height, &components,
                                          STBI_rgb_alpha);
    }
    if (!pixels)
        return {};
    const QImage image(pixels, width, height, qsizetype(width) * 4, QImage::Format_RGBA8888,
                       releaseDecoded, pixels);
    if (image.isNull()) {
        releaseDecoded(pixels);
        return {};
    }
    return image;
}
