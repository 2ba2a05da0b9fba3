#include "settings.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace
{

// One store whatever the application object was told its name is, so the
// window, its tests and the program all read the same file.
QSettings store()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Sarvell"),
                     QStringLiteral("Sarvell"));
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

QByteArray windowGeometry()
{
    return store().value(QLatin1String(geometryKey)).toByteArray();
}

void setWindowGeometry(const QByteArray& geometry)
{
    store().setValue(QLatin1String(geometryKey), geometry);
}

QString dialogFolder(const char* dialog)
{
    return store().value(folderKey(dialog)).toString();
}

void setDialogFolder(const char* dialog, const QString& folder)
{
    store().setValue(folderKey(dialog), folder);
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
    store().setValue(QLatin1String(recentKey),
                     withRecentFirst(recentModels(), QFileInfo(path).absoluteFilePath()));
}

void clearRecentModels()
{
    store().remove(QLatin1String(recentKey));
}

} // namespace Settings
