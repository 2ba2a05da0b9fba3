#include "textureimage.h"

#include "decodecost.h"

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

// The descriptor the file is read
// through has no name for Qt to take a format from, which TGA needs: it has
// no signature, and Qt's plugin tells it from the content only by a footer
// that other formats' data can mimic. Its suffix is all there is to go by.
void hintFormat(QImageReader& reader, const QString& path)
{
    if (path.endsWith(QLatin1String(".tga"), Qt::CaseInsensitive))
        reader.setFormat("tga");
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
    hintFormat(reader, path);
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
    QImageReader reader(&device);
    const ReadPlan plan = planRead(device, reader, name, limits);
    if (plan.refused)
        return {};
    if (plan.fit.isValid() && plan.fit != plan.declared)
        reader.setScaledSize(plan.fit);
    QImage image = reader.read();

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
    QImageReader reader(&file);
    const ReadPlan plan = planRead(file, reader, path, limits);
    return plan.refused ? QSize() : plan.fit;
}

void silenceImageDecoders()
{
    decodersSilenced = true;
}
