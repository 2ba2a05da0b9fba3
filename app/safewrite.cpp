#include "safewrite.h"

#include "filehandle.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <new>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

struct Text {
    Q_DECLARE_TR_FUNCTIONS(SafeWrite)
};

// The temporary file being written, by the name the system has for it, for
// removeFileInProgress; the name is complete before it is marked known.
char fileInProgress[PATH_MAX];
std::atomic<bool> fileInProgressKnown{false};

// Names the open temporary file for as long as it lives. Where the system
// makes it without a name in the folder (O_TMPFILE), there is nothing to
// remove: a kill takes it with the process.
class FileInProgress
{
public:
    explicit FileInProgress(int fd)
    {
        char link[64];
        std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
        const ssize_t length = ::readlink(link, fileInProgress, sizeof fileInProgress - 1);
        if (length <= 0)
            return;
        fileInProgress[length] = '\0';
        static constexpr char unnamed[] = " (deleted)";
        const std::size_t tail = sizeof unnamed - 1;
        if (std::size_t(length) >= tail &&
            std::strcmp(fileInProgress + length - tail, unnamed) == 0)
            return;
        fileInProgressKnown.store(true);
    }
    ~FileInProgress() { fileInProgressKnown.store(false); }
    FileInProgress(const FileInProgress&) = delete;
    FileInProgress& operator=(const FileInProgress&) = delete;
};

