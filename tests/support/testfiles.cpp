#include "testfiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>

QString sourceDir()
{
    return QStringLiteral(SARVELL_SOURCE_DIR);
}
QString runDir()
{
    return QStringLiteral(SARVELL_RUN_DIR);
}
QString outsideModelsDir()
{
    return QDir(sourceDir()).absoluteFilePath(QStringLiteral("tests/data/3ds"));
}

QString shippedFile(const QString& name)
{
    return QDir(sourceDir()).filePath(QStringLiteral("data/") + name);
}

QString keepImage(const QImage& image, const QString& name)
{
    // Beside the test executable: tests may change the working folder.
    const QDir dir(QCoreApplication::applicationDirPath() + QStringLiteral("/images"));
    dir.mkpath(QStringLiteral("."));
    const QString path = dir.absoluteFilePath(name);
    image.save(path);
    return path;
}
