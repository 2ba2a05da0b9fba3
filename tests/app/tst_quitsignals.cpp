// A command without a window stopped by SIGINT, SIGTERM or SIGHUP while it
// writes its file: it ends as the signal ends a program, the file it was
// writing beside the target is gone and the target is as it was. The
// writer runs in a child process of the test, whose writes hang once its
// temporary file is open, and which is given a temporary file with a name
// in the folder (as file systems without unnamed temporary files give).
#include "quitsignals.h"
#include "ringexport.h"
#include "snapshot.h"
#include "testfolder.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTest>
#include <QThread>

#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <dlfcn.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

// Set in the child only: temporary files without a name are refused, and
// every write waits for ever.
bool unnamedFilesRefused = false;
bool writesHang = false;

template <typename Call> Call next(const char* name)
{
    return reinterpret_cast<Call>(dlsym(RTLD_NEXT, name));
}

// open's mode comes only with the flags that make a file.
int openRefusingUnnamed(const char* realName, const char* path, int flags, va_list rest)
{
    const mode_t mode = (flags & (O_CREAT | __O_TMPFILE)) ? va_arg(rest, int) : 0;
    if (unnamedFilesRefused && (flags & O_TMPFILE) == O_TMPFILE) {
        errno = EOPNOTSUPP;
        return -1;
    }
    return next<int (*)(const char*, int, ...)>(realName)(path, flags, mode);
}

} // namespace

// The program's own open and write come before the C library's, for Qt
// too; each hands over to the C library's unless told otherwise.
extern "C" int open(const char* path, int flags, ...)
{
    va_list rest;
    va_start(rest, flags);
    const int fd = openRefusingUnnamed("open", path, flags, rest);
    va_end(rest);
    return fd;
}

extern "C" int open64(const char* path, int flags, ...)
{
    va_list rest;
    va_start(rest, flags);
    const int fd = openRefusingUnnamed("open64", path, flags, rest);
    va_end(rest);
    return fd;
}

extern "C" ssize_t write(int fd, const void* bytes, size_t count)
{
    while (writesHang)
        ::pause();
    return next<ssize_t (*)(int, const void*, size_t)>("write")(fd, bytes, count);
}

namespace
{

bool writeWith(const QString& writer, const QString& path)
{
    if (writer == "snapshot") {
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::red);
        return writeSnapshot(image, path, "PNG");
    }
    return exportRing(5, 2, RingExportSettings(), path);
}

// What is in the folder besides the target, once there is something, or
// nothing after a while.
QStringList waitForOthers(const QString& folder, const QString& target)
{
    const QDeadlineTimer deadline(20000);
    for (;;) {
        QStringList others = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
        others.removeAll(target);
        if (!others.isEmpty() || deadline.hasExpired())
            return others;
        QThread::msleep(20);
    }
}

// How the child ended, once it has.
int endOf(pid_t child)
{
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

} // namespace

class TestQuitSignals : public QObject
{
    Q_OBJECT

private slots:
    void signalDuringWrite_data();
    void signalDuringWrite();
    void ignoredFromTheStartStaysIgnored();

private:
    // A child of the test, stopped in the middle of writing path with its
    // temporary file beside it; 0 when it did not get there.
    pid_t startWriting(const QString& writer, const QString& path, int ignoredSignal = 0);
};

pid_t TestQuitSignals::startWriting(const QString& writer, const QString& path, int ignoredSignal)
{
    const pid_t child = ::fork();
    if (child == 0) {
        // Should the test fail to stop it, it does not stay.
        ::alarm(60);
        if (ignoredSignal != 0)
            ::signal(ignoredSignal, SIG_IGN);
        endCleanlyOnQuitSignals();
        unnamedFilesRefused = true;
        writesHang = true;
        writeWith(writer, path);
        ::_exit(0);
    }
    const QFileInfo target(path);
    if (child < 0 || waitForOthers(target.path(), target.fileName()).size() != 1) {
        if (child > 0) {
            ::kill(child, SIGKILL);
            endOf(child);
        }
        return 0;
    }
    return child;
}

void TestQuitSignals::signalDuringWrite_data()
{
    QTest::addColumn<QString>("writer");
    QTest::addColumn<int>("signal");
    for (const char* writer : {"snapshot", "export"}) {
        QTest::addRow("%s, SIGINT", writer) << writer << SIGINT;
        QTest::addRow("%s, SIGTERM", writer) << writer << SIGTERM;
        QTest::addRow("%s, SIGHUP", writer) << writer << SIGHUP;
    }
}

void TestQuitSignals::signalDuringWrite()
{
    QFETCH(QString, writer);
    QFETCH(int, signal);
    TestFolder folder;
    QVERIFY(folder.isReady());
    const QString target = writer == "snapshot" ? "shot.png" : "ring.stl";
    const QString path = folder.filePath(target);
    const QByteArray old = "the file as it was";
    QVERIFY(folder.write(target, old));

    const pid_t child = startWriting(writer, path);
    QVERIFY2(child > 0, "no temporary file was seen beside the target");
    ::kill(child, signal);
    const int status = endOf(child);

    QVERIFY2(WIFSIGNALED(status), qPrintable(QString::number(status)));
    QCOMPARE(WTERMSIG(status), signal);
    QStringList left = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    QCOMPARE(left, QStringList{target});
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), old);
}

// As under nohup: the signal ignored changes nothing, the write goes on.
void TestQuitSignals::ignoredFromTheStartStaysIgnored()
{
    TestFolder folder;
    QVERIFY(folder.write("ring.stl", "the file as it was"));
    const pid_t child = startWriting("export", folder.filePath("ring.stl"), SIGHUP);
    QVERIFY2(child > 0, "no temporary file was seen beside the target");
    ::kill(child, SIGHUP);
    QThread::msleep(300);
    const bool stayed = ::waitpid(child, nullptr, WNOHANG) == 0;
    const int others = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size() - 1;
    ::kill(child, SIGTERM);
    const int status = endOf(child);
    QVERIFY(stayed);
    QCOMPARE(others, 1);
    QVERIFY(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
}

QTEST_GUILESS_MAIN(TestQuitSignals)
#include "tst_quitsignals.moc"
