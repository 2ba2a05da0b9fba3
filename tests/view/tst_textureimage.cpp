// The texture reader on real files: the shipped picture, valid pictures
// larger than Qt decodes by default, a decompression bomb, and names that are
// not regular files. No GL context: the reader makes no GL call.
#include "blackpng.h"
#include "decodecost.h"
#include "keptpictures.h"
#include "largetexture.h"
#include "testfiles.h"
#include "textureimage.h"
#include "tgafiles.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

#if defined(__SANITIZE_ADDRESS__)
constexpr bool sanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool sanitized = true;
#else
constexpr bool sanitized = false;
#endif
#else
constexpr bool sanitized = false;
#endif

// AddressSanitizer keeps freed memory aside (256 MB by default) and a shadow
// of an eighth of what is used: a measured peak is that much higher.
qint64 measuredBound(qint64 bytes)
{
    return sanitized ? bytes + bytes / 8 + (qint64(256) << 20) : bytes;
}

// A JPEG of a small grey or colour picture as Qt writes it, progressive or
// not, whose frame then declares width × height: the header is what a
// decoder plans its memory by, and the picture's own blocks run out early.
QByteArray jpegDeclaring(int width, int height, bool progressive, bool colour)
{
    QImage picture(16, 16, colour ? QImage::Format_RGB32 : QImage::Format_Grayscale8);
    picture.fill(colour ? QColor(200, 80, 40) : QColor(128, 128, 128));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(progressive);
    if (!writer.write(picture))
        return {};
    const char frame = progressive ? '\xC2' : '\xC0';
    const qsizetype at = bytes.indexOf(QByteArray("\xFF") + frame);
    if (at < 0)
        return {};
    bytes[at + 5] = char(height >> 8);
    bytes[at + 6] = char(height);
    bytes[at + 7] = char(width >> 8);
    bytes[at + 8] = char(width);
    return bytes;
}

// A real picture of side × side grey pixels in a JPEG, every block of it
// there.
QByteArray greyJpeg(int side, bool progressive)
{
    QImage picture(side, side, QImage::Format_Grayscale8);
    for (int y = 0; y < side; ++y)
        std::memset(picture.scanLine(y), (y / 64) % 2 ? 40 : 220, side);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(progressive);
    writer.setQuality(30);
    return writer.write(picture) ? bytes : QByteArray();
}

// What reading path costs: the picture's size, and how far the resident
// memory rose above where it stood before, in bytes. Read in a child
// process, whose peak is its own.
struct MeasuredRead {
    QSize size;
    qint64 peakBytes = -1;
    qint64 ms = -1;
};

qint64 statusKb(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qsizetype(std::strlen(field)))
                .trimmed()
                .split(' ')
                .value(0)
                .toLongLong();
    return -1;
}

QByteArray shippedTextureBytes()
{
    QFile file(QDir(sourceDir()).filePath(QStringLiteral("data/Texture.png")));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Sends a picture into a FIFO unless dismissed first. A reader that waits
// on the pipe for a writer is then let go with that picture, so the fault
// shows as a picture read rather than as a test that never ends; a reader
// that does not wait dismisses it long before it sends anything.
class PipeWriter
{
public:
    PipeWriter(const QString& path, const QByteArray& bytes)
        : worker([this, name = QFile::encodeName(path), bytes] { run(name, bytes); })
    {
    }
    ~PipeWriter()
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            dismissed = true;
        }
        wake.notify_all();
        worker.join();
    }

private:
    void run(const QByteArray& name, const QByteArray& bytes)
    {
        {
            std::unique_lock<std::mutex> lock(mutex);
            if (wake.wait_for(lock, std::chrono::seconds(20), [this] { return dismissed; }))
                return;
        }
        // Without blocking: with no reader there the open fails at once.
        const int fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            return;
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        qsizetype done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::write(fd, bytes.constData() + done, bytes.size() - done);
            if (n <= 0)
                break;
            done += n;
        }
        ::close(fd);
    }

    std::mutex mutex;
    std::condition_variable wake;
    bool dismissed = false;
    std::thread worker;
};

TextureLimits limitsOf(int maxSide, qint64 maxBytes = TextureLimits().maxBytes)
{
    TextureLimits limits;
    limits.maxSide = maxSide;
    limits.maxBytes = maxBytes;
    return limits;
}

