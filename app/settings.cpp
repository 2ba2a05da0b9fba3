#include "settings.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLockFile>
#include <QSettings>
#include <QStandardPaths>

#include <ctime>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>

namespace
{

struct Text {
    Q_DECLARE_TR_FUNCTIONS(Settings)
};

// Why the file at path is no store to read, or empty when it may be read
// (or is not there yet). Asked without opening the file: an open of a FIFO
// waits for a writer for ever, and no signal ends QSettings waiting in it.
QString refusalOf(const QString& path)
{
    struct stat status {
    };
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return {}; // not there, or out of reach: QSettings says so itself
    if (!S_ISREG(status.st_mode))
        return Text::tr("it is not a regular file");
    if (status.st_size > Settings::largestStoreBytes)
        return Text::tr("it holds %1 bytes, and settings take at most %2")
            .arg(qint64(status.st_size))
            .arg(Settings::largestStoreBytes);
    return {};
}

// The values last read from the store or given to it in this run, by key.
// Another program may put something else at the store's name while the
// viewer runs; until the next start sets that aside, the viewer goes on with
// these and leaves the file alone.
QHash<QString, QVariant>& lastKnown()
{
    static QHash<QString, QVariant> values;
    return values;
}

// QSettings reads the store as it is made and writes it as it syncs or is
// destroyed with changes pending, so a QSettings on it is made only after
// the file there has been looked at: here, and in the start-up check. Null
// when the store may not be read. One store whatever the application object was told its name is, so
// the window, its tests and the program all read the same file. Named by
// its path, which follows $XDG_CONFIG_HOME as it stands at each call.
std::unique_ptr<QSettings> openStore()
{
    const QString path = Settings::storePath();
    if (!refusalOf(path).isEmpty())
        return nullptr;
    return std::make_unique<QSettings>(path, QSettings::IniFormat);
}

std::function<void(const QString&)> writeFailureTold;
bool writeFailureSeen = false;

void tellWriteFailure()
{
    if (writeFailureSeen)
        return;
    writeFailureSeen = true;
    if (writeFailureTold)
        writeFailureTold(Settings::storePath());
}

QVariant storedValue(const QString& key)
{
    const std::unique_ptr<QSettings> settings = openStore();
    if (!settings)
        return lastKnown().value(key);
    QVariant value = settings->value(key);
    lastKnown().insert(key, value);
    return value;
}

// Writes value under key only when it differs from the stored one, and says
// once when the store cannot be written. A file at the store's name that is
// no store is not written over: another program put it there, and the next
// start sets it aside with a word on standard error.
void storeValue(const QString& key, const QVariant& value)
{
    lastKnown().insert(key, value);
    const std::unique_ptr<QSettings> settings = openStore();
    if (!settings) {
        tellWriteFailure();
        return;
    }
    const bool unchanged =
        settings->contains(key) ? settings->value(key) == value : !value.isValid();
    if (unchanged)
        return;
    // The write syncs at once: a change left pending would be written as
    // the object goes, unchecked.
    if (!refusalOf(Settings::storePath()).isEmpty()) {
        tellWriteFailure();
        return;
    }
    if (value.isValid())
        settings->setValue(key, value);
    else
        settings->remove(key);
    settings->sync();
    if (settings->status() == QSettings::AccessError)
        tellWriteFailure();
}

// QSettings takes a store of the size and time (to the millisecond) it last
// saw as unchanged, and answers from what it read then: another viewer's
// write of the same size within one tick of the file system's clock would go
// unseen. Before a read that a write follows, the store's time is set later
// than any it had.
void freshenStoreTime(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat status {
    };
    if (::stat(name.constData(), &status) != 0 || !S_ISREG(status.st_mode))
        return;
    auto milliseconds = [](const timespec& t) {
        return qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
    };
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    if (milliseconds(now) <= milliseconds(status.st_mtim)) {
        const qint64 later = milliseconds(status.st_mtim) + 1;
        now = {time_t(later / 1000), long(later % 1000) * 1000000};
    }
    const timespec times[2] = {{0, UTIME_OMIT}, now};
    ::utimensat(AT_FDCWD, name.constData(), times, 0);
}

// Held around a read-modify-write of the store, so that two viewers changing
// one list at the same moment take turns instead of each writing back the
// list it read, without the other's change. Not the store's name with
// ".lock": QSettings takes that lock itself while it writes, and a QLockFile
// is not taken twice. Holding it takes a read and a write of a small file:
// a lock older than staleAfterMs was left by a viewer that hangs, and one
// whose process has ended is taken over at once.
class StoreUpdate
{
public:
    StoreUpdate() : lock(Settings::storePath() + QStringLiteral(".update.lock"))
    {
        // The lock is made in the store's folder, which the first write makes.
        QDir().mkpath(QFileInfo(Settings::storePath()).absolutePath());
        lock.setStaleLockTime(staleAfterMs);
        // Where it cannot be had (a folder that takes no file, a viewer that
        // hangs holding it) the change goes ahead unlocked: remembering it
        // is worth more than waiting on another viewer's turn.
        lock.tryLock(waitMs);
        freshenStoreTime(Settings::storePath());
    }

private:
    static constexpr int waitMs = 2000;
    static constexpr int staleAfterMs = 5000;
    QLockFile lock;
};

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
    if (!QFileInfo::exists(path))
        return {};
    QString why = refusalOf(path);
    if (why.isEmpty() && QSettings(path, QSettings::IniFormat).status() != QSettings::NoError)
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
    writeFailureSeen = false;
}

