// The viewer's window driven from outside: what it shows at start-up, how
// drags and the spin boxes change the picture, and how it ends.
#include "keptpictures.h"
#include "picture.h"
#include "testdisplay.h"
#include "testfiles.h"
#include "testfolder.h"
#include "viewersession.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTest>

#include <csignal>

#include <sys/stat.h>

namespace
{

// A drag inside the view, the same in every run: one move event from
// dragFrom to dragTo (view coordinates).
const QPoint dragFrom(200, 150);
// The drag runs 60 pixels right and 40 down. Both points count from the view's top-left corner, so
// whoever uses them adds that corner first.
const QPoint dragTo(260, 190);

// The ring without the model: nothing animates, so the picture holds still
// between user actions and every change is the action's.
const QStringList ringOnly{textureFile};

// One user action on a spin box, with the value expected after it. A step the box refuses names
// the value already held: key("Down", 3) while the box holds 3.
struct SpinStep {
    enum Route { Key, Arrow, Typed };
    Route route;
    QString input; // xdotool keys, "up" or "down", or the text typed over the value
    int value;     // what the box holds afterwards
};

SpinStep key(const QString& keys, int value)
{
    return {SpinStep::Key, keys, value};
}
SpinStep arrow(const QString& which, int value)
{
    return {SpinStep::Arrow, which, value};
}
SpinStep typed(const QString& text, int value)
{
    return {SpinStep::Typed, text, value};
}

// Names a step in failure messages: key("Up", 4) reads "key Up -> 4".
QString describe(const SpinStep& step)
{
    // Indexed by SpinStep::Route, so the names must stay in the order of the enumerators.
    static const char* const routes[] = {"key", "arrow", "typed"};
    return QStringLiteral("%1 %2 -> %3")
        .arg(QLatin1String(routes[step.route]), step.input)
        .arg(step.value);
}

} // namespace

// Makes the list known to Qt's meta-type system, which QTest needs to carry it in a data column.
// It has to stand outside the unnamed namespace, at global scope.
Q_DECLARE_METATYPE(QList<SpinStep>)

class TestE2eWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void startsWithTexturedRingOnCyan();
    void modelPlaysInsideTheRing();
    void dragsTurnThePicture();
    void everyButtonTurnsAlike_data();
    void everyButtonTurnsAlike();
    void clickAndHoverLeaveThePicture();
    void zoomKeysBringTheRingNearer_data();
    void zoomKeysBringTheRingNearer();
    void spinBoxesRebuildTheRing_data();
    void spinBoxesRebuildTheRing();
    void closingTheWindowEndsWithZero();
    void signalSavesTheWindowsPlace_data();
    void signalSavesTheWindowsPlace();

private:
    void drag(ViewerSession& session, int button);
    const QImage& leftDragPicture();
    void perform(ViewerSession& session, const SpinBoxShape& box, const SpinStep& step);

    TestDisplay display;
    QImage leftDrag; // the view after one left-button drag from the start
};

// QTest runs this before the other test functions, and a failure here skips them all, so a display
// that did not come up is reported once.
void TestE2eWindow::initTestCase()
{
    QVERIFY2(display.problem().isEmpty(), qPrintable(display.problem()));
}

// Drags from dragFrom to dragTo with the given X button (1 left, 2 middle, 3 right). A failed
// QVERIFY leaves only this helper and the caller carries on, so callers judge the drag by the
// picture that follows.
void TestE2eWindow::drag(ViewerSession& session, int button)
{
    // The desktop takes window coordinates: with the view's corner at (10, 12) the drag goes from
    // (210, 162) to (270, 202).
    const QPoint origin = session.camera.view().topLeft();
    QVERIFY(display.desktop.drag(session.window(), origin + dragFrom, origin + dragTo, button));
}

// The reference picture for the tests that compare drags, made in a viewer of its own on first use
// and kept in leftDrag for later test functions. It is null if the viewer did not start or the
// picture did not change, so callers check it before use. A null result is not kept: the next call
// tries again.
const QImage& TestE2eWindow::leftDragPicture()
{
    if (leftDrag.isNull()) {
        TestFolder folder(ringOnly);
        ViewerSession session(display.desktop, folder);
        if (session.start()) {
            const QImage start = session.camera.waitForStill();
            drag(session, 1);
            leftDrag = session.camera.waitForChange(start);
        }
    }
    return leftDrag;
}