// Mean difference per channel, 0 to 255, of two pictures of one size.
double meanDifference(const QImage& a, const QImage& b)
{
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col) {
            const QRgb p = x.pixel(col, row), q = y.pixel(col, row);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                   std::abs(qBlue(p) - qBlue(q));
        }
    return sum / (3.0 * x.width() * x.height());
}

const char* const childOption = "--read-texture-in-child";

// The child's side: reads path and says what it cost on standard output.
int readAndReport(const QString& path)
{
    const qint64 before = statusKb("VmRSS:");
    QElapsedTimer clock;
    clock.start();
    const QImage image = readTextureImage(path, TextureLimits{16384});
    const qint64 ms = clock.elapsed();
    std::printf("%d %d %lld %lld\n", image.width(), image.height(),
                (statusKb("VmHWM:") - before) * 1024, ms);
    return 0;
}

// A process of its own, this test program started again: forked, a child
// would share the parent's history and the thread pools it no longer has.
MeasuredRead readInChild(const QString& path)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QLatin1String(childOption), path});
    if (!child.waitForFinished(120000) || child.exitStatus() != QProcess::NormalExit ||
        child.exitCode() != 0)
        return {};
    const QList<QByteArray> values = child.readAllStandardOutput().trimmed().split(' ');
    if (values.size() != 4)
        return {};
    return {QSize(values[0].toInt(), values[1].toInt()), values[2].toLongLong(),
            values[3].toLongLong()};
}

} // namespace

Q_DECLARE_METATYPE(TextureLimits)

class TestTextureImage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void sizeWithin_data();
    void sizeWithin();
    void read_data();
    void read();
    void decodeShapeOfHeader_data();
    void decodeShapeOfHeader();
    void decodePeakStaysBounded_data();
    void decodePeakStaysBounded();
    void everyTga_data();
    void everyTga();
    void brokenTgaRefused_data();
    void brokenTgaRefused();

private:
    // A file of the kind named, in a fresh folder of its own.
    QString make(const QString& kind, QTemporaryDir& folder);

    QTemporaryDir large; // the files that cost something to make, made once
    QString largeTexture;
    QString largeGrey;
    QString bomb;
    QImage shipped;
};

void TestTextureImage::initTestCase()
{
    std::signal(SIGPIPE, SIG_IGN); // a pipe's reader may leave before the writer is done
    QVERIFY(large.isValid());
    shipped = QImage(QDir(sourceDir()).filePath(QStringLiteral("data/Texture.png")));
    QCOMPARE(shipped.size(), QSize(256, 256));

    largeTexture = large.filePath(QStringLiteral("large.png"));
    QVERIFY(writeLargeTexture(largeTexture, 8192));
    largeGrey = large.filePath(QStringLiteral("grey.png"));
    QVERIFY(writeFileBytes(largeGrey, blackPng(8192, 8192, 0)));
    bomb = large.filePath(QStringLiteral("bomb.png"));
    const QByteArray bombBytes = blackPng(30000, 30000, 2);
    QVERIFY(!bombBytes.isEmpty());
    QVERIFY2(bombBytes.size() < 8 << 20, qPrintable(QString::number(bombBytes.size())));
    QVERIFY(writeFileBytes(bomb, bombBytes));

    // The fixtures are what they claim: Qt's plain reader declines the two
    // large ones at its default limit, yet each is whole (a reduced read of
    // the grey one stays within Qt's limit and gives every pixel black).
    for (const QString& path : {largeTexture, largeGrey})
        QVERIFY(QImage(path).isNull());
    QImageReader reduced(largeGrey);
    reduced.setScaledSize(QSize(64, 64));
    const int defaultLimit = QImageReader::allocationLimit(); // one for the whole program
    QImageReader::setAllocationLimit(512);
    const QImage grey = reduced.read();
    QImageReader::setAllocationLimit(defaultLimit);
    QCOMPARE(grey.size(), QSize(64, 64));
    QCOMPARE(grey.pixel(63, 63), qRgb(0, 0, 0));
    QImageReader bombReader(bomb);
    QCOMPARE(bombReader.size(), QSize(30000, 30000));
}

