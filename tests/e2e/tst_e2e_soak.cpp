// A long session: the viewer under a steady stream of spin-box changes,
// drags and Saves for about a minute. Its resident memory, sampled after a
// warm-up, must not grow, and it must still answer at the end.
#include "picture.h"
#include "testdisplay.h"
#include "testfiles.h"
#include "testfolder.h"
#include "viewersession.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>

namespace
{

constexpr int warmUpRounds = 3;
constexpr qint64 soakMs = 45000;
constexpr qint64 allowedGrowthKb = 2048;
// Memory in use swings by a frame or so while images of a paint or a Save
// are alive: a round's sample is the lowest of a few readings, and each
// end of the run is judged by the median of this many rounds.
constexpr int samplesPerEnd = 5;
constexpr int readingsPerSample = 3;

// Resident set size in kB, from the kernel's view of the process; -1 when
// it cannot be read.
qint64 residentKb(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QRegularExpression line(QStringLiteral("^VmRSS:\\s+(\\d+) kB"),
                                  QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = line.match(QString::fromLatin1(status.readAll()));
    return match.hasMatch() ? match.captured(1).toLongLong() : -1;
}

qint64 settledResidentKb(qint64 pid)
{
    qint64 lowest = residentKb(pid);
    for (int i = 1; i < readingsPerSample; ++i) {
        QTest::qWait(200);
        lowest = std::min(lowest, residentKb(pid));
    }
    return lowest;
}

qint64 median(QList<qint64> samples)
{
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

} // namespace

class TestE2eSoak : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void memoryHoldsUnderAStreamOfCommands();

private:
    void round(ViewerSession& session, const QList<SpinBoxShape>& boxes, int n);

    TestDisplay display;
};

void TestE2eSoak::initTestCase()
{
    QVERIFY2(display.problem().isEmpty(), qPrintable(display.problem()));
}

// One of everything a user does: both spin boxes up and back down by keys
// and by their arrows, a drag with each button, a Save confirmed and
// dismissed.
void TestE2eSoak::round(ViewerSession& session, const QList<SpinBoxShape>& boxes, int n)
{
    const Desktop& desktop = display.desktop;
    const WindowId window = session.window();
    QVERIFY(desktop.focus(window));
    for (const SpinBoxShape& box : boxes) {
        QVERIFY(desktop.click(window, box.field()));
        QVERIFY(desktop.key(QStringLiteral("Up Up Page_Up")));
        QVERIFY(desktop.click(window, box.upArrow()));
        QVERIFY(desktop.click(window, box.downArrow()));
        QVERIFY(desktop.key(QStringLiteral("Page_Down Down Down")));
    }
    const QPoint centre = session.camera.view().center();
    const QPoint step(20 + n % 40, 10 + n % 25);
    for (int button : {1, 2, 3})
        QVERIFY(desktop.drag(window, centre, centre + step * (button % 2 ? 1 : -1), button));

    QVERIFY(desktop.key(QStringLiteral("ctrl+s")));
    const WindowId box = session.waitForOtherWindow(QStringLiteral("Sarvell"));
    QVERIFY2(box, "Save shows no box");
    QVERIFY2(session.dismiss(box), "the box does not go away");
}

void TestE2eSoak::memoryHoldsUnderAStreamOfCommands()
{
    TestFolder folder({textureFile, modelFile});
    // Every Save makes frame-sized images. By default glibc then raises its
    // threshold for mapping large blocks and serves them from a heap that
    // only grows, which looks like a leak of a frame or two per new high
    // mark. A fixed threshold gives such blocks back at once, so what is
    // left is what the viewer keeps.
    qputenv("MALLOC_MMAP_THRESHOLD_", "131072");
    qputenv("MALLOC_TRIM_THRESHOLD_", "131072");
    // Qt converts large images on as many pool threads as there are cores,
    // and each thread that allocates may get an arena of its own, which
    // keeps what it held: on a loaded machine with many cores that came to
    // megabytes of growth that no run alone showed. One arena for all.
    qputenv("MALLOC_ARENA_MAX", "1");
    ViewerSession session(display.desktop, folder);
    QVERIFY2(session.start(), qPrintable(session.failure()));
    const QList<SpinBoxShape> boxes =
        findSpinBoxes(session.camera.windowShot(), session.camera.view().bottom() + 1);
    QCOMPARE(boxes.size(), 2);

    int rounds = 0;
    for (; rounds < warmUpRounds; ++rounds) {
        round(session, boxes, rounds);
        if (QTest::currentTestFailed())
            return;
    }

    QList<qint64> samples;
    QElapsedTimer soak;
    soak.start();
    while (soak.elapsed() < soakMs || samples.size() < 2 * samplesPerEnd) {
        round(session, boxes, rounds++);
        if (QTest::currentTestFailed())
            return;
        samples.append(settledResidentKb(session.run.pid()));
        QVERIFY(samples.last() > 0);
    }

    const qint64 before = median(samples.mid(0, samplesPerEnd));
    const qint64 after = median(samples.mid(samples.size() - samplesPerEnd));
    qInfo("%d rounds in %lld s; resident memory %lld kB after warm-up, %lld kB at the end "
          "(growth %lld kB; lowest %lld, highest %lld)",
          rounds, soak.elapsed() / 1000, before, after, after - before,
          *std::min_element(samples.begin(), samples.end()),
          *std::max_element(samples.begin(), samples.end()));
#ifdef SARVELL_SANITIZED
    qInfo("not judged: the sanitizers' own bookkeeping holds on to freed memory");
#else
    QVERIFY2(after - before < allowedGrowthKb,
             qPrintable(QStringLiteral("resident memory grew by %1 kB").arg(after - before)));
#endif

    // Still answering: to the window manager, and to the user, whose Save
    // writes a new snapshot.
    QVERIFY2(display.desktop.answersPing(session.window(), 60), "the viewer does not answer");
    const QString snapshot = folder.filePath(QStringLiteral("SarvellSnapshot.png"));
    QVERIFY(QFile::remove(snapshot));
    QVERIFY(display.desktop.focus(session.window()));
    QVERIFY(display.desktop.key(QStringLiteral("ctrl+s")));
    const WindowId box = session.waitForOtherWindow(QStringLiteral("Sarvell"));
    QVERIFY2(box, "Save shows no box");
    QVERIFY(!QImage(snapshot).isNull());
    QVERIFY2(session.dismiss(box), "the box does not go away");
    QVERIFY2(session.closeAndWait(), qPrintable(session.failure()));
    QVERIFY2(session.endedCleanly(), qPrintable(session.exitReport()));
}

QTEST_GUILESS_MAIN(TestE2eSoak)
#include "tst_e2e_soak.moc"
