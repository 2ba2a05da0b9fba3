// The reader process's bounds, each on its own, and what is left of it
// afterwards: whichever way it ended, its process is reaped (not even a
// zombie stays) and nothing of its process group runs on; it sees no
// descriptor of the viewer's but its three.
#include "modelscene.h"
#include "processtable.h"
#include "readerprocess.h"
#include "testfiles.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QScopeGuard>
#include <QTest>

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

std::vector<std::string> misbehaving(const QString& how)
{
    return {SARVELL_MISBEHAVING_READER, "--misbehave", how.toStdString()};
}

std::string boxModel()
{
    return QFile::encodeName(QDir(sourceDir()).absoluteFilePath("tests/data/models/obj/box.obj"))
        .toStdString();
}

// Neither running nor a zombie waiting to be reaped.
bool processGone(int pid)
{
    return ::kill(pid, 0) != 0 && errno == ESRCH;
}

// The processes of the group that still run: a member killed after the
// reader was reaped is handed to another parent, which reaps it in its own
// time, so a zombie of the group does not count.
QList<int> runningInGroup(int group)
{
    QList<int> running;
    for (const ProcessEntry& process : allProcesses())
        if (process.group == group && !process.ended())
            running << process.pid;
    return running;
}

// A descriptor of the test's own, as a viewer is handed one by whatever
// started it: without the close-at-exec flag. Closed when it goes.
class HandedDown
{
public:
    HandedDown() : fd(::open("/dev/null", O_RDONLY)) {}
    ~HandedDown() { ::close(fd); }
    HandedDown(const HandedDown&) = delete;
    HandedDown& operator=(const HandedDown&) = delete;
    const int fd;
};

// The test's standard input, output and error closed for as long as it
// lives, as in a viewer started with them closed: the reader's pipes are
// then made on 0, 1 and 2 themselves.
class StandardStreamsClosed
{
public:
    StandardStreamsClosed()
    {
        for (int fd = 0; fd < 3; ++fd) {
            saved[fd] = ::fcntl(fd, F_DUPFD_CLOEXEC, 10);
            ::close(fd);
        }
    }
    ~StandardStreamsClosed()
    {
        for (int fd = 0; fd < 3; ++fd) {
            ::dup2(saved[fd], fd);
            ::close(saved[fd]);
        }
    }
    StandardStreamsClosed(const StandardStreamsClosed&) = delete;
    StandardStreamsClosed& operator=(const StandardStreamsClosed&) = delete;

private:
    int saved[3];
};

} // namespace

class TestReaderLimits : public QObject
{
    Q_OBJECT

private slots:
    void eachBoundOnItsOwn_data();
    void eachBoundOnItsOwn();
    void seesOnlyItsOwnDescriptors_data();
    void seesOnlyItsOwnDescriptors();
};

void TestReaderLimits::eachBoundOnItsOwn_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<int>("processorSeconds");
    QTest::addColumn<int>("maxOutputMb");
    QTest::addColumn<int>("memoryMb");
    QTest::addColumn<int>("giveUpAfterMs"); // 0: never
    QTest::addColumn<QString>("reason");    // empty: the model is read
    QTest::addColumn<int>("leastSeconds");  // how long it takes at least
    QTest::addColumn<int>("mostSeconds");   // how long it may take at most

    // The silence allowed is long, so only the processor time can stop it.
    QTest::newRow("processor time") << "spin" << 60 << 2 << 512 << 4096 << 0
                                    << "the reader used more than 2 seconds of processor time"
                                    << 0 << 40;
    // A reader that waits uses no processor time and writes nothing: only
    // its silence stops it.
    QTest::newRow("silent") << "wait" << 2 << 60 << 512 << 4096 << 0
                            << "the reader made no progress for 2 seconds" << 2 << 15;
    // Silence is counted from the last byte, not from the start.
    QTest::newRow("silent after writing for a while")
        << "murmur-then-wait" << 2 << 60 << 512 << 4096 << 0
        << "the reader made no progress for 2 seconds" << 5 << 20;
    // Four seconds of writing a little at a time, never silent for two.
    QTest::newRow("its description written slowly")
        << "trickle" << 2 << 60 << 512 << 4096 << 0 << "" << 4 << 20;
    QTest::newRow("talking on its error output while it reads")
        << "murmur" << 2 << 60 << 512 << 4096 << 0 << "" << 4 << 20;
    QTest::newRow("given up") << "wait" << 60 << 60 << 512 << 4096 << 300
                              << "its reading was given up" << 0 << 15;
    QTest::newRow("output past its limit") << "flood" << 60 << 60 << 3 << 4096 << 0
                                           << "the reader's description is larger than 3 MB" << 0
                                           << 30;
    QTest::newRow("memory") << "allocate" << 60 << 60 << 512 << 256 << 0
                            << "the reader ran out of memory (it may use 256 MB)" << 0 << 30;
    QTest::newRow("crash") << "crash" << 60 << 60 << 512 << 4096 << 0
                           << "the reader stopped (signal 11)" << 0 << 30;
    // It ended with status 0 and wrote the whole description; only a child
    // it left keeps the pipe open. The description is taken, and the child
    // does not outlive the reading.
    QTest::newRow("a child of its left holding the output")
        << "leave-child" << 20 << 60 << 512 << 4096 << 0 << "" << 0 << 10;
}

