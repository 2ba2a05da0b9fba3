#include "safewrite.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <fcntl.h>
#include <unistd.h>

namespace
{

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

// Where no file can be made beside the target there is no room for the
// temporary file, but the existing file may still be written in place; that
// is the one case where losing the protection beats failing. A link is
// judged by the file it points to, as that is the file replaced.
bool onlyTheFileIsWritable(const QString& path)
{
    const QFileInfo named(path);
    const QFileInfo target(named.isSymLink() ? named.canonicalFilePath()
                                             : named.absoluteFilePath());
    return target.isFile() && mayWrite(target.filePath()) && !mayWrite(target.absolutePath());
}

} // namespace

bool writeFileSafely(const QByteArray& bytes, const QString& path, QString* error)
{
    auto fail = [error](const QString& reason) {
        if (error)
            *error = reason;
        return false;
    };

    QSaveFile file(path);
    file.setDirectWriteFallback(onlyTheFileIsWritable(path));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fail(file.errorString());
    if (!writeWhole(file, bytes)) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return fail(reason);
    }
    if (!file.commit())
        return fail(file.errorString());
    return true;
}
