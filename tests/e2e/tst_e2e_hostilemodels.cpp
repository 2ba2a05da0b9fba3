// Model files made to hurt the viewer: tracks lib3ds cannot evaluate,
// gigabytes of nothing, a model holding nothing, a pipe. Named "knot3.3DS" at start-up they cost
// the model and nothing else; opened with File -> Open they get a message and the viewer plays on.
#include "keptpictures.h"
#include "modelfixtures.h"
#include "picture.h"
#include "testdisplay.h"
#include "testfiles.h"
#include "testfolder.h"
#include "viewersession.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QThread>

#include <lib3ds/file.h>

#include <sys/stat.h>

namespace
{

// How a model file is made in the run folder.
enum class Make {
    Unplayable,    // a fixture lib3ds writes and cannot evaluate
    SparseZeros,   // 2 GB of zero bytes
    HugeMainChunk, // a main chunk declaring 2 GB, in a sparse file that long
    PaddedKnot,    // the shipped knot followed by 2 GB of zeros
    EmptyModel,    // a main chunk holding nothing, followed by 2 GB of zeros
    Pipe,          // a FIFO no one writes
};

constexpr qint64 twoGigabytes = qint64{2} << 30;

bool makeModel(const QString& path, Make make, const std::string& fixture)
{
    switch (make) {
    case Make::Unplayable: {
        Lib3dsFile* scene = ModelFixtures::unplayable(fixture);
        const bool saved =
            scene && ModelFixtures::save(scene, QFile::encodeName(path).toStdString());
        if (scene)
            lib3ds_file_free(scene);
        return saved;
    }
    case Make::Pipe:
        return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
    case Make::SparseZeros:
    case Make::HugeMainChunk:
    case Make::PaddedKnot:
    case Make::EmptyModel:
        break;
    }
    QByteArray head;
    if (make == Make::EmptyModel) {
        head = QByteArray("\x4d\x4d\x06\x00\x00\x00", 6); // just its own header
    } else if (make == Make::HugeMainChunk) {
        head = QByteArray("\x4d\x4d", 2);
        for (int i = 0; i < 4; ++i)
            head.append(static_cast<char>(0x7FFFFFF0u >> (8 * i)));
    } else if (make == Make::PaddedKnot) {
        QFile knot(shippedFile(modelFile));
        if (!knot.open(QIODevice::ReadOnly))
            return false;
        head = knot.readAll();
    }
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(head) == head.size() &&
           file.resize(twoGigabytes);
}

// The most memory the process has held at once, in kilobytes; -1 when
// it cannot be read.
qint64 peakResidentKb(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

} // namespace

Q_DECLARE_METATYPE(Make)

class TestE2eHostileModels : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void startsWithTheRingAlone_data();
    void startsWithTheRingAlone();
    void openWarnsAndPlaysOn_data();
    void openWarnsAndPlaysOn();

private:
    void addRows();
    // Ends a session that must have kept running: it answers, shows only
    // its main window, and ends with 0 when closed.
    void closeCleanly(ViewerSession& session);

    TestDisplay display;
    QImage texturedRing; // the shipped texture, no model
    qint64 ringOnlyPeakKb = 0;
};

void TestE2eHostileModels::initTestCase()
{
    QVERIFY2(display.problem().isEmpty(), qPrintable(display.problem()));
    TestFolder folder({textureFile});
    ViewerSession session(display.desktop, folder);
    QVERIFY2(session.start(), qPrintable(session.failure()));
    texturedRing = session.camera.waitForStill();
    QVERIFY(!texturedRing.isNull());
    ringOnlyPeakKb = peakResidentKb(session.run.pid());
    QVERIFY(ringOnlyPeakKb > 0);
    closeCleanly(session);
}

void TestE2eHostileModels::closeCleanly(ViewerSession& session)
{
    QVERIFY2(display.desktop.answersPing(session.window(), 60), "the viewer does not answer");
    QCOMPARE(display.desktop.visibleWindows(session.run.pid()).size(), 1);
    QVERIFY2(session.closeAndWait(), qPrintable(session.failure()));
    QVERIFY2(session.endedCleanly(), qPrintable(session.exitReport()));
}