void TestE2eWindow::startsWithTexturedRingOnCyan()
{
    TestFolder folder(ringOnly);
    ViewerSession session(display.desktop, folder);
    QVERIFY2(session.start(), qPrintable(session.failure()));
    QCOMPARE(display.desktop.visibleWindows(session.run.pid()).size(), 1);

    const QImage whole = session.camera.windowShot();
    const QRect view = session.camera.view();
    const KeptPicture kept = keepImage(whole, QStringLiteral("e2e-start.png"));
    // The view fills the window's width but for the margins, above the
    // control row.
    QVERIFY2(view.width() > whole.width() * 9 / 10, qPrintable(QString::number(view.width())));
    QVERIFY2(view.height() > whole.height() / 2, qPrintable(QString::number(view.height())));

    const QImage picture = session.camera.waitForStill();
    QVERIFY(!picture.isNull());
    const int area = picture.width() * picture.height();
    const int ring = foregroundCount(picture);
    // The ring must cover more than 5 % and less than 50 % of the view: in a view of 600 by 400
    // pixels, more than 12000 and fewer than 120000.
    QVERIFY2(ring > area / 20 && ring < area / 2, qPrintable(QString::number(ring)));
    // The camera looks at the ring's centre.
    const QPoint offset = foregroundBounds(picture).center() - picture.rect().center();
    // A tenth of the view's size is allowed each way, so in a view of 600 by 400 the centre may be
    // off by less than 60 pixels across and 40 down.
    QVERIFY2(
        std::abs(offset.x()) < picture.width() / 10 && std::abs(offset.y()) < picture.height() / 10,
        qPrintable(QStringLiteral("ring centre off by %1, %2").arg(offset.x()).arg(offset.y())));
    // The texture's colours show, not only the ring's plain lit colour.
    QVERIFY2(plainColourShare(picture) < 0.5,
             qPrintable(QString::number(plainColourShare(picture))));
}

// Compares a viewer showing the ring alone with one that also has the model, then watches the
// second for movement.
void TestE2eWindow::modelPlaysInsideTheRing()
{
    QVERIFY2(QFile::exists(shippedFile(modelFile)), "data/knot3.3DS is missing");

    QImage ring;
    {
        // The inner block ends the first viewer before the second starts; only its picture of the
        // ring lives on.
        TestFolder folder(ringOnly);
        ViewerSession session(display.desktop, folder);
        QVERIFY2(session.start(), qPrintable(session.failure()));
        ring = session.camera.waitForStill();
        QVERIFY(!ring.isNull());
    }

    TestFolder folder({textureFile, modelFile});
    ViewerSession session(display.desktop, folder);
    QVERIFY2(session.start(), qPrintable(session.failure()));
    // A single shot, not waitForStill(): with the model moving, the picture would not hold still
    // and the wait would run out with a null image.
    const QImage first = session.camera.shot();
    const KeptPicture kept =
        keepImage(session.camera.windowShot(), QStringLiteral("e2e-model.png"));
    QVERIFY2(shapeDifference(first, ring) > 0, "the model adds nothing to the picture");

    // It plays: the picture keeps changing without any user action.
    const QImage later = session.camera.waitForAnyChange(first);
    QVERIFY2(!later.isNull(), "the model does not move");
    // It plays where the ring is: what moves is centred inside its outline
    // (the knot may rise above the ring's top edge).
    const QRect moved = differenceBounds(first, later);
    // Only the centre of the changed area is tested against the ring's bounding rectangle; the
    // area itself may reach beyond it.
    QVERIFY2(foregroundBounds(ring).contains(moved.center()),
             qPrintable(QStringLiteral("changes centred at %1,%2, off the ring")
                            .arg(moved.center().x())
                            .arg(moved.center().y())));
}

void TestE2eWindow::dragsTurnThePicture()
{
    TestFolder folder(ringOnly);
    ViewerSession session(display.desktop, folder);
    QVERIFY2(session.start(), qPrintable(session.failure()));
    const QImage start = session.camera.waitForStill();

    drag(session, 1);
    const QImage afterLeft = session.camera.waitForChange(start);
    QVERIFY2(!afterLeft.isNull(), "a left-button drag does not turn the picture");
    const KeptPicture kept = keepImage(afterLeft, QStringLiteral("e2e-drag-left.png"));
    // The ring is still in view and still textured: the scene turned.
    QVERIFY(foregroundCount(afterLeft) > afterLeft.width() * afterLeft.height() / 20);
    // At least half of the foreground in the plain lit colour would mean the texture was lost in
    // turning.
    QVERIFY(plainColourShare(afterLeft) < 0.5);

    // This drag starts from the picture the first one left, so its change is measured against
    // afterLeft. The last check also rules out that it merely undid the first drag and brought the
    // start picture back.
    drag(session, 3);
    const QImage afterRight = session.camera.waitForChange(afterLeft);
    QVERIFY2(!afterRight.isNull(), "a right-button drag does not turn the picture");
    QVERIFY(afterRight != start);
}

