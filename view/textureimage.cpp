#include "textureimage.h"

#include "decodecost.h"
#include "fallbackimagedecoder.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

// How much of a file is looked at for the shape of its decode: a JPEG may
// carry long profiles and comments ahead of its frame.
constexpr qint64 headBytes = qint64(1) << 20;

// Decoders that cannot scale while decoding build the image at full size
// first; at Qt's default limit (128 MB) an 8192 × 8192 picture would be
// dropped there. Qt's limit is one for the whole program, so it is raised
// only while the texture is read, to the bound the estimate keeps, which
// it then backs should a decoder want more than its file's header said.
class DecodeLimit
{
public:
    DecodeLimit() : previous(QImageReader::allocationLimit())
    {
        QImageReader::setAllocationLimit(std::max(previous, int(largestImageDecodeBytes >> 20)));
    }
    ~DecodeLimit() { QImageReader::setAllocationLimit(previous); }
    DecodeLimit(const DecodeLimit&) = delete;
    DecodeLimit& operator=(const DecodeLimit&) = delete;

private:
    const int previous;
};

bool decodersSilenced = false;

// Standard error points at the null device for as long as this exists.
class SilencedStandardError
{
public:
    SilencedStandardError()
    {
        if (!decodersSilenced)
            return;
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        saved = null < 0 ? -1 : ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
        if (saved >= 0) {
            std::fflush(stderr);
            ::dup2(null, STDERR_FILENO);
        }
        if (null >= 0)
            ::close(null);
    }
    ~SilencedStandardError()
    {
        if (saved < 0)
            return;
        std::fflush(stderr);
        ::dup2(saved, STDERR_FILENO);
        ::close(saved);
    }
    SilencedStandardError(const SilencedStandardError&) = delete;
    SilencedStandardError& operator=(const SilencedStandardError&) = delete;

private:
    int saved = -1;
};

