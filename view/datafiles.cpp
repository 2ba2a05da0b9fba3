/*
 * Locates data files and the reader program from the executable's folder, which Qt knows only once
 * a QCoreApplication exists. A reader command set by the program takes precedence over the derived
 * path.
 */
#include "datafiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

QString installedDataDirectory()
{
    // The ".." is folded as text: /opt/x/bin gives /opt/x/share/sarvell.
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

namespace
{

std::vector<std::string>& chosenReaderCommand()
{
    // Built on first use, so it is ready however early a caller asks.
    static std::vector<std::string> command;
    return command;
}

} // namespace

std::vector<std::string> readerCommand()
{
    if (!chosenReaderCommand().empty())
        return chosenReaderCommand();
    const QString path = QDir::cleanPath(QCoreApplication::applicationDirPath() +
                                         QStringLiteral("/../lib/sarvell/sarvell-reader"));
    // The path is returned without checking that the file exists; a missing reader shows only when
    // it is run.
    return {QFile::encodeName(path).toStdString()};
}

void setReaderCommand(std::vector<std::string> command)
{
    chosenReaderCommand() = std::move(command);
}
