// No reader outlives the viewer: SIGINT, SIGTERM or SIGHUP to `sarvell
// --snapshot`, or to the window, while its reader of another format runs
// (waiting without using the processor, spinning, waiting with a child of
// its own, or blocked on a FIFO its glTF names as a buffer) leaves none of
// the reader's processes running, told by their process IDs. The snapshot
// ends as the signal ends a program, its target as it was and nothing
// beside it; the window closes as its user closes it. Nor does a reader
// outlive a viewer killed outright.
#include "processtable.h"
#include "testdisplay.h"
#include "testfolder.h"
#include "sarvellrun.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <csignal>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

// Every process below pid, children first.
QList<int> descendantsOf(int pid)
{
    QHash<int, QList<int>> children;
    for (const ProcessEntry& process : allProcesses())
        children[process.parent] << process.pid;
    QList<int> found = children.value(pid);
    for (int i = 0; i < found.size(); ++i)
        found << children.value(found[i]);
    return found;
}

// Running, or stopped: anything but gone or a zombie. A zombie this test
// was handed (it is the subreaper of whatever the viewer leaves) is reaped.
bool stillRuns(int pid)
{
    const ProcessEntry process = processEntry(pid);
    if (process.ended() && process.parent == int(::getpid()))
        ::waitpid(pid, nullptr, WNOHANG);
    return !process.ended();
}

// The readers the viewer runs: its processes below it, once there are as
// many as expected; fewer when they do not come.
QList<int> waitForReader(const SarvellRun& viewer, int processes)
{
    const QDeadlineTimer deadline(SarvellRun::startTimeoutMs);
    QList<int> found;
    while (!deadline.hasExpired() && viewer.isRunning()) {
        found = descendantsOf(int(viewer.pid()));
        if (found.size() >= processes)
            return found;
        QThread::msleep(50);
    }
    return found;
}

QList<int> stillRunning(const QList<int>& pids)
{
    QList<int> running;
    const QDeadlineTimer deadline(10000);
    do {
        running.clear();
        for (const int pid : pids)
            if (stillRuns(pid))
                running << pid;
        if (running.isEmpty())
            return running;
        QThread::msleep(50);
    } while (!deadline.hasExpired());
    return running;
}

} // namespace

class TestE2eReaderLifetime : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void readerGoneAfterSignal_data();
    void readerGoneAfterSignal();
    void readerGetsNoDescriptorOfTheViewers();

private:
    // A copy of the viewer whose reader misbehaves as how says.
    QString viewerWithReader(const QString& how);

    TestDisplay display;
    QTemporaryDir prefixes{QDir::currentPath() + "/reader-lifetime-XXXXXX"};
};

