#include "settings.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace
{

struct Text {
    Q_DECLARE_TR_FUNCTIONS(Settings)
};

// One store whatever the application object was told its name is, so the
// window, its tests and the program all read the same file. Named by its
// path, which follows $XDG_CONFIG_HOME as it stands at each call.
QSettings store()
{
    return QSettings(Settings::storePath(), QSettings::IniFormat);
}

std::function<void(const QString&)> writeFailureTold;
bool writeFailureSeen = false;

// Writes value under key only when it differs from the stored one, and says
// once when the store cannot be written.
void storeValue(const QString& key, const QVariant& value)
{
    QSettings settings = store();
    if (settings.contains(key) && settings.value(key) == value)
        return;
    settings.setValue(key, value);
    settings.sync();
    if (settings.status() == QSettings::AccessError && !writeFailureSeen) {
        writeFailureSeen = true;
        if (writeFailureTold)
            writeFailureTold(Settings::storePath());
    }
}

const char* const geometryKey = "window/geometry";
const char* const recentKey = "models/recent";

QString folderKey(const char* dialog)
{
    return QStringLiteral("folders/%1").arg(QLatin1String(dialog));
}

} // namespace

namespace Settings
{

QString storePath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("Sarvell/Sarvell.ini"));
}

QString setAsideBrokenStore()
{
    const QString path = storePath();
    const QFileInfo file(path);
    if (!file.exists())
        return {};
    QString why;
    if (!file.isFile())
        why = Text::tr("it is not a regular file");
    else if (file.size() > largestStoreBytes)
        why = Text::tr("it holds %1 bytes, and settings take at most %2")
                  .arg(file.size())
                  .arg(largestStoreBytes);
    else if (QSettings(path, QSettings::IniFormat).status() != QSettings::NoError)
        why = Text::tr("it cannot be read as settings");
    if (why.isEmpty())
        return {};
    const QString aside =
        path + QStringLiteral(".set-aside-") +
        QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    if (!QFile::rename(path, aside))
        return Text::tr("Sarvell: the settings in %1 are not used: %2; they could not be set "
                        "aside either, and nothing is remembered this time.")
            .arg(QDir::toNativeSeparators(path), why);
    return Text::tr("Sarvell: the settings in %1 were set aside as %2 (%3); starting afresh.")
        .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(aside), why);
}

void onWriteFailure(std::function<void(const QString& path)> tell)
{
    writeFailureTold = std::move(tell);
}

QByteArray windowGeometry()
{
    return store().value(QLatin1String(geometryKey)).toByteArray();
}

void setWindowGeometry(const QByteArray& geometry)
{
    storeValue(QLatin1String(geometryKey), geometry);
}

QString dialogFolder(const char* dialog)
{
    return store().value(folderKey(dialog)).toString();
}

void setDialogFolder(const char* dialog, const QString& folder)
{
    storeValue(folderKey(dialog), folder);
}

QString dialogStart(const char* dialog, const QString& name)
{
    const QString folder = dialogFolder(dialog);
    return folder.isEmpty() ? name : QDir(folder).filePath(name);
}

QStringList recentModels()
{
    QStringList list = store().value(QLatin1String(recentKey)).toStringList();
    list.removeAll(QString());
    return list.mid(0, recentModelsKept);
}

QStringList withRecentFirst(QStringList list, const QString& path)
{
    list.removeAll(path);
    list.prepend(path);
    return list.mid(0, recentModelsKept);
}

void addRecentModel(const QString& path)
{
    storeValue(QLatin1String(recentKey),
               withRecentFirst(recentModels(), QFileInfo(path).absoluteFilePath()));
}

void removeRecentModel(const QString& path)
{
    QStringList list = recentModels();
    if (list.removeAll(QFileInfo(path).absoluteFilePath()) > 0)
        storeValue(QLatin1String(recentKey), list);
}

void clearRecentModels()
{
    store().remove(QLatin1String(recentKey));
}

} // namespace Settings