void TestTextureImage::sizeWithin_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<TextureLimits>("limits");
    QTest::addColumn<QSize>("expected");

    const qint64 fourMB = 4 << 20; // 1024 × 1024 pixels
    QTest::newRow("within both") << QSize(256, 256) << limitsOf(4096) << QSize(256, 256);
    QTest::newRow("exactly at both") << QSize(4096, 4096) << limitsOf(4096) << QSize(4096, 4096);
    QTest::newRow("square over the budget")
        << QSize(8192, 8192) << limitsOf(16384) << QSize(4096, 4096);
    QTest::newRow("wide over the side") << QSize(16000, 1000) << limitsOf(4096) << QSize(4096, 256);
    QTest::newRow("tall over the side") << QSize(1000, 16000) << limitsOf(4096) << QSize(256, 4096);
    QTest::newRow("over the side, then over the budget")
        << QSize(8192, 4096) << limitsOf(4096, fourMB) << QSize(1448, 724);
    QTest::newRow("over the budget only, odd aspect")
        << QSize(3000, 1000) << limitsOf(16384, fourMB) << QSize(1773, 591);
    QTest::newRow("a line thinner than a pixel once reduced")
        << QSize(100000, 2) << limitsOf(4096) << QSize(4096, 1);
    QTest::newRow("no size") << QSize(0, 0) << limitsOf(4096) << QSize(0, 0);
}

void TestTextureImage::sizeWithin()
{
    QFETCH(QSize, size);
    QFETCH(TextureLimits, limits);
    QFETCH(QSize, expected);
    const QSize fit = textureSizeWithin(size, limits);
    QCOMPARE(fit, expected);
    QVERIFY(fit.width() <= limits.maxSide && fit.height() <= limits.maxSide);
    QVERIFY(qint64(fit.width()) * fit.height() * 4 <= limits.maxBytes);
}

QString TestTextureImage::make(const QString& kind, QTemporaryDir& folder)
{
    const QString path = folder.filePath(QStringLiteral("Texture.png"));
    const QString source = QDir(sourceDir()).filePath(QStringLiteral("data/Texture.png"));
    if (kind == "shipped")
        QFile::copy(source, path);
    else if (kind == "link to the shipped")
        QFile::link(source, path);
    else if (kind == "large")
        QFile::link(largeTexture, path);
    else if (kind == "large grey")
        QFile::link(largeGrey, path);
    else if (kind == "bomb")
        QFile::link(bomb, path);
    else if (kind == "FIFO")
        ::mkfifo(QFile::encodeName(path).constData(), 0600);
    else if (kind == "/dev/zero")
        QFile::link(QStringLiteral("/dev/zero"), path);
    else if (kind == "folder")
        QDir(folder.path()).mkdir(QStringLiteral("Texture.png"));
    else if (kind == "broken")
        writeFileBytes(path, QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(4000, '\x5a'));
    return path;
}

void TestTextureImage::read_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<TextureLimits>("limits");
    QTest::addColumn<QSize>("expected"); // null: no picture

    const TextureLimits usual = limitsOf(16384);
    QTest::newRow("the shipped texture") << "shipped" << usual << QSize(256, 256);
    QTest::newRow("a link to the shipped texture")
        << "link to the shipped" << usual << QSize(256, 256);
    QTest::newRow("8192 x 8192 within the budget") << "large" << usual << QSize(4096, 4096);
    QTest::newRow("8192 x 8192 within a GL side of 2048")
        << "large" << limitsOf(2048) << QSize(2048, 2048);
    QTest::newRow("8192 x 8192 within a 4 MB budget")
        << "large" << limitsOf(16384, 4 << 20) << QSize(1024, 1024);
    QTest::newRow("8192 x 8192 grey, which Qt decodes whole first")
        << "large grey" << usual << QSize(4096, 4096);
    QTest::newRow("30000 x 30000 of one colour") << "bomb" << usual << QSize();
    QTest::newRow("a FIFO nobody writes") << "FIFO" << usual << QSize();
    QTest::newRow("/dev/zero") << "/dev/zero" << usual << QSize();
    QTest::newRow("a folder") << "folder" << usual << QSize();
    QTest::newRow("no file") << "none" << usual << QSize();
    QTest::newRow("a PNG signature and then noise") << "broken" << usual << QSize();
}

