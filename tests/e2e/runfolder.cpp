/*
 * Finds input files in the source tree's data folder and puts them, or given bytes, into a
 * temporary folder, where one failure keeps the folder unready for good.
 */
#include "runfolder.h"

#include "testfiles.h"

#include <QDir>
#include <QFile>

QString shippedFile(const QString& name)
{
    return QDir(sourceDir()).filePath(QStringLiteral("data/") + name);
}

bool modelIsShipped()
{
    return QFile::exists(shippedFile(modelFile));
}

RunFolder::RunFolder(const QStringList& shipped)
{
    for (const QString& name : shipped)
        copy(shippedFile(name), name);
}

bool RunFolder::copy(const QString& source, const QString& name)
{
    // QFile::copy refuses to overwrite, so an earlier file of that name has to go first.
    QFile::remove(filePath(name));
    const bool copied = QFile::copy(source, filePath(name));
    ready = ready && copied;
    return copied;
}

bool RunFolder::write(const QString& name, const QByteArray& bytes)
{
    QFile file(filePath(name));
    const bool written =
        file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
    ready = ready && written;
    return written;
}