void TestE2eWindow::everyButtonTurnsAlike_data()
{
    QTest::addColumn<int>("button");
    QTest::newRow("middle") << 2;
    QTest::newRow("right") << 3;
}

// Each row repeats the left button's drag with another button in a fresh viewer. As both begin
// from the start-up look, equal rotation must give the same picture.
void TestE2eWindow::everyButtonTurnsAlike()
{
    QFETCH(int, button);
    // Fetched before this test's own viewer starts, because the first call runs a viewer itself
    // and ends it before returning.
    const QImage expected = leftDragPicture();
    QVERIFY2(!expected.isNull(), "no picture of a left-button drag to compare with");

    TestFolder folder(ringOnly);
    ViewerSession session(display.desktop, folder);
    QVERIFY2(session.start(), qPrintable(session.failure()));
    const QImage start = session.camera.waitForStill();
    drag(session, button);
    const QImage turned = session.camera.waitForChange(start);
    QVERIFY2(!turned.isNull(), "the drag does not turn the picture");
    const PictureComparison alike(turned, expected,
                                  QStringLiteral("e2e-drag-button-%1").arg(button));
    QVERIFY2(alike.same(), alike.message());
}

// A click and a move without a button held leave the rotation alone: the
// same drag afterwards gives exactly the picture it gives from the start.
void TestE2eWindow::clickAndHoverLeaveThePicture()
{
    const QImage expected = leftDragPicture();
    QVERIFY2(!expected.isNull(), "no picture of a left-button drag to compare with");

    TestFolder folder(ringOnly);
    ViewerSession session(display.desktop, folder);
    QVERIFY2(session.start(), qPrintable(session.failure()));
    const QPoint origin = session.camera.view().topLeft();
    // The clicks press and release at one point, so there is no movement to turn the scene by.
    for (int button : {1, 2, 3})
        QVERIFY(display.desktop.click(session.window(), origin + dragTo, button));
    // Moves with no button down. If a click's release had been missed, they would count as a drag,
    // and the picture after the real drag would differ from the expected one.
    QVERIFY(display.desktop.movePointer(session.window(), origin + dragFrom));
    QVERIFY(display.desktop.movePointer(session.window(), origin + QPoint(20, 30)));

    drag(session, 1);
    // Waits for the exact reference picture. Any rotation left over from the clicks or moves would
    // add to the drag's, the pictures would never match and the wait would time out.
    QVERIFY2(session.camera.waitFor(expected), "the click or the hover turned the scene");
}

void TestE2eWindow::zoomKeysBringTheRingNearer_data()
{
    QTest::addColumn<QString>("keys");
    QTest::newRow("Ctrl and =, without Shift") << "ctrl+equal";
    QTest::newRow("Ctrl and +, Shift and = on this keyboard") << "ctrl+plus";
    QTest::newRow("Ctrl and the keypad's +") << "ctrl+KP_Add";
}

// Each key that bears a + zooms in, pressed as a user presses it.
void TestE2eWindow::zoomKeysBringTheRingNearer()
{
    QFETCH(QString, keys);
    TestFolder folder(ringOnly);
    ViewerSession session(display.desktop, folder);
    QVERIFY2(session.start(), qPrintable(session.failure()));
    const QImage start = session.camera.waitForStill();
    // key() names no window, so the viewer is given the keyboard focus first.
    QVERIFY(display.desktop.focus(session.window()));
    QVERIFY(display.desktop.key(keys));
    const QImage nearer = session.camera.waitForChange(start);
    QVERIFY2(!nearer.isNull(), "the key changes nothing");
    const KeptPicture kept = keepImage(nearer, QStringLiteral("e2e-zoom-key.png"));
    // Nearer means larger: the ring has to cover more pixels than before. A change of picture
    // alone, such as a turn, would not prove a zoom.
    QVERIFY2(foregroundCount(nearer) > foregroundCount(start),
             qPrintable(QStringLiteral("%1 pixels of ring, then %2")
                            .arg(foregroundCount(start))
                            .arg(foregroundCount(nearer))));
}