void TestTextureImage::read()
{
    QFETCH(QString, kind);
    QFETCH(TextureLimits, limits);
    QFETCH(QSize, expected);

    QTemporaryDir folder;
    const QString path = make(kind, folder);
    const int qtLimit = QImageReader::allocationLimit();
    QImage image;
    {
        const PipeWriter writer(path, shippedTextureBytes());
        image = readTextureImage(path, limits);
    }
    QCOMPARE(QImageReader::allocationLimit(), qtLimit);

    if (!expected.isValid()) {
        QVERIFY2(image.isNull(),
                 qPrintable(QStringLiteral("read %1 x %2").arg(image.width()).arg(image.height())));
        return;
    }
    QCOMPARE(image.size(), expected);
    if (kind == "large grey") {
        QCOMPARE(image.pixel(0, 0), qRgb(0, 0, 0));
        QCOMPARE(image.pixel(expected.width() - 1, expected.height() - 1), qRgb(0, 0, 0));
    } else if (expected == shipped.size()) {
        QCOMPARE(image.convertToFormat(QImage::Format_RGB32),
                 shipped.convertToFormat(QImage::Format_RGB32));
    } else {
        // Reduced, it is still the shipped picture.
        const QImage back =
            image.scaled(shipped.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const KeptPicture kept =
            keepImage(back, QStringLiteral("texture-read-%1.png").arg(expected.width()));
        const double difference = meanDifference(back, shipped);
        QVERIFY2(difference < 6.0, qPrintable(QString::number(difference)));
    }
}

Q_DECLARE_METATYPE(DecodeShape::Kind)

void TestTextureImage::decodeShapeOfHeader_data()
{
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<DecodeShape::Kind>("kind");
    QTest::addColumn<qint64>("coefficientBytes");

    const qint64 mb = qint64(1) << 20;
    auto png = [](int colourType, int depth, bool interlaced) {
        QByteArray bytes = blackPng(16, 16, colourType == 2 ? 2 : 0);
        bytes[24] = char(depth);
        bytes[25] = char(colourType);
        bytes[28] = char(interlaced ? 1 : 0);
        return bytes;
    };
    QTest::newRow("PNG, RGB") << png(2, 8, false) << DecodeShape::scaledRows << qint64(0);
    QTest::newRow("PNG, RGBA") << png(6, 8, false) << DecodeShape::scaledRows << qint64(0);
    QTest::newRow("PNG, grey and alpha")
        << png(4, 8, false) << DecodeShape::scaledRows << qint64(0);
    QTest::newRow("PNG, grey") << png(0, 8, false) << DecodeShape::whole << qint64(0);
    QTest::newRow("PNG, palette") << png(3, 8, false) << DecodeShape::whole << qint64(0);
    QTest::newRow("PNG, 16 bits") << png(2, 16, false) << DecodeShape::whole << qint64(0);
    QTest::newRow("PNG, interlaced") << png(2, 8, true) << DecodeShape::whole << qint64(0);
    QTest::newRow("PNG cut in its header")
        << png(2, 8, false).left(20) << DecodeShape::whole << qint64(0);
    QTest::newRow("JPEG, baseline")
        << jpegDeclaring(16384, 16384, false, true) << DecodeShape::jpegOneScan << qint64(0);
    // 2048 × 2048 blocks of 128 bytes; colours at half the size each way.
    QTest::newRow("JPEG, progressive grey 16384 x 16384")
        << jpegDeclaring(16384, 16384, true, false) << DecodeShape::jpegManyScans << 512 * mb;
    QTest::newRow("JPEG, progressive colour 16384 x 16384")
        << jpegDeclaring(16384, 16384, true, true) << DecodeShape::jpegManyScans << 768 * mb;
    QTest::newRow("JPEG, progressive colour 65500 x 4096")
        << jpegDeclaring(65500, 4096, true, true) << DecodeShape::jpegManyScans
        << qint64(8188) * 512 * 128 + 2 * qint64(4094) * 256 * 128;
    QTest::newRow("JPEG cut before its first scan")
        << jpegDeclaring(16384, 16384, false, true).left(200) << DecodeShape::jpegManyScans
        << qint64(0);
    QTest::newRow("BMP") << QByteArray("BM\x36\0\0\0", 6) << DecodeShape::whole << qint64(0);
    QTest::newRow("nothing") << QByteArray() << DecodeShape::whole << qint64(0);
}

void TestTextureImage::decodeShapeOfHeader()
{
    QFETCH(QByteArray, head);
    QFETCH(DecodeShape::Kind, kind);
    QFETCH(qint64, coefficientBytes);
    QVERIFY(!head.isEmpty() || QTest::currentDataTag() == QLatin1String("nothing"));
    const DecodeShape shape = decodeShape(head);
    QCOMPARE(shape.kind, kind);
    if (kind == DecodeShape::jpegManyScans && coefficientBytes > 0)
        QCOMPARE(shape.coefficientBytes, coefficientBytes);
}

void TestTextureImage::decodePeakStaysBounded_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QSize>("expected"); // null: refused
    QTest::addColumn<qint64>("mostBytes");

    const qint64 mb = qint64(1) << 20;
    // Refused from the header: the decode never starts.
    QTest::newRow("22 KB progressive JPEG declaring 16384 x 16384")
        << "progressive 16384" << QSize() << 32 * mb;
    QTest::newRow("progressive JPEG declaring 65500 x 4096")
        << "progressive 65500x4096" << QSize() << 32 * mb;
    QTest::newRow("grey PNG of 16384 x 16384, which Qt cannot scale row by row")
        << "grey png 16384" << QSize() << 32 * mb;
    QTest::newRow("RLE TGA of a few bytes declaring 60000 x 60000")
        << "rle tga 60000" << QSize() << 32 * mb;
    QTest::newRow("RLE TGA of 8192 x 8192 in 24 bits, whose scaling would take too much")
        << "rle tga 8192" << QSize() << 32 * mb;
    // Decoded scaled, within the bound.
    QTest::newRow("progressive grey JPEG of 8192 x 8192")
        << "progressive 8192" << QSize(4096, 4096) << largestImageDecodeBytes;
    QTest::newRow("baseline grey JPEG of 8192 x 8192")
        << "baseline 8192" << QSize(4096, 4096) << 160 * mb;
    QTest::newRow("RGB PNG of 8192 x 8192, scaled row by row")
        << "large" << QSize(4096, 4096) << 160 * mb;
    QTest::newRow("grey PNG of 8192 x 8192, decoded whole first")
        << "large grey" << QSize(4096, 4096) << largestImageDecodeBytes;
    QTest::newRow("RLE TGA of 5000 x 5000, decoded by the fallback and scaled")
        << "rle tga 5000" << QSize(4096, 4096) << largestImageDecodeBytes;
}

