#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// What the viewer remembers between runs, in the user's settings store
// (QSettings: ~/.config/Sarvell/Sarvell.ini, or under $XDG_CONFIG_HOME).
// The ring itself is not remembered: every start shows SideNum 3, Twist 1.
namespace Settings
{

// How many models File -> Recent Models lists.
constexpr int recentModelsKept = 8;

QByteArray windowGeometry();
void setWindowGeometry(const QByteArray& geometry);

// The folder a file dialog last used, by dialog ("open", "saveAs",
// "export"); empty when it has not been used.
QString dialogFolder(const char* dialog);
void setDialogFolder(const char* dialog, const QString& folder);
// Where a save dialog starts: name in the folder it was last in, else name
// alone, in the working folder.
QString dialogStart(const char* dialog, const QString& name);

// Absolute paths, the latest first.
QStringList recentModels();
// Puts path first, once, keeping recentModelsKept at most.
void addRecentModel(const QString& path);
void clearRecentModels();

// path first in list, once, the list cut to recentModelsKept.
QStringList withRecentFirst(QStringList list, const QString& path);

} // namespace Settings