// A descriptor of the regular file at path, or -1. The open does not wait
// for a writer of a pipe, and the kind of file is read from the descriptor
// itself, so nothing can be put in its place between the check and the read.
int openRegularFile(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat status;
    const bool regular = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
    const int flags = regular ? ::fcntl(fd, F_GETFL) : -1;
    if (flags == -1 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == -1) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// TGA 2.0 ends with this, the last 18 bytes of the file.
constexpr char tgaFooter[] = "TRUEVISION-XFILE.";

bool endsAsTga(QIODevice& device)
{
    const qint64 footerSize = qint64(sizeof tgaFooter);
    if (device.size() < footerSize || !device.seek(device.size() - footerSize))
        return false;
    const QByteArray tail = device.read(footerSize);
    device.seek(0);
    return tail == QByteArray(tgaFooter, footerSize);
}

enum class Tga { no, qtReads, qtRefuses };

// Whether the picture is a TGA, and one Qt's plugin reads: TGA 2.0 (with
// the footer) in uncompressed true colour. TGA has no signature, and Qt
// tells it from the content only by a footer that other formats' data can
// mimic, while a TGA's header reads as a cursor's to Qt's ICO plugin. The
// file's suffix goes first; a picture held inside a model file has none,
// and is taken for a TGA by its footer. An older TGA held inside a file is
// tried as any picture is, and goes to the fallback decoder once Qt's
// plugins have refused it.
Tga tgaKind(QIODevice& device, const QString& path)
{
    const bool footer = endsAsTga(device);
    const bool named = !path.isEmpty();
    if (!(named ? path.endsWith(QLatin1String(".tga"), Qt::CaseInsensitive) : footer))
        return Tga::no;
    const QByteArray head = device.peek(3);
    const bool trueColour = head.size() == 3 && head[2] == 2;
    return footer && trueColour ? Tga::qtReads : Tga::qtRefuses;
}

// file open on the regular file at path; false when it is not one.
bool openForReading(const QString& path, QFile& file)
{
    const int fd = openRegularFile(path);
    if (fd < 0)
        return false;
    if (file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return true;
    ::close(fd);
    return false;
}

// How the picture in file is read: its declared size and the size it is
// read at (both invalid when its decoder tells the size only once it has
// decoded it), or refused from its header before anything is decoded.
struct ReadPlan {
    QSize declared;
    QSize fit;
    bool refused = false;
};

ReadPlan planRead(QIODevice& file, QImageReader& reader, const QString& path,
                  const TextureLimits& limits)
{
    ReadPlan plan;
    const DecodeShape shape = decodeShape(file.read(headBytes));
    if (!file.seek(0)) {
        plan.refused = true;
        return plan;
    }
    if (tgaKind(file, path) != Tga::no)
        reader.setFormat("tga");
    plan.declared = reader.size();
    if (!plan.declared.isValid())
        return plan;
    if (qint64(plan.declared.width()) * plan.declared.height() > limits.maxDeclaredPixels) {
        plan.refused = true;
        return plan;
    }
    plan.fit = textureSizeWithin(plan.declared, limits);
    const int bits = QImage::toPixelFormat(reader.imageFormat()).bitsPerPixel();
    plan.refused = decodePeakBytes(shape, plan.declared, plan.fit, bits) > largestImageDecodeBytes;
    return plan;
}

// As planRead, for the fallback decoder: refused also when it reads no
// format it knows in the file.
ReadPlan planFallbackRead(QIODevice& file, const TextureLimits& limits)
{
    ReadPlan plan;
    const FallbackHeader header = readFallbackHeader(file);
    plan.declared = header.size;
    plan.refused = !plan.declared.isValid() ||
                   qint64(plan.declared.width()) * plan.declared.height() > limits.maxDeclaredPixels;
    if (plan.refused)
        return plan;
    plan.fit = textureSizeWithin(plan.declared, limits);
    plan.refused = fallbackDecodePeakBytes(plan.declared, plan.fit, header.heldBytesPerPixel) >
                   largestImageDecodeBytes;
    return plan;
}

// The picture in file as the fallback decoder reads it, or null when it
// refuses the file or the file's header declares more than the bounds.
QImage readWithFallback(QIODevice& file, const TextureLimits& limits)
{
    const ReadPlan plan = planFallbackRead(file, limits);
    if (plan.refused)
        return {};
    return decodeFallbackImage(file, largestImageDecodeBytes);
}

} // namespace

QSize textureSizeWithin(QSize size, const TextureLimits& limits)
{
    if (size.isEmpty())
        return size;
    const int side = std::max(limits.maxSide, 1);
    QSize fit = size;
    if (fit.width() > side || fit.height() > side)
        fit = fit.scaled(side, side, Qt::KeepAspectRatio);
    const double budget = double(std::max<qint64>(limits.maxBytes / 4, 1));
    const double pixels = double(fit.width()) * fit.height();
    if (pixels > budget) {
        const double shrink = std::sqrt(budget / pixels);
        fit = QSize(int(fit.width() * shrink), int(fit.height() * shrink));
    }
    return fit.expandedTo(QSize(1, 1));
}

QImage readTextureImage(const QString& path, const TextureLimits& limits)
{
    QFile file;
    if (!openForReading(path, file))
        return {};
    return readTextureImageFrom(file, path, limits);
}

QImage readTextureImageBytes(const QByteArray& bytes, const TextureLimits& limits)
{
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return {};
    return readTextureImageFrom(buffer, QString(), limits);
}

QImage readTextureImageFrom(QIODevice& device, const QString& name, const TextureLimits& limits)
{
    const DecodeLimit limit;
    const SilencedStandardError silenced; // the header is read by libpng too
    QImage image;
    if (tgaKind(device, name) == Tga::qtRefuses) {
        image = readWithFallback(device, limits);
    } else {
        QImageReader reader(&device);
        const ReadPlan plan = planRead(device, reader, name, limits);
        if (plan.refused)
            return {};
        if (plan.fit.isValid() && plan.fit != plan.declared)
            reader.setScaledSize(plan.fit);
        image = reader.read();
        if (image.isNull())
            image = readWithFallback(device, limits);
    }

    // Some decoders cannot tell the size before decoding, and a decoder may
    // give more than the scaled size asked.
    const QSize fit = textureSizeWithin(image.size(), limits);
    if (!image.isNull() && fit != image.size())
        image = image.scaled(fit, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return image;
}

QSize textureSizeToRead(const QString& path, const TextureLimits& limits)
{
    QFile file;
    if (!openForReading(path, file))
        return {};
    const SilencedStandardError silenced;
    if (tgaKind(file, path) == Tga::qtRefuses) {
        const ReadPlan fallback = planFallbackRead(file, limits);
        return fallback.refused ? QSize() : fallback.fit;
    }
    QImageReader reader(&file);
    const ReadPlan plan = planRead(file, reader, path, limits);
    if (plan.refused)
        return {};
    if (plan.fit.isValid() && reader.canRead())
        return plan.fit;
    const ReadPlan fallback = planFallbackRead(file, limits);
    return fallback.refused ? plan.fit : fallback.fit;
}

void silenceImageDecoders()
{
    decodersSilenced = true;
}
