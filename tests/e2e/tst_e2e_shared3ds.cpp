// 3DS files made elsewhere, by other programs, each started as the
// viewer's "knot3.3DS": the viewer loads and plays it and keeps running.
#include "keptpictures.h"
#include "picture.h"
#include "testdisplay.h"
#include "testfiles.h"
#include "testfolder.h"
#include "viewersession.h"

#include <QDir>
#include <QTest>

namespace
{

QString sharedModels()
{
    return outsideModelsDir();
}

// What a file shows at the viewer's model scale, from what it holds.
enum class Shows {
    Moving,    // object nodes whose keys move them
    Still,     // object nodes that hold their place
};

struct Expectation {
    const char* file;
    Shows shows;
};

const Expectation expectations[] = {
    {"RotatingCube.3DS", Shows::Moving},
    {"CameraRollAnim.3ds", Shows::Still},
    {"cube_with_diffuse_texture.3DS", Shows::Still},
    {"cube_with_specular_texture.3DS", Shows::Still},
    {"CameraRollAnimWithChildObject.3ds", Shows::Moving},
    {"TargetCameraAnim.3ds", Shows::Still},
    {"test1.3ds", Shows::Still},
    // Nodes hundreds of units out: beyond the ring, at the view's edge, where
    // the depth range that holds the whole scene leaves them in the picture.
    {"cubes_with_alpha.3DS", Shows::Still},
    {"fels.3ds", Shows::Still}, // meshes and no keyframer: drawn where they are stored
};

} // namespace

Q_DECLARE_METATYPE(Shows)

class TestE2eShared3ds : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyFileIsKnown();
    void playsEachFile_data();
    void playsEachFile();
    void opensEachFileFromTheCommandLine_data();
    void opensEachFileFromTheCommandLine();
    void badFileOnTheCommandLine();

private:
    TestDisplay display;
    QImage ringOnly;
};

void TestE2eShared3ds::initTestCase()
{
    QVERIFY2(display.problem().isEmpty(), qPrintable(display.problem()));

    TestFolder folder({textureFile});
    ViewerSession session(display.desktop, folder);
    QVERIFY2(session.start(), qPrintable(session.failure()));
    ringOnly = session.camera.waitForStill();
    QVERIFY(!ringOnly.isNull());
}

