#include "keptpictures.h"

#include "pixelcompare.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTest>

namespace
{

bool keepingEverything()
{
    return qEnvironmentVariableIntValue("SARVELL_KEEP_PICTURES") == 1;
}

// Test programs name their pictures on their own; the program's name in
// front keeps two programs' pictures apart in the one folder.
QString keptPath(const QString& name)
{
    return QDir(keptPicturesFolder())
        .filePath(QFileInfo(QCoreApplication::applicationFilePath()).fileName() + QLatin1Char('-') +
                  name);
}

// When the test failed, or when asked to keep everything; else an older
// run's picture of the name goes, so the folder holds no stale failures.
bool keeping()
{
    return QTest::currentTestFailed() || keepingEverything();
}

// What this run kept, which a later test of the same picture name that
// passes must leave.
QSet<QString>& keptThisRun()
{
    static QSet<QString> paths;
    return paths;
}

void keep(const QImage& image, const QString& path)
{
    if (image.isNull()) {
        qWarning("no picture to keep as %s: it is empty", qPrintable(path));
        return;
    }
    QDir().mkpath(QFileInfo(path).path());
    if (image.save(path)) {
        keptThisRun().insert(path);
        qInfo("kept picture %s", qPrintable(path));
    } else {
        qWarning("could not keep picture %s", qPrintable(path));
    }
}

void forget(const QString& path)
{
    if (!keptThisRun().contains(path))
        QFile::remove(path);
}

void keepOrForget(const QImage& image, const QString& path)
{
    if (keeping())
        keep(image, path);
    else
        forget(path);
}

QString withSuffix(const QString& name, const char* suffix)
{
    return name + QLatin1Char('-') + QLatin1String(suffix) + QStringLiteral(".png");
}

} // namespace

QString keptPicturesFolder()
{
    return QStringLiteral(SARVELL_KEPT_PICTURES_DIR);
}

KeptPicture::KeptPicture(const QImage& image, const QString& name)
    : image(image), file(keptPath(name))
{
}

KeptPicture::~KeptPicture()
{
    keepOrForget(image, file);
}

KeptPicture keepImage(const QImage& image, const QString& name)
{
    return KeptPicture(image, name);
}

QString keepForFailure(const QImage& image, const QString& name)
{
    const QString path = keptPath(name);
    keep(image, path);
    return path;
}

PictureComparison::PictureComparison(const QImage& actual, const QImage& expected,
                                     const QString& name, int tolerance)
    : actual(actual), expected(expected), name(name), tolerance(tolerance),
      count(differingPixels(actual, expected, tolerance))
{
}

PictureComparison::~PictureComparison()
{
    const QString diffPath = keptPath(withSuffix(name, "diff"));
    keepOrForget(actual, keptPath(withSuffix(name, "actual")));
    keepOrForget(expected, keptPath(withSuffix(name, "expected")));
    if (keeping())
        keep(differenceImage(actual, expected, tolerance), diffPath);
    else
        forget(diffPath);
}

QRect PictureComparison::bounds() const
{
    return differenceBounds(actual, expected, tolerance);
}

QByteArray PictureComparison::message() const
{
    return QByteArray::number(count) + " of " +
           QByteArray::number(
               qMax(actual.width() * actual.height(), expected.width() * expected.height())) +
           " pixels differ; on failure see " +
           keptPath(withSuffix(name, "{actual,expected,diff}")).toLocal8Bit();
}