void TestE2eWindow::spinBoxesRebuildTheRing_data()
{
    QTest::addColumn<int>("box"); // 0: SideNum, 1: Twist, left to right
    // Must be the value the viewer itself starts with, as the first picture is filed under it.
    QTest::addColumn<int>("startValue");
    QTest::addColumn<QList<SpinStep>>("steps");

    // Every route to a value gives the picture of that value, and each
    // value its own picture; a step that is refused leaves the picture.
    QTest::newRow("SideNum") << 0 << 3 << QList<SpinStep>{key("Up", 4),   key("Down", 3),
                                                          arrow("up", 4), arrow("down", 3),
                                                          typed("4", 4),  typed("3", 3),
                                                          key("Down", 3), arrow("down", 3),
                                                          key("Up", 4),   key("Page_Up", 14),
                                                          typed("4", 4)};
    // The values run 2, 1, 2, 1, 2, 1, 0, then stay at 0 for two refused steps down, and the typed
    // 1 leaves the lower end again. Only the first 2 and the first 0 bring pictures not yet seen.
    QTest::newRow("Twist") << 1 << 1
                           << QList<SpinStep>{key("Up", 2),     key("Down", 1), arrow("up", 2),
                                              arrow("down", 1), typed("2", 2),  key("Down", 1),
                                              key("Down", 0),   key("Down", 0), arrow("down", 0),
                                              typed("1", 1)};
}

// Carries out the input only; waiting for the picture it leads to is the caller's part. As in
// drag(), a failed check returns from here and not from the test.
void TestE2eWindow::perform(ViewerSession& session, const SpinBoxShape& box, const SpinStep& step)
{
    const Desktop& desktop = display.desktop;
    switch (step.route) {
    case SpinStep::Key:
        QVERIFY(desktop.key(step.input));
        break;
    case SpinStep::Arrow:
        // Every input other than "up" clicks the down arrow.
        QVERIFY(desktop.click(session.window(),
                              step.input == QLatin1String("up") ? box.upArrow() : box.downArrow()));
        break;
    case SpinStep::Typed:
        // Selecting all first makes the typed text replace the old value instead of joining its
        // digits; Return then commits it.
        QVERIFY(desktop.key(QStringLiteral("ctrl+a")));
        QVERIFY(desktop.type(step.input));
        QVERIFY(desktop.key(QStringLiteral("Return")));
        break;
    }
}

// Walks one box through the row's steps and keeps the first picture seen for each value. A value
// met again must give its kept picture exactly, and a new value must give one unlike all the
// others.
void TestE2eWindow::spinBoxesRebuildTheRing()
{
    QFETCH(int, box);
    QFETCH(int, startValue);
    QFETCH(QList<SpinStep>, steps);

    TestFolder folder(ringOnly);
    ViewerSession session(display.desktop, folder);
    QVERIFY2(session.start(), qPrintable(session.failure()));
    const QImage whole = session.camera.windowShot();
    // QRect::bottom() is the last row inside the rectangle, so one more is the first row below the
    // view: a view from row 10 with 400 rows ends at 409 and the search starts at 410.
    const QList<SpinBoxShape> boxes = findSpinBoxes(whole, session.camera.view().bottom() + 1);
    // The screenshot is kept only if the count is wrong. Past this check an index of 0 or 1 is
    // within the list.
    if (boxes.size() != 2)
        QFAIL(qPrintable(QStringLiteral("found %1 spin boxes below the view, see %2")
                             .arg(boxes.size())
                             .arg(keepForFailure(whole, QStringLiteral("e2e-spinboxes.png")))));
    const SpinBoxShape shape = boxes[box];
    // Into the text field: the box takes the keyboard, its value stays.
    QVERIFY(display.desktop.click(session.window(), shape.field()));

    // Keyed by the box's value. It always holds an entry for the current value, so pictures[value]
    // below finds a picture and never inserts an empty one.
    QMap<int, QImage> pictures;
    pictures[startValue] = session.camera.waitForStill();
    QVERIFY(!pictures[startValue].isNull());
    int value = startValue;
    for (const SpinStep& step : steps) {
        perform(session, shape, step);
        const QString what = describe(step);
        // For SideNum the first step, to 4, is new and waits for a change from the picture of 3;
        // the second, back to 3, waits for the kept one. After refused steps the next one tells
        // too: had the box slipped from 3 to 2, key("Up", 4) would reach only 3 and its picture
        // would not match.
        if (pictures.contains(step.value)) {
            QVERIFY2(session.camera.waitFor(pictures[step.value]),
                     qPrintable(what + QStringLiteral(": not the picture of that value")));
        } else {
            const QImage changed = session.camera.waitForChange(pictures[value]);
            QVERIFY2(!changed.isNull(),
                     qPrintable(what + QStringLiteral(": the ring did not change")));
            // A new value that looks like an earlier one means the ring was not rebuilt for it.
            for (auto it = pictures.cbegin(); it != pictures.cend(); ++it)
                QVERIFY2(changed != it.value(),
                         qPrintable(what + QStringLiteral(": looks like value %1").arg(it.key())));
            pictures[step.value] = changed;
        }
        value = step.value;
    }
}