void TestReaderLimits::eachBoundOnItsOwn()
{
    QFETCH(QString, how);
    QFETCH(int, seconds);
    QFETCH(int, processorSeconds);
    QFETCH(int, maxOutputMb);
    QFETCH(int, memoryMb);
    QFETCH(int, giveUpAfterMs);
    QFETCH(QString, reason);
    QFETCH(int, leastSeconds);
    QFETCH(int, mostSeconds);

    ReaderLimits limits;
    limits.seconds = seconds;
    limits.processorSeconds = processorSeconds;
    limits.maxOutput = std::size_t(maxOutputMb) << 20;
    limits.memoryBytes = std::uint64_t(memoryMb) << 20;
    QElapsedTimer took;
    took.start();
    const ReaderWait waiting = [&] { return giveUpAfterMs == 0 || took.elapsed() < giveUpAfterMs; };
    int pid = 0;
    pid_t groupAtStart = 0;
    const ReaderStarted started = [&](int child) {
        pid = child;
        groupAtStart = ::getpgid(child);
    };

    // A failing row leaves nothing behind for the next.
    const auto endLeftOvers = qScopeGuard([&pid] {
        if (!QTest::currentTestFailed() || pid <= 0)
            return;
        for (const int member : runningInGroup(pid))
            ::kill(member, SIGKILL);
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    });
    std::string why;
    const auto bytes = runReader(misbehaving(how), boxModel(), limits, why, waiting, started);
    const qint64 elapsed = took.elapsed();

    QVERIFY(pid > 0);
    QCOMPARE(groupAtStart, pid_t(pid));
    QVERIFY2(processGone(pid), "the reader was not reaped, or still runs");
    QTRY_COMPARE_WITH_TIMEOUT(runningInGroup(pid), QList<int>(), 5000);
    QCOMPARE(QString::fromStdString(why), reason);
    QVERIFY2(elapsed < mostSeconds * 1000, qPrintable(QString::number(elapsed)));
    QVERIFY2(elapsed >= leastSeconds * 1000, qPrintable(QString::number(elapsed)));
    if (!reason.isEmpty()) {
        QVERIFY(!bytes);
        return;
    }
    QVERIFY(bytes);
    ModelScene scene;
    QVERIFY2(scene.loadDescription(*bytes, &why), why.c_str());
    QVERIFY(scene.sceneData());
}

void TestReaderLimits::seesOnlyItsOwnDescriptors_data()
{
    QTest::addColumn<bool>("handedOneDown");
    QTest::addColumn<bool>("streamsClosed");
    QTest::newRow("the viewer as started") << false << false;
    QTest::newRow("a descriptor handed down to the viewer") << true << false;
    QTest::newRow("the viewer's standard streams closed") << false << true;
}

// The reader lists what it was given and fails, saying so in its words.
void TestReaderLimits::seesOnlyItsOwnDescriptors()
{
    QFETCH(bool, handedOneDown);
    QFETCH(bool, streamsClosed);
    std::optional<HandedDown> handed;
    if (handedOneDown) {
        handed.emplace();
        QVERIFY(handed->fd > 2);
    }
    std::optional<StandardStreamsClosed> closed;
    if (streamsClosed)
        closed.emplace();
    std::string why;
    const auto bytes = runReader(misbehaving("descriptors"), boxModel(), {}, why);
    closed.reset();
    QVERIFY(!bytes);
    // The reader's words come last, after the viewer's sentence.
    QCOMPARE(QString::fromStdString(why).section('\n', -1), QString("descriptors: 0 1 2"));
}

QTEST_GUILESS_MAIN(TestReaderLimits)
#include "tst_readerlimits.moc"
