// The installed viewer started from a folder that holds none of its files,
// as a user starts it from a menu: it finds its texture and its model in the
// data folder installed beside it, also after the install has been moved.
#include "installtree.h"
#include "keptpictures.h"
#include "picture.h"
#include "testdisplay.h"
#include "testfiles.h"
#include "testfolder.h"
#include "viewersession.h"

#include <QTest>

namespace
{

// A file of the model's name that reads as no model: the working folder's
// file wins over the installed one, so the ring shows alone.
const QByteArray notAModel = QByteArrayLiteral("not a 3DS file");

} // namespace

class TestInstalledViewer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void showsTexturedRingAndKnot_data();
    void showsTexturedRingAndKnot();

private:
    // The view after start-up once it holds still, or null, with the reason.
    QImage stillPicture(const QString& program, const TestFolder& folder, QString* failure);

    TestDisplay display;
    QImage buildRing; // the build's viewer in a folder of the shipped texture and no model
};

QImage TestInstalledViewer::stillPicture(const QString& program, const TestFolder& folder,
                                         QString* failure)
{
    ViewerSession session(display.desktop, folder, {}, program);
    if (!session.start()) {
        *failure = session.failure();
        return {};
    }
    const QImage picture = session.camera.waitForStill();
    if (picture.isNull())
        *failure = QStringLiteral("the view never held still");
    return picture;
}

void TestInstalledViewer::initTestCase()
{
    QVERIFY2(display.problem().isEmpty(), qPrintable(display.problem()));
    TestFolder folder({textureFile});
    QVERIFY(folder.write(modelFile, notAModel));
    QString failure;
    buildRing = stillPicture(sarvellBinary(), folder, &failure);
    QVERIFY2(!buildRing.isNull(), qPrintable(failure));
}

void TestInstalledViewer::showsTexturedRingAndKnot_data()
{
    QTest::addColumn<bool>("moved");
    QTest::newRow("where installed") << false;
    QTest::newRow("prefix moved after installing") << true;
}

void TestInstalledViewer::showsTexturedRingAndKnot()
{
    QFETCH(bool, moved);
    InstallTree tree;
    QVERIFY2(tree.isReady(), qPrintable(tree.failure()));
    if (moved)
        QVERIFY(tree.moveTo(QStringLiteral("moved")));

    // The ring alone: the installed texture, the same picture as the build's
    // viewer draws from the shipped one.
    TestFolder withoutModel;
    QVERIFY(withoutModel.write(modelFile, notAModel));
    QString failure;
    const QImage ring = stillPicture(tree.program(), withoutModel, &failure);
    QVERIFY2(!ring.isNull(), qPrintable(failure));
    const KeptPicture keptRing = keepImage(ring, QStringLiteral("install-ring.png"));
    const KeptPicture keptBuildRing =
        keepImage(buildRing, QStringLiteral("install-build-ring.png"));
    QVERIFY2(foregroundCount(ring) > ring.width() * ring.height() / 20, "no ring in view");
    QVERIFY2(plainColourShare(ring) < 0.5, "the ring is not textured");
    QVERIFY2(differingPixels(ring, buildRing) == 0,
             "the installed viewer draws the ring unlike the build's with the shipped texture");

    // From a folder of nothing, the installed knot plays in it too.
    TestFolder empty;
    ViewerSession session(display.desktop, empty, {}, tree.program());
    QVERIFY2(session.start(), qPrintable(session.failure()));
    const QImage scene = session.camera.shot();
    const KeptPicture keptWindow =
        keepImage(session.camera.windowShot(), moved ? QStringLiteral("install-moved.png")
                                                     : QStringLiteral("install-window.png"));
    QVERIFY2(plainColourShare(scene) < 0.5, "the ring is not textured");
    QVERIFY2(shapeDifference(scene, ring) > 0, "the knot does not show");
}

QTEST_GUILESS_MAIN(TestInstalledViewer)
#include "tst_installedviewer.moc"
