// The view options in the built viewer, driven from outside: given on its
// command line they show as the window comes up, and their keys, pressed
// as a user presses them, change the picture.
#include "keptpictures.h"
#include "picture.h"
#include "testdisplay.h"
#include "testfiles.h"
#include "testfolder.h"
#include "viewersession.h"

#include <QTest>

namespace
{

// The ring alone holds still: every change is the option's.
const QStringList ringOnly{textureFile};

// The ring's outline: seen from above or below it is round, from the
// start-up look a wide ellipse, from the front a flat band.
double heightOverWidth(const QImage& view)
{
    const QRect ring = foregroundBounds(view);
    return ring.width() > 0 ? double(ring.height()) / ring.width() : 0.0;
}

} // namespace

class TestE2eViewOptions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void commandLineShowsAtStart();
    void keysChangeTheView_data();
    void keysChangeTheView();

private:
    TestDisplay display;
};

void TestE2eViewOptions::initTestCase()
{
    QVERIFY2(display.problem().isEmpty(), qPrintable(display.problem()));
}

void TestE2eViewOptions::commandLineShowsAtStart()
{
    TestFolder folder(ringOnly);
    ViewerSession session(display.desktop, folder, {"--view", "top", "--orthographic"});
    QVERIFY2(session.start(), qPrintable(session.failure()));
    const QImage picture = session.camera.waitForStill();
    QVERIFY(!picture.isNull());
    const KeptPicture kept = keepImage(picture, QStringLiteral("e2e-view-top.png"));
    QVERIFY2(std::abs(heightOverWidth(picture) - 1.0) < 0.05,
             qPrintable(QString::number(heightOverWidth(picture))));
    // Centred on the ring's centre (the twisted profile's corners reach out
    // unevenly round it).
    const QPoint offset = foregroundBounds(picture).center() - picture.rect().center();
    QVERIFY2(offset.manhattanLength() < picture.width() / 30,
             qPrintable(QStringLiteral("off by %1, %2").arg(offset.x()).arg(offset.y())));
}

void TestE2eViewOptions::keysChangeTheView_data()
{
    QTest::addColumn<QString>("keys"); // as xdotool names them
    QTest::addColumn<double>("lowest");
    QTest::addColumn<double>("highest"); // the ring's height over its width
    // The display's Num Lock is off: the keypad's keys are named as it
    // then names them.
    QTest::newRow("keypad 7: from the top") << "KP_Home" << 0.95 << 1.05;
    QTest::newRow("Ctrl and keypad 7: from below") << "ctrl+KP_Home" << 0.95 << 1.05;
    QTest::newRow("keypad 1: from the front") << "KP_End" << 0.0 << 0.35;
    QTest::newRow("keypad 3: from the right") << "KP_Next" << 0.0 << 0.35;
    // With Num Lock on, and off again for the rows after.
    QTest::newRow("Num Lock, keypad 7") << "Num_Lock KP_7 Num_Lock" << 0.95 << 1.05;
}

// From the start-up look, a wide ellipse, to the view the key names.
void TestE2eViewOptions::keysChangeTheView()
{
    QFETCH(QString, keys);
    QFETCH(double, lowest);
    QFETCH(double, highest);
    TestFolder folder(ringOnly);
    ViewerSession session(display.desktop, folder);
    QVERIFY2(session.start(), qPrintable(session.failure()));
    const QImage start = session.camera.waitForStill();
    QVERIFY(!start.isNull());
    QVERIFY2(heightOverWidth(start) > 0.4 && heightOverWidth(start) < 0.8,
             qPrintable(QString::number(heightOverWidth(start))));
    QVERIFY(display.desktop.focus(session.window()));
    QVERIFY(display.desktop.key(keys));
    const QImage seen = session.camera.waitForChange(start);
    QVERIFY2(!seen.isNull(), "the key changes nothing");
    const KeptPicture kept = keepImage(seen, QStringLiteral("e2e-view-key.png"));
    QVERIFY2(heightOverWidth(seen) >= lowest && heightOverWidth(seen) <= highest,
             qPrintable(QString::number(heightOverWidth(seen))));
}

QTEST_GUILESS_MAIN(TestE2eViewOptions)
#include "tst_e2e_viewoptions.moc"