void TestE2eWindow::closingTheWindowEndsWithZero()
{
    TestFolder folder(ringOnly);
    ViewerSession session(display.desktop, folder);
    QVERIFY2(session.start(), qPrintable(session.failure()));
    // Two checks tell two failures apart: a viewer that does not end when its window is closed,
    // and one that ends but not cleanly.
    QVERIFY2(session.closeAndWait(), qPrintable(session.failure()));
    QVERIFY2(session.endedCleanly(), qPrintable(session.exitReport()));
}

void TestE2eWindow::signalSavesTheWindowsPlace_data()
{
    QTest::addColumn<int>("signal");
    QTest::addColumn<bool>("boxOpen"); // the snapshot's confirmation waits for its OK
    // What another program puts at the store's name while the viewer runs.
    QTest::addColumn<QString>("storeReplacedBy");
    QTest::newRow("SIGTERM") << int(SIGTERM) << false << "";
    QTest::newRow("SIGINT") << int(SIGINT) << false << "";
    QTest::newRow("SIGHUP, its terminal closed") << int(SIGHUP) << false << "";
    QTest::newRow("SIGTERM while a box is open") << int(SIGTERM) << true << "";
    // Neither waited on nor read, nor written over: the place is not saved.
    QTest::newRow("SIGTERM, the store replaced by a FIFO") << int(SIGTERM) << false << "FIFO";
    QTest::newRow("SIGTERM, the store replaced by 400 MB")
        << int(SIGTERM) << false << "400 MB";
}

void TestE2eWindow::signalSavesTheWindowsPlace()
{
    QFETCH(int, signal);
    QFETCH(bool, boxOpen);
    QFETCH(QString, storeReplacedBy);
    const QString store =
        QDir(qEnvironmentVariable("XDG_CONFIG_HOME")).filePath("Sarvell/Sarvell.ini");
    QVERIFY2(!store.startsWith(QLatin1String("Sarvell")), "run by ctest, with a store of its own");
    // Removes what an earlier row or run saved, so that a geometry entry found at the end was
    // written by this viewer.
    QFile::remove(store);

    TestFolder folder(ringOnly);
    ViewerSession session(display.desktop, folder);
    QVERIFY2(session.start(), qPrintable(session.failure()));
    if (boxOpen) {
        QVERIFY(display.desktop.key(QStringLiteral("ctrl+s")));
        // The signal may go out only once the box is up; sent earlier, it would test the plain
        // case again.
        QVERIFY2(session.waitForOtherWindow(QStringLiteral("Sarvell")), "no box comes");
    }
    // 419430400 bytes. Resizing an empty file writes no data, so it takes little disk space where
    // the file system supports holes.
    const qint64 large = qint64(400) << 20;
    if (storeReplacedBy == "FIFO") {
        // mkfifo() fails on a name that exists, so any store the viewer has already written goes
        // first.
        QFile::remove(store);
        QCOMPARE(::mkfifo(QFile::encodeName(store).constData(), 0600), 0);
    } else if (storeReplacedBy == "400 MB") {
        QFile file(store);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QVERIFY(file.resize(large));
    }
    QCOMPARE(::kill(pid_t(session.run.pid()), signal), 0);
    // Opening a FIFO normally blocks until its other end is opened, and nobody opens it here: a
    // viewer that waited on it would hang and fail this check.
    QVERIFY2(session.run.waitForExit(), "the viewer does not end");
    QVERIFY2(session.endedCleanly(), qPrintable(session.exitReport()));
    if (storeReplacedBy == "FIFO") {
        struct stat status {
        };
        // lstat() looks at the name itself and does not follow a symbolic link. Still finding a
        // FIFO shows that the viewer put no regular file in its place.
        QCOMPARE(::lstat(QFile::encodeName(store).constData(), &status), 0);
        QVERIFY(S_ISFIFO(status.st_mode));
        QVERIFY(QFile::remove(store));
    } else if (storeReplacedBy == "400 MB") {
        // An unchanged size shows that the file was neither cut short nor replaced by a small
        // settings file.
        QCOMPARE(QFileInfo(store).size(), large);
        QVERIFY(QFile::remove(store));
    } else {
        QVERIFY2(fileBytes(store).contains("geometry="), qPrintable(fileBytes(store)));
    }
}

// The test process needs no GUI application of its own: the viewer runs as a separate process, and
// QImage works without one.
QTEST_GUILESS_MAIN(TestE2eWindow)
#include "tst_e2e_window.moc"
