#include "datafiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

QString installedDataDirectory()
{
    return QDir::cleanPath(QCoreApplication::applicationDirPath() +
                           QStringLiteral("/../share/sarvell"));
}

QString dataFilePath(const QString& name)
{
    // Anything in the working folder under that name counts, even a broken
    // file: that one is the user's, and reads as broken.
    if (QFileInfo(name).exists() || QFileInfo(name).isSymLink())
        return name;
    const QString installed = installedDataDirectory() + QLatin1Char('/') + name;
    if (QFileInfo::exists(installed))
        return installed;
    return name;
}

std::string startupModelPath()
{
    return QFile::encodeName(dataFilePath(QStringLiteral("knot3.3DS"))).toStdString();
}