QString systemError(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

// QSaveFile reports a short write (a full disk) only to the write itself and
// would still commit the truncated file, so every byte is checked here.
bool writeWhole(QSaveFile& file, const QByteArray& bytes)
{
    qint64 done = 0;
    while (done < bytes.size()) {
        const qint64 n = file.write(bytes.constData() + done, bytes.size() - done);
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

// Asked for the effective user, as the open is: access() and QFileInfo
// answer for the real one, which differs in a program that changed its user.
bool mayWrite(const QString& path)
{
    return ::faccessat(AT_FDCWD, QFile::encodeName(path).constData(), W_OK, AT_EACCESS) == 0;
}

// The folder that holds path, without resolving "..": a link's own folder is
// where the kernel looks for what it names.
QString folderOf(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash > 0 ? path.left(slash) : QStringLiteral("/");
}

// Whether the writer may follow link, which stands in folder, as the
// kernel lets it where fs.protected_symlinks is set: a link in a sticky,
// world-writable folder (/tmp) only when the writer or the folder's owner
// owns it. Links are followed here, not by the kernel, so the rule holds
// whatever the system's setting; otherwise another user's link there would
// turn a write by root onto a file of that user's choosing.
bool mayFollow(const struct stat& link, const struct stat& folder)
{
    const bool shared = (folder.st_mode & (S_ISVTX | S_IWOTH)) == (S_ISVTX | S_IWOTH);
    return !shared || link.st_uid == ::geteuid() || link.st_uid == folder.st_uid;
}

// The file written: the one path's links lead to, as that is the file
// replaced; nothing when a link on the way may not be followed.
std::optional<QString> targetOf(const QString& path)
{
    QString current =
        QDir::isAbsolutePath(path) ? path : QDir::currentPath() + QLatin1Char('/') + path;
    // As many as the kernel follows; past them, a loop's ELOOP refuses it.
    for (int hop = 0; hop < 40; ++hop) {
        const QByteArray name = QFile::encodeName(current);
        struct stat link {
        };
        if (::lstat(name.constData(), &link) != 0 || !S_ISLNK(link.st_mode))
            return current;
        const QString folder = folderOf(current);
        struct stat folderStatus {
        };
        if (::stat(QFile::encodeName(folder).constData(), &folderStatus) != 0)
            return current;
        if (!mayFollow(link, folderStatus))
            return std::nullopt;
        std::array<char, PATH_MAX> to{};
        const ssize_t length = ::readlink(name.constData(), to.data(), to.size());
        if (length <= 0 || std::size_t(length) == to.size())
            return current;
        const QString next = QFile::decodeName(QByteArray(to.data(), qsizetype(length)));
        current = QDir::isAbsolutePath(next) ? next : folder + QLatin1Char('/') + next;
    }
    return current;
}

// Something other than a regular file there (a pipe, a device, a socket, a
// folder, a link that leads round to itself), which a write would not store
// or a rename would throw away.
bool isOtherThanRegularFile(const QString& path)
{
    struct stat status {
    };
    if (::stat(QFile::encodeName(path).constData(), &status) == 0)
        return !S_ISREG(status.st_mode);
    return errno == ELOOP;
}

// Where no file can be made beside the target there is no room for the
// temporary file, but the existing file may still be written in place; that
// is the one case where writing in place beats failing.
bool onlyTheFileIsWritable(const QString& target)
{
    const QFileInfo info(target);
    return info.isFile() && mayWrite(target) && !mayWrite(info.absolutePath());
}

bool writeAllAt(int fd, const char* bytes, qint64 size)
{
    qint64 done = 0;
    while (done < size) {
        const ssize_t n = ::pwrite(fd, bytes + done, std::size_t(size - done), off_t(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = ENOSPC;
            return false;
        }
        done += n;
    }
    return true;
}

bool readAllAt(int fd, char* into, qint64 size)
{
    qint64 done = 0;
    while (done < size) {
        const ssize_t n = ::pread(fd, into + done, std::size_t(size - done), off_t(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

// bytes as the whole of the open file, on the disk.
bool replaceContents(int fd, const QByteArray& bytes)
{
    return writeAllAt(fd, bytes.constData(), bytes.size()) &&
           ::ftruncate(fd, off_t(bytes.size())) == 0 && ::fsync(fd) == 0;
}

// The file is written over where it stands: room for the new bytes is
// reserved first, so a full disk fails before anything changes, and the old
// bytes are kept to be put back if the write fails all the same.
bool writeInPlace(const QByteArray& bytes, const QString& target, QString* reason)
{
    const FileHandle file(::open(QFile::encodeName(target).constData(),
                                 O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.get() < 0) {
        *reason = systemError(errno);
        return false;
    }
    struct stat status {
    };
    if (::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode)) {
        *reason = Text::tr("not a regular file");
        return false;
    }
    if (status.st_size > largestFileWrittenInPlace) {
        *reason = Text::tr("it is too large to be written over where it stands");
        return false;
    }

    QByteArray old;
    try {
        old.resize(qsizetype(status.st_size));
    } catch (const std::bad_alloc&) {
        *reason = Text::tr("there is not enough memory to keep its old contents");
        return false;
    }
    if (!readAllAt(file.get(), old.data(), old.size())) {
        *reason = systemError(errno);
        return false;
    }
    if (bytes.size() > old.size()) {
        const int refused = ::posix_fallocate(file.get(), 0, off_t(bytes.size()));
        if (refused != 0) {
            // A reservation that failed part way may have lengthened it.
            const bool restored = ::ftruncate(file.get(), off_t(old.size())) == 0;
            const QString why = systemError(refused);
            *reason = restored ? Text::tr("%1; the file was left as it was").arg(why)
                               : Text::tr("%1; the file was damaged").arg(why);
            return false;
        }
    }
    if (replaceContents(file.get(), bytes))
        return true;

    const QString failure = systemError(errno);
    *reason = replaceContents(file.get(), old)
                  ? Text::tr("%1; the file was left as it was").arg(failure)
                  : Text::tr("%1; the file was damaged: its old contents could not be put back")
                        .arg(failure);
    return false;
}

// The new file takes the old one's owner, group and mode as far as the
// writer may give them: root any owner and group, another writer a group it
// belongs to; what cannot be given stays the writer's, as on any new file.
// Set-user and set-group bits are not carried over: they were given to the
// old bytes, not to these.
void keepOwnerAndMode(int fd, const struct stat& old)
{
    const bool given =
        ::fchown(fd, old.st_uid, old.st_gid) == 0 || ::fchown(fd, uid_t(-1), old.st_gid) == 0;
    Q_UNUSED(given)
    ::fchmod(fd, old.st_mode & 0777);
}

} // namespace

void removeFileInProgress() noexcept
{
    if (fileInProgressKnown.load())
        ::unlink(fileInProgress);
}

bool writeFileSafely(const QByteArray& bytes, const QString& path, QString* error)
{
    auto fail = [error](const QString& reason) {
        if (error)
            *error = reason;
        return false;
    };

    const std::optional<QString> followed = targetOf(path);
    if (!followed)
        return fail(Text::tr("it is another user's link in a shared folder"));
    const QString target = *followed;
    if (isOtherThanRegularFile(target))
        return fail(Text::tr("not a regular file"));
    if (onlyTheFileIsWritable(target)) {
        QString reason;
        return writeInPlace(bytes, target, &reason) || fail(reason);
    }

    struct stat old {
    };
    const bool replacing = ::stat(QFile::encodeName(target).constData(), &old) == 0;
    // The links are followed already: QSaveFile would follow them afresh.
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fail(file.errorString());
    // Forgotten once the file is renamed into place or removed.
    const FileInProgress inProgress(file.handle());
    if (!writeWhole(file, bytes)) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return fail(reason);
    }
    if (replacing)
        keepOwnerAndMode(int(file.handle()), old);
    if (!file.commit())
        return fail(file.errorString());
    return true;
}
