// 3DS files made elsewhere, by other programs, each started as the
// viewer's "knot3.3DS": the viewer loads and plays it and keeps running.
#include "picture.h"
#include "runfolder.h"
#include "testdisplay.h"
#include "testfiles.h"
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
    OutOfView, // nodes hundreds of units out: the ring looks as with no model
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
    {"cubes_with_alpha.3DS", Shows::OutOfView},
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

private:
    TestDisplay display;
    QImage ringOnly;
};

void TestE2eShared3ds::initTestCase()
{
    QVERIFY2(display.problem().isEmpty(), qPrintable(display.problem()));

    RunFolder folder({textureFile});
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

    RunFolder folder({textureFile});
    QVERIFY(folder.copy(file, modelFile));
    ViewerSession session(display.desktop, folder);
    QVERIFY2(session.start(), qPrintable(session.failure()));
    const QImage first = session.camera.shot();
    keepImage(session.camera.windowShot(),
              QStringLiteral("e2e-3ds-%1.png").arg(QFileInfo(file).completeBaseName()));

    switch (shows) {
    case Shows::Moving: {
        QVERIFY2(shapeDifference(first, ringOnly) > 0, "the model does not show");
        const QImage later = session.camera.waitForAnyChange(first);
        QVERIFY2(!later.isNull(), "the model does not move");
        keepImage(later,
                  QStringLiteral("e2e-3ds-%1-later.png").arg(QFileInfo(file).completeBaseName()));
        break;
    }
    case Shows::Still: {
        const QImage still = session.camera.waitForStill();
        QVERIFY2(!still.isNull(), "the picture does not hold still");
        QVERIFY2(shapeDifference(still, ringOnly) > 0, "the model does not show");
        break;
    }
    case Shows::OutOfView:
        // Nor do its materials reach the ring.
        QVERIFY2(session.camera.waitFor(ringOnly), "the ring does not look as with no model");
        break;
    }

    QCOMPARE(display.desktop.visibleWindows(session.run.pid()).size(), 1);
    QVERIFY2(display.desktop.answersPing(session.window(), 60), "the viewer does not answer");
    QVERIFY2(session.closeAndWait(), qPrintable(session.failure()));
    QVERIFY2(session.endedCleanly(), qPrintable(session.exitReport()));
}

QTEST_GUILESS_MAIN(TestE2eShared3ds)
#include "tst_e2e_shared3ds.moc"
