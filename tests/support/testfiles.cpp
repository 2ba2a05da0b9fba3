/*
 * Builds paths from folders compiled in as macros, and reads or writes whole files in one call.
 */
#include "testfiles.h"

#include <QDir>
#include <QFile>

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

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    // An unreadable file and an empty one give the same result.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFileBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // A short count, or -1 on error, differs from the size and gives false.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}