void TestTextureImage::decodePeakStaysBounded()
{
    QFETCH(QString, kind);
    QFETCH(QSize, expected);
    QFETCH(qint64, mostBytes);

    QTemporaryDir folder;
    QString path = folder.filePath(QStringLiteral("Texture"));
    QByteArray bytes;
    if (kind == "progressive 16384")
        bytes = jpegDeclaring(16384, 16384, true, true);
    else if (kind == "progressive 65500x4096")
        bytes = jpegDeclaring(65500, 4096, true, true);
    else if (kind == "grey png 16384")
        bytes = blackPng(16384, 16384, 0);
    else if (kind == "progressive 8192")
        bytes = greyJpeg(8192, true);
    else if (kind == "baseline 8192")
        bytes = greyJpeg(8192, false);
    else if (kind == "rle tga 60000")
        bytes = tgaHeader(10, 60000, 60000, 24) + QByteArray(4, '\xff') + QByteArray(4, '\x7f');
    else if (kind == "rle tga 8192" || kind == "rle tga 5000") {
        const int side = kind == "rle tga 8192" ? 8192 : 5000;
        // One run of 128 grey pixels after another, the last one short.
        bytes = tgaHeader(10, side, side, 24);
        qint64 left = qint64(side) * side;
        while (left > 0) {
            const int run = int(std::min<qint64>(left, 128));
            bytes.append(char(0x80 | (run - 1)));
            bytes.append(QByteArray(3, '\x60'));
            left -= run;
        }
    } else if (kind == "large")
        path = largeTexture;
    else if (kind == "large grey")
        path = largeGrey;
    if (!bytes.isEmpty())
        QVERIFY(writeFileBytes(path, bytes));
    QVERIFY(QFileInfo::exists(path));
    if (kind == "progressive 16384")
        QVERIFY2(bytes.size() < 32 << 10, qPrintable(QString::number(bytes.size())));

    const MeasuredRead read = readInChild(path);
    QVERIFY2(read.peakBytes >= 0, "the child process did not report");
    qInfo("%s: %d x %d, %lld MB at the peak, %lld ms", qPrintable(kind), read.size.width(),
          read.size.height(), read.peakBytes >> 20, read.ms);
    if (expected.isValid())
        QCOMPARE(read.size, expected);
    else
        QCOMPARE(read.size, QSize(0, 0));
    QVERIFY2(read.peakBytes <= measuredBound(mostBytes),
             qPrintable(QStringLiteral("%1 MB").arg(read.peakBytes >> 20)));
}

