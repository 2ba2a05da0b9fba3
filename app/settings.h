#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

// What the viewer remembers between runs, in the user's settings store
// (QSettings: ~/.config/Sarvell/Sarvell.ini, or under $XDG_CONFIG_HOME).
// The store is looked at before each read and write as at start-up; while
// it is no store the viewer may read, it goes on with the values it last
// read or was given.
// The ring itself is not remembered: every start shows SideNum 3, Twist 1.
namespace Settings
{

// How many models File -> Recent Models lists.
constexpr int recentModelsKept = 8;
// A store larger than this is no store the viewer wrote: reading it would
// take seconds and hundreds of MB at every look-up.
constexpr qint64 largestStoreBytes = qint64(1) << 20;

// The store's file.
QString storePath();
// Sets the store aside, renamed beside itself, when it is larger than
// largestStoreBytes or cannot be read as settings, so the viewer starts
// afresh; what it did, for standard error, or empty when the store is sound.
QString setAsideBrokenStore();
// Called once, with the store's path, the first time after this call that a
// value cannot be written to it (an unwritable folder or file, or something
// other than a store put at its name while the viewer runs, which is left
// alone until the next start sets it aside).
void onWriteFailure(std::function<void(const QString& path)> tell);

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
// Takes path off the list, as one that can no longer be opened.
void removeRecentModel(const QString& path);
void clearRecentModels();

// A view option as remembered under key (its text, as its row reads it), or
// empty when none is.
QString viewOption(const char* key);
void setViewOption(const char* key, const QString& text);

// Whether View -> Show Ring was last checked; true at first.
bool ringShown();
void setRingShown(bool shown);

// path first in list, once, the list cut to recentModelsKept.
QStringList withRecentFirst(QStringList list, const QString& path);

} // namespace Settings