void TestE2eHostileModels::addRows()
{
    QTest::addColumn<Make>("make");
    QTest::addColumn<QString>("fixture");
    for (const std::string& name : ModelFixtures::unplayableNames())
        QTest::newRow(name.c_str()) << Make::Unplayable << QString::fromStdString(name);
    QTest::newRow("2 GB of zeros") << Make::SparseZeros << QString();
    QTest::newRow("main chunk of 2 GB") << Make::HugeMainChunk << QString();
    QTest::newRow("a pipe no one writes") << Make::Pipe << QString();
    QTest::newRow("a 3DS header holding nothing, and 2 GB of zeros")
        << Make::EmptyModel << QString();
}

void TestE2eHostileModels::startsWithTheRingAlone_data()
{
    addRows();
    QTest::newRow("knot and 2 GB of zeros") << Make::PaddedKnot << QString();
}

void TestE2eHostileModels::startsWithTheRingAlone()
{
    QFETCH(Make, make);
    QFETCH(QString, fixture);
    TestFolder folder({textureFile});
    QVERIFY(makeModel(folder.filePath(modelFile), make, fixture.toStdString()));
    ViewerSession session(display.desktop, folder);
    QVERIFY2(session.start(), qPrintable(session.failure()));
    const QImage first = session.camera.shot();
    const KeptPicture kept = keepImage(
        session.camera.windowShot(),
        QStringLiteral("e2e-hostile-%1.png").arg(QString::fromLatin1(QTest::currentDataTag())));

    if (make == Make::PaddedKnot) {
        // Only the knot's own bytes count: it plays as the shipped knot does.
        QVERIFY2(shapeDifference(first, texturedRing) > 0, "the knot does not show");
        QVERIFY2(!session.camera.waitForAnyChange(first).isNull(), "the knot does not move");
    } else {
        QVERIFY2(session.camera.waitFor(texturedRing), "not the textured ring alone");
        // Past the frames at which the unplayable tracks fall.
        QThread::msleep(1500);
        QVERIFY2(session.run.isRunning(), qPrintable(session.exitReport()));
    }
    // Two gigabytes were never read in: what the viewer holds is what it
    // holds with no model, give or take a generous margin, and the model
    // where there is one (its lists and, in a sanitizer build, their shadow).
    // A main chunk holding nothing still gives lib3ds's scene of 100 frames,
    // which plays, and repaints, like the knot.
    const bool plays = make == Make::PaddedKnot || make == Make::EmptyModel;
    const qint64 marginKb = (plays ? 600 : 100) * 1024;
    const qint64 peakKb = peakResidentKb(session.run.pid());
    QVERIFY2(
        peakKb > 0 && peakKb < ringOnlyPeakKb + marginKb,
        qPrintable(
            QStringLiteral("%1 kB at most, %2 kB with no model").arg(peakKb).arg(ringOnlyPeakKb)));
    closeCleanly(session);
}

void TestE2eHostileModels::openWarnsAndPlaysOn_data()
{
    addRows();
}

// File -> Open, through the file dialog a user has: the refusal shows in a
// message box, and once it is dismissed the shipped knot plays on.
void TestE2eHostileModels::openWarnsAndPlaysOn()
{
    QFETCH(Make, make);
    QFETCH(QString, fixture);
    TestFolder folder({textureFile, modelFile});
    QTemporaryDir elsewhere;
    const QString path = elsewhere.filePath(QStringLiteral("hostile.3ds"));
    QVERIFY(makeModel(path, make, fixture.toStdString()));
    ViewerSession session(display.desktop, folder);
    QVERIFY2(session.start(), qPrintable(session.failure()));

    QVERIFY(display.desktop.key(QStringLiteral("ctrl+o")));
    const WindowId dialog = session.waitForOtherWindow(QStringLiteral("Open Model"));
    QVERIFY2(dialog, "no file dialog");
    QVERIFY(display.desktop.focus(dialog));
    QVERIFY(display.desktop.type(path));
    QVERIFY(display.desktop.key(QStringLiteral("Return")));

    const WindowId box = session.waitForOtherWindow(QStringLiteral("Sarvell"));
    QVERIFY2(box, qPrintable(QStringLiteral("no message box\n") + session.failure()));
    const KeptPicture kept = keepImage(display.desktop.screenshot(box),
                                       QStringLiteral("e2e-hostile-open-%1.png")
                                           .arg(QString::fromLatin1(QTest::currentDataTag())));
    QVERIFY2(session.dismiss(box), "the box does not go away");

    const QImage after = session.camera.shot();
    QVERIFY2(!session.camera.waitForAnyChange(after).isNull(), "the knot no longer plays");
    closeCleanly(session);
}

QTEST_GUILESS_MAIN(TestE2eHostileModels)
#include "tst_e2e_hostilemodels.moc"