QByteArray windowGeometry()
{
    return storedValue(QLatin1String(geometryKey)).toByteArray();
}

void setWindowGeometry(const QByteArray& geometry)
{
    storeValue(QLatin1String(geometryKey), geometry);
}

QString dialogFolder(const char* dialog)
{
    return storedValue(folderKey(dialog)).toString();
}

void setDialogFolder(const char* dialog, const QString& folder)
{
    storeValue(folderKey(dialog), folder);
}

QString dialogStart(const char* dialog, const QString& name)
{
    const QString folder = dialogFolder(dialog);
    // With "/tmp/out" remembered, "ring.png" gives "/tmp/out/ring.png"; an absolute name is kept
    // as it is.
    return folder.isEmpty() ? name : QDir(folder).filePath(name);
}

QStringList recentModels()
{
    QStringList list = storedValue(QLatin1String(recentKey)).toStringList();
    list.removeAll(QString());
    return list.mid(0, recentModelsKept);
}

QStringList withRecentFirst(QStringList list, const QString& path)
{
    // Removing first moves a known path up instead of doubling it: b added to a, b, c gives b, a,
    // c.
    list.removeAll(path);
    list.prepend(path);
    return list.mid(0, recentModelsKept);
}

void addRecentModel(const QString& path)
{
    const StoreUpdate update;
    storeValue(QLatin1String(recentKey),
               withRecentFirst(recentModels(), QFileInfo(path).absoluteFilePath()));
}

void removeRecentModel(const QString& path)
{
    const StoreUpdate update;
    QStringList list = recentModels();
    if (list.removeAll(QFileInfo(path).absoluteFilePath()) > 0)
        storeValue(QLatin1String(recentKey), list);
}

void clearRecentModels()
{
    const StoreUpdate update;
    storeValue(QLatin1String(recentKey), QVariant());
}

QString viewOption(const char* key)
{
    return storedValue(QLatin1String(key)).toString();
}

void setViewOption(const char* key, const QString& text)
{
    storeValue(QLatin1String(key), text);
}

bool ringShown()
{
    return storedValue(QStringLiteral("view/showRing")).toString() != QLatin1String("false");
}

void setRingShown(bool shown)
{
    storeValue(QStringLiteral("view/showRing"),
               shown ? QStringLiteral("true") : QStringLiteral("false"));
}

} // namespace Settings