void TestE2eReaderLifetime::initTestCase()
{
    QVERIFY2(display.problem().isEmpty(), qPrintable(display.problem()));
    QVERIFY(prefixes.isValid());
    // What the viewer leaves is handed to this test, not to the system's
    // first process, which may never reap it.
    QCOMPARE(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
}

// The viewer finds its reader beside itself, as ../lib/sarvell/sarvell-reader:
// there, a script that starts the test build's reader, misbehaving.
QString TestE2eReaderLifetime::viewerWithReader(const QString& how)
{
    const QString prefix = prefixes.filePath(how);
    const QString viewer = prefix + "/bin/sarvell";
    if (QFile::exists(viewer))
        return viewer;
    const QString reader = prefix + "/lib/sarvell/sarvell-reader";
    if (!QDir().mkpath(prefix + "/bin") || !QDir().mkpath(prefix + "/lib/sarvell"))
        return {};
    if (::link(QFile::encodeName(sarvellBinary()).constData(),
               QFile::encodeName(viewer).constData()) != 0 &&
        !QFile::copy(sarvellBinary(), viewer))
        return {};
    QFile script(reader);
    const QByteArray text = "#!/bin/sh\nexec '" SARVELL_MISBEHAVING_READER "' --misbehave " +
                            how.toLatin1() + " \"$@\"\n";
    if (!script.open(QIODevice::WriteOnly) || script.write(text) != text.size())
        return {};
    script.close();
    if (!script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        return {};
    return viewer;
}

void TestE2eReaderLifetime::readerGoneAfterSignal_data()
{
    QTest::addColumn<bool>("window");
    QTest::addColumn<int>("signal");
    // How it misbehaves. The real reader refuses a FIFO a model names rather
    // than wait on it (the reader's confinement tests): "wait" is the reader
    // that waits for ever without using processor time.
    QTest::addColumn<QString>("reader");
    QTest::addColumn<int>("processes");  // the reader's, with its children
    const std::pair<const char*, int> quitSignals[] = {
        {"SIGINT", SIGINT}, {"SIGTERM", SIGTERM}, {"SIGHUP", SIGHUP}};
    for (const bool window : {false, true})
        for (const auto& [name, number] : quitSignals) {
            const char* command = window ? "window" : "snapshot";
            QTest::addRow("%s, %s, waiting", command, name) << window << number << "wait" << 1;
            QTest::addRow("%s, %s, spinning", command, name) << window << number << "spin" << 1;
            QTest::addRow("%s, %s, waiting with a child", command, name)
                << window << number << "wait-with-child" << 2;
        }
    // A viewer killed outright has no say: its reader dies with it all the
    // same (a child the reader made is the reader's to end).
    for (const bool window : {false, true}) {
        const char* command = window ? "window" : "snapshot";
        QTest::addRow("%s, SIGKILL, waiting", command) << window << SIGKILL << "wait" << 1;
        QTest::addRow("%s, SIGKILL, spinning", command) << window << SIGKILL << "spin" << 1;
    }
}

void TestE2eReaderLifetime::readerGoneAfterSignal()
{
    QFETCH(bool, window);
    QFETCH(int, signal);
    QFETCH(QString, reader);
    QFETCH(int, processes);

    TestFolder folder;
    QVERIFY(folder.isReady());
    const QString model = "model.obj";
    QVERIFY(folder.write(model, "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n"));
    const QString program = viewerWithReader(reader);
    QVERIFY(!program.isEmpty());
    const QByteArray old = "the picture as it was";
    QVERIFY(folder.write("shot.png", old));
    const QStringList before = QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden |
                                                             QDir::System | QDir::NoDotAndDotDot);

    const QStringList arguments =
        window ? QStringList{model} : QStringList{"--snapshot", "shot.png", model};
    SarvellRun viewer(display.desktop, folder.path(), arguments, program);
    QList<int> readers = waitForReader(viewer, processes);
    const auto endLeftOvers = qScopeGuard([&readers] {
        if (QTest::currentTestFailed())
            for (const int pid : readers)
                if (stillRuns(pid))
                    ::kill(pid, SIGKILL);
    });
    QVERIFY2(readers.size() == processes,
             qPrintable(QStringLiteral("%1 of the reader's processes seen\n").arg(readers.size()) +
                        viewer.log()));
    // Settled in what it does: waiting, spinning, or blocked on the FIFO.
    QThread::msleep(300);
    QVERIFY2(::kill(pid_t(viewer.pid()), signal) == 0, "the viewer is gone already");
    QVERIFY2(viewer.waitForExit(), "the viewer did not end");

    if (window && signal != SIGKILL) {
        // Closed as its user closes it, not ended by the signal.
        QVERIFY2(!viewer.crashed() && viewer.exitCode() == 0, qPrintable(viewer.log()));
    } else {
        QVERIFY2(viewer.crashed() && viewer.exitCode() == signal,
                 qPrintable(QStringLiteral("exit code %1\n").arg(viewer.exitCode()) +
                            viewer.log()));
        QFile shot(folder.filePath("shot.png"));
        QVERIFY(shot.open(QIODevice::ReadOnly));
        QCOMPARE(shot.readAll(), old);
    }
    const QList<int> left = stillRunning(readers);
    QVERIFY2(left.isEmpty(), qPrintable(QStringLiteral("still running: %1").arg(left.size())));
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                           QDir::NoDotAndDotDot),
             before);
}

// The viewer is handed a descriptor without the close-at-exec flag, as a
// careless parent hands one down: its reader, which lists what it has and
// fails, has only its standard three (told with the library's words).
void TestE2eReaderLifetime::readerGetsNoDescriptorOfTheViewers()
{
    TestFolder folder;
    QVERIFY(folder.write("model.obj", "v 0 0 0\n"));
    const QString program = viewerWithReader("descriptors");
    QVERIFY(!program.isEmpty());
    QProcess viewer;
    viewer.setWorkingDirectory(folder.path());
    viewer.setChildProcessModifier([] {
        const int handed = ::open("/dev/null", O_RDONLY);
        if (handed >= 0 && handed < 7)
            ::dup2(handed, 7);
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    });
    viewer.start(program, {"--snapshot", "shot.png", "--verbose", "model.obj"});
    QVERIFY(viewer.waitForFinished(SarvellRun::exitTimeoutMs));
    const QString errors = QString::fromLocal8Bit(viewer.readAllStandardError());
    QCOMPARE(viewer.exitCode(), 1);
    QVERIFY2(errors.contains(": descriptors: 0 1 2\n"), qPrintable(errors));
}

QTEST_GUILESS_MAIN(TestE2eReaderLifetime)
#include "tst_e2e_readerlifetime.moc"