Q_DECLARE_METATYPE(TgaStorage)

void TestTextureImage::everyTga_data()
{
    QTest::addColumn<TgaStorage>("storage");
    QTest::addColumn<bool>("footer");
    QTest::newRow("RLE, TGA 2.0") << TgaStorage::trueColourRle << true;
    QTest::newRow("RLE, old-style") << TgaStorage::trueColourRle << false;
    QTest::newRow("uncompressed, TGA 2.0 (Qt's own)") << TgaStorage::trueColour << true;
    QTest::newRow("uncompressed, old-style") << TgaStorage::trueColour << false;
    QTest::newRow("grey RLE") << TgaStorage::greyRle << true;
    QTest::newRow("colour-mapped, old-style") << TgaStorage::colourMapped << false;
}

// Each kind of TGA gives its picture pixel for pixel, read from a file by
// its name and from its bytes alone, as a map held inside a model is.
void TestTextureImage::everyTga()
{
    QFETCH(TgaStorage, storage);
    QFETCH(bool, footer);
    const QImage picture = tgaTestPicture(37, 23);
    const QByteArray bytes = tgaFile(picture, storage, footer);
    QImage expected = picture.convertToFormat(QImage::Format_RGB32);
    if (storage == TgaStorage::greyRle)
        for (int y = 0; y < expected.height(); ++y)
            for (int x = 0; x < expected.width(); ++x) {
                const int grey = qGray(expected.pixel(x, y)); // as the file holds it
                expected.setPixel(x, y, qRgb(grey, grey, grey));
            }

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("map.tga"));
    QVERIFY(writeFileBytes(path, bytes));
    const QImage fromFile = readTextureImage(path, limitsOf(4096));
    const QImage fromBytes = readTextureImageBytes(bytes, limitsOf(4096));
    QCOMPARE(textureSizeToRead(path, limitsOf(4096)), picture.size());
    for (const QImage& read : {fromFile, fromBytes}) {
        QCOMPARE(read.size(), picture.size());
        QCOMPARE(read.convertToFormat(QImage::Format_RGB32), expected);
    }
    // Over the texture's side it is read reduced, as any picture is.
    QCOMPARE(readTextureImageBytes(bytes, limitsOf(16)).size(), QSize(16, 9));
}

void TestTextureImage::brokenTgaRefused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("headerWhole"); // a size to plan by, though the rest is broken
    const QByteArray mapped = tgaFile(tgaTestPicture(8, 8), TgaStorage::colourMapped, false);
    QTest::newRow("colour map cut short") << mapped.left(18 + 5) << true;
    QTest::newRow("7 bits a pixel") << tgaHeader(2, 4, 4, 7) + QByteArray(64, '\x33') << false;
    QTest::newRow("no such image type")
        << tgaHeader(5, 4, 4, 24) + QByteArray(48, '\x33') << false;
    QTest::newRow("colour-mapped with 24-bit indices")
        << tgaHeader(9, 4, 4, 24, 2) + QByteArray(6 + 48, '\x33') << false;
    QTest::newRow("header alone, cut short") << tgaHeader(10, 4, 4, 24).left(12) << false;
}

// A TGA that neither Qt nor the fallback reads gives no picture, from a file
// or from bytes, and no size to plan by unless its header is whole.
void TestTextureImage::brokenTgaRefused()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, headerWhole);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("map.tga"));
    QVERIFY(writeFileBytes(path, bytes));
    QVERIFY(readTextureImage(path, limitsOf(4096)).isNull());
    QVERIFY(readTextureImageBytes(bytes, limitsOf(4096)).isNull());
    QCOMPARE(textureSizeToRead(path, limitsOf(4096)).isValid(), headerWhole);
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 3 && std::strcmp(argv[1], childOption) == 0)
        return readAndReport(QString::fromLocal8Bit(argv[2]));
    TestTextureImage test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_textureimage.moc"
