// The display-free snapshot draws through the scene renderer alone: in a
// program with no QApplication, where making any widget would stop it, it
// writes the picture.
#include "commandline.h"
#include "headlesscommands.h"
#include "pixelcompare.h"
#include "ringcolours.h"
#include "testfiles.h"
#include "testfolder.h"

#include <QCoreApplication>
#include <QImage>
#include <QTest>

class TestHeadlessSnapshot : public QObject
{
    Q_OBJECT

private slots:
    void drawsWithoutAnyWidget_data();
    void drawsWithoutAnyWidget();
    void hiddenRingLeavesNoRingColour_data();
    void hiddenRingLeavesNoRingColour();
};

namespace
{

// The snapshot --snapshot writes of the ring, or without it, beside model
// (the start-up knot when empty); null when it is not written.
QImage snapshot(const QString& model, bool hideRing, bool frameModel)
{
    const WorkingFolder folder({textureFile, modelFile});
    if (!folder.isReady())
        return {};
    CommandLine line;
    line.action = CommandLine::snapshot;
    line.snapshotFile = folder.filePath(QStringLiteral("shot.png"));
    line.snapshotFormat = "PNG";
    line.snapshotSize = QSize(320, 200);
    line.modelFile = model;
    line.frameModel = frameModel;
    line.hideRing = hideRing;
    if (writeSnapshotWithoutDisplay(line) != 0)
        return {};
    return QImage(line.snapshotFile);
}

int ringColoured(const QImage& image)
{
    return countPixels(image, isRingColoured);
}

// Pixels other than the cyan background.
int drawnPixels(const QImage& image)
{
    return countPixels(image, [](QRgb p) { return p != qRgb(0, 255, 255); });
}

} // namespace

void TestHeadlessSnapshot::drawsWithoutAnyWidget_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<bool>("alone");
    QTest::newRow("the start-up ring and knot") << QString() << false;
    QTest::newRow("a model framed, without the ring")
        << outsideModelsDir() + QStringLiteral("/fels.3ds") << true;
}

void TestHeadlessSnapshot::drawsWithoutAnyWidget()
{
    QFETCH(QString, model);
    QFETCH(bool, alone);
    QVERIFY(!qobject_cast<QGuiApplication*>(QCoreApplication::instance()));
    const QImage written = snapshot(model, alone, alone);
    QCOMPARE(written.size(), QSize(320, 200));
    // Something besides the cyan background was drawn.
    const int drawn = drawnPixels(written);
    QVERIFY2(drawn > 320 * 200 / 20, qPrintable(QString::number(drawn)));
}

void TestHeadlessSnapshot::hiddenRingLeavesNoRingColour_data()
{
    QTest::addColumn<bool>("frameModel");
    QTest::newRow("--hide-ring") << false;
    QTest::newRow("--hide-ring --frame-model") << true;
}

// The ring in its texture and light beside a rock, and the rock alone:
// not one pixel of the ring's colours is left, and the rock shows.
void TestHeadlessSnapshot::hiddenRingLeavesNoRingColour()
{
    QFETCH(bool, frameModel);
    const QString rock = outsideModelsDir() + QStringLiteral("/fels.3ds");
    const QImage shown = snapshot(rock, false, frameModel);
    const QImage hidden = snapshot(rock, true, frameModel);
    QVERIFY(!shown.isNull() && !hidden.isNull());
    QVERIFY2(ringColoured(shown) > 2000, qPrintable(QString::number(ringColoured(shown))));
    QCOMPARE(ringColoured(hidden), 0);
    QVERIFY2(drawnPixels(hidden) > 500, qPrintable(QString::number(drawnPixels(hidden))));
}

QTEST_GUILESS_MAIN(TestHeadlessSnapshot)
#include "tst_headlesssnapshot.moc"
