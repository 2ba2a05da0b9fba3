// The texture reader on real files: the shipped picture, valid pictures
// larger than Qt decodes by default, a decompression bomb, and names that are
// not regular files. No GL context: the reader makes no GL call.
#include "blackpng.h"
#include "keptpictures.h"
#include "largetexture.h"
#include "testfiles.h"
#include "textureimage.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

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

QTEST_GUILESS_MAIN(TestTextureImage)
#include "tst_textureimage.moc"
