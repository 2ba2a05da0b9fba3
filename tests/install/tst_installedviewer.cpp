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

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTest>

namespace
{

// A file of the model's name that reads as no model: the working folder's
// file wins over the installed one, so the ring shows alone.
const QByteArray notAModel = QByteArrayLiteral("not a 3DS file");

// Where a link in the working folder under a data file's name leads.
enum class LinkTo { Nowhere, Folder, ReadableFile };

// A texture unlike the shipped one: broad green and blue bands.
QByteArray bandedTexture()
{
    QImage image(64, 64, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, (y / 16) % 2 ? qRgb(30, 200, 60) : qRgb(40, 60, 220));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

} // namespace

Q_DECLARE_METATYPE(LinkTo)

class TestInstalledViewer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void showsTexturedRingAndKnot_data();
    void showsTexturedRingAndKnot();
    void workingFolderLinkWins_data();
    void workingFolderLinkWins();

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

void TestInstalledViewer::workingFolderLinkWins_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<LinkTo>("target");
    QTest::newRow("model: dangling link") << modelFile << LinkTo::Nowhere;
    QTest::newRow("model: link to a folder") << modelFile << LinkTo::Folder;
    QTest::newRow("texture: dangling link") << textureFile << LinkTo::Nowhere;
    QTest::newRow("texture: link to a readable file") << textureFile << LinkTo::ReadableFile;
}

// A link in the working folder under a data file's name is the user's file,
// whatever it leads to: the installed file is not read in its place, and the
// picture is the one a plain file of what the link leads to gives (a broken
// file's, where it leads to nothing readable).
void TestInstalledViewer::workingFolderLinkWins()
{
    QFETCH(QString, name);
    QFETCH(LinkTo, target);
    InstallTree tree;
    QVERIFY2(tree.isReady(), qPrintable(tree.failure()));

    TestFolder elsewhere;
    QString leadsTo;
    QByteArray readsAs;
    switch (target) {
    case LinkTo::Nowhere:
        leadsTo = elsewhere.filePath(QStringLiteral("gone"));
        readsAs = notAModel;
        break;
    case LinkTo::Folder:
        leadsTo = elsewhere.path();
        readsAs = notAModel;
        break;
    case LinkTo::ReadableFile:
        leadsTo = elsewhere.filePath(QStringLiteral("bands.png"));
        readsAs = bandedTexture();
        QVERIFY(elsewhere.write(QStringLiteral("bands.png"), readsAs));
        break;
    }
    TestFolder linked;
    TestFolder plain;
    // With the texture's rows the model is kept out, so the view holds still.
    if (name != modelFile) {
        QVERIFY(linked.write(modelFile, notAModel));
        QVERIFY(plain.write(modelFile, notAModel));
    }
    QVERIFY(QFile::link(leadsTo, linked.filePath(name)));
    QVERIFY(plain.write(name, readsAs));

    QString failure;
    const QImage viaLink = stillPicture(tree.program(), linked, &failure);
    QVERIFY2(!viaLink.isNull(), qPrintable(failure));
    const QImage viaFile = stillPicture(tree.program(), plain, &failure);
    QVERIFY2(!viaFile.isNull(), qPrintable(failure));
    const QString tag =
        QString::fromLatin1(QTest::currentDataTag())
            .replace(QRegularExpression(QStringLiteral("[^a-z]+")), QStringLiteral("-"));
    const KeptPicture keptLink = keepImage(viaLink, QStringLiteral("install-%1.png").arg(tag));
    const KeptPicture keptFile =
        keepImage(viaFile, QStringLiteral("install-%1-plain-file.png").arg(tag));
    QVERIFY2(differingPixels(viaLink, viaFile) == 0,
             "the link does not give what a file of what it leads to gives");
}

QTEST_GUILESS_MAIN(TestInstalledViewer)
#include "tst_installedviewer.moc"