// A file added to the folder gets its own row below, with what it shows.
void TestE2eShared3ds::everyFileIsKnown()
{
    const QStringList files =
        QDir(sharedModels())
            .entryList({QStringLiteral("*.3ds")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    QVERIFY(!files.isEmpty());
    for (const QString& file : files) {
        const bool known =
            std::any_of(std::begin(expectations), std::end(expectations),
                        [&](const Expectation& e) { return file == QLatin1String(e.file); });
        QVERIFY2(known, qPrintable(file + QStringLiteral(" has no row")));
    }
}

void TestE2eShared3ds::playsEachFile_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<Shows>("shows");
    for (const Expectation& e : expectations)
        QTest::newRow(e.file) << QDir(sharedModels()).filePath(QString::fromLatin1(e.file))
                              << e.shows;
}

void TestE2eShared3ds::playsEachFile()
{
    QFETCH(QString, file);
    QFETCH(Shows, shows);
    QVERIFY2(QFile::exists(file), qPrintable(file));

    TestFolder folder({textureFile});
    QVERIFY(folder.copy(file, modelFile));
    ViewerSession session(display.desktop, folder);
    QVERIFY2(session.start(), qPrintable(session.failure()));
    const QImage first = session.camera.shot();
    const KeptPicture kept =
        keepImage(session.camera.windowShot(),
                  QStringLiteral("e2e-3ds-%1.png").arg(QFileInfo(file).completeBaseName()));

    switch (shows) {
    case Shows::Moving: {
        QVERIFY2(shapeDifference(first, ringOnly) > 0, "the model does not show");
        const QImage later = session.camera.waitForAnyChange(first);
        QVERIFY2(!later.isNull(), "the model does not move");
        const KeptPicture keptLater = keepImage(
            later, QStringLiteral("e2e-3ds-%1-later.png").arg(QFileInfo(file).completeBaseName()));
        break;
    }
    case Shows::Still: {
        const QImage still = session.camera.waitForStill();
        QVERIFY2(!still.isNull(), "the picture does not hold still");
        QVERIFY2(shapeDifference(still, ringOnly) > 0, "the model does not show");
        break;
    }
    }

    QCOMPARE(display.desktop.visibleWindows(session.run.pid()).size(), 1);
    QVERIFY2(display.desktop.answersPing(session.window(), 60), "the viewer does not answer");
    QVERIFY2(session.closeAndWait(), qPrintable(session.failure()));
    QVERIFY2(session.endedCleanly(), qPrintable(session.exitReport()));
}

void TestE2eShared3ds::opensEachFileFromTheCommandLine_data()
{
    QTest::addColumn<QString>("file");
    for (const Expectation& e : expectations)
        QTest::newRow(e.file) << QDir(sharedModels()).filePath(QString::fromLatin1(e.file));
}

// Named on the command line, a file is fitted into the ring's hole, upright,
// in its own materials and the images beside it, in place of the start-up
// model.
void TestE2eShared3ds::opensEachFileFromTheCommandLine()
{
    QFETCH(QString, file);
    TestFolder folder({textureFile});
    ViewerSession session(display.desktop, folder, {file});
    QVERIFY2(session.start(), qPrintable(session.failure()));
    QVERIFY2(!session.camera.waitForAnyChange(ringOnly).isNull(), "no model shows");
    // The caption names the file opened, as a document window's does.
    const QString caption = QFileInfo(file).fileName() + QStringLiteral(" \u2014 Sarvell");
    QTRY_COMPARE(display.desktop.windowName(session.window()), caption);
    // Paused, a moving model rests and is drawn smooth, as the ring alone was.
    QVERIFY(display.desktop.focus(session.window()));
    QVERIFY(display.desktop.key(QStringLiteral("space")));
    const QImage shown = session.camera.waitForStill();
    QVERIFY2(!shown.isNull(), "the paused model does not hold still");
    const KeptPicture kept =
        keepImage(session.camera.windowShot(),
                  QStringLiteral("e2e-3ds-opened-%1.png").arg(QFileInfo(file).completeBaseName()));

    // What the model adds lies across the ring's hole, not beyond the ring.
    const QRect ring = foregroundBounds(ringOnly);
    const QRect model = differenceBounds(shown, ringOnly);
    QVERIFY2(model.left() > ring.left() && model.right() < ring.right() &&
                 model.bottom() < ring.bottom(),
             qPrintable(QStringLiteral("model at %1,%2 %3x%4 in a ring at %5,%6 %7x%8")
                            .arg(model.x())
                            .arg(model.y())
                            .arg(model.width())
                            .arg(model.height())
                            .arg(ring.x())
                            .arg(ring.y())
                            .arg(ring.width())
                            .arg(ring.height())));
    QVERIFY2(model.width() > ring.width() / 8, "the model is a speck");

    QCOMPARE(display.desktop.visibleWindows(session.run.pid()).size(), 1);
    QVERIFY2(session.closeAndWait(), qPrintable(session.failure()));
    QVERIFY2(session.endedCleanly(), qPrintable(session.exitReport()));
}

// The viewer starts all the same, says why, and plays the start-up model.
void TestE2eShared3ds::badFileOnTheCommandLine()
{
    TestFolder folder({textureFile, modelFile});
    ViewerSession session(display.desktop, folder, {folder.filePath(textureFile)});
    QVERIFY2(session.start(), qPrintable(session.failure()));
    const WindowId box = session.waitForOtherWindow(QStringLiteral("Sarvell"));
    QVERIFY2(box, "no message");
    const KeptPicture kept =
        keepImage(display.desktop.screenshot(box), QStringLiteral("e2e-3ds-opened-bad.png"));
    QVERIFY2(session.dismiss(box), "the message does not go away");
    const QImage knot = session.camera.shot();
    QVERIFY2(shapeDifference(knot, ringOnly) > 0, "the start-up model does not show");
    QVERIFY2(!session.camera.waitForAnyChange(knot).isNull(), "the start-up model does not play");
    QVERIFY2(session.closeAndWait(), qPrintable(session.failure()));
    QVERIFY2(session.endedCleanly(), qPrintable(session.exitReport()));
}

QTEST_GUILESS_MAIN(TestE2eShared3ds)
#include "tst_e2e_shared3ds.moc"
