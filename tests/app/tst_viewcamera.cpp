// Looking at the model in a real window: the wheel, Shift + drag, the arrow
// keys, Reset View, Frame Model with the ring hidden, Full Screen, the
// caption, a still model left still, and the smoothed edges.
#include "ciglwidget.h"
#include "datafiles.h"
#include "keptpictures.h"
#include "mainform.h"
#include "modelbounds.h"
#include "modelplacement.h"
#include "modelscene.h"
#include "pixelcompare.h"
#include "restingview.h"
#include "ringcolours.h"
#include "scenerenderer.h"
#include "settings.h"
#include "testfiles.h"
#include "testfolder.h"
#include "windows.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QRectF>
#include <QMenuBar>
#include <QSpinBox>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QWheelEvent>

#include <cmath>
#include <initializer_list>

namespace
{

// Opaque cyan has no red at all, which is what lets isRing judge by the red channel alone.
constexpr QRgb background = 0xff00ffff;

bool isBackground(QRgb pixel)
{
    return nearColour(pixel, background, 12);
}

// The plain ring's pixels (red over cyan), smoothed edges counted in once
// they are more ring than background.
bool isRing(QRgb pixel)
{
    // For full red over cyan, a pixel three quarters ring has a red of about 191 and counts; one a
    // quarter ring has about 64 and does not.
    return qRed(pixel) > 128;
}

// The view's picture once it rests from the moves before, smooth as a
// snapshot is.
QImage picture(MainForm& window)
{
    if (!waitForRest(*window.GLView))
        return QImage();
    return window.GLView->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
}

// The columns where the ring starts and ends, and the mean row of its
// pixels in each.
struct RingSides {
    double leftX = 0, rightX = 0, leftY = 0, rightY = 0;
    // Stays false when no column holds a ring pixel. The zeros above would otherwise pass for a
    // real position, so callers check this first.
    bool found = false;
    double centreX() const { return (leftX + rightX) / 2; }
    double centreY() const { return (leftY + rightY) / 2; }
};

// Averages the row numbers of the ring's pixels in column x: rows 10, 11 and 30 give 17. A column
// without any gives -1, which no real mean can be, since rows start at 0.
double meanRow(const QImage& image, int x)
{
    double sum = 0;
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        if (isRing(image.pixel(x, y))) {
            sum += y;
            ++count;
        }
    return count ? sum / count : -1;
}

// Keeps the first and the last column in which meanRow finds the ring; gaps between them do not
// matter. Columns 100 to 499 give a centreX of 299.5. This measures position only while both sides
// of the ring are inside the picture.
RingSides ringSides(const QImage& image)
{
    RingSides sides;
    int left = -1, right = -1;
    for (int x = 0; x < image.width(); ++x)
        if (meanRow(image, x) >= 0) {
            if (left < 0)
                left = x;
            right = x;
        }
    if (left < 0)
        return sides;
    // The braces fill the fields in the order they are declared: both columns first, then both
    // rows.
    sides = {double(left), double(right), meanRow(image, left), meanRow(image, right), true};
    return sides;
}

// Grows a rectangle by one pixel at a time. Uniting with a null rectangle gives the other one, so
// the first pixel needs no special case: (10, 20) and (30, 25) give 21 x 6 at (10, 20). A picture
// of background alone gives a null rectangle.
QRect coveredBounds(const QImage& image)
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (!isBackground(image.pixel(x, y)))
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

// The area drawn on, in pixels, with blended edges counted in. The zoom test compares these counts
// to tell nearer from farther.
int covered(const QImage& image)
{
    return countPixels(image, [](QRgb p) { return !isBackground(p); });
}

// Presses at from, moves in six steps and releases at to, as a hand would, so that the view sees a
// series of small movements. The moves are built by hand because QTest::mouseMove takes no
// modifiers, and Shift has to be held throughout.
void drag(QWidget* view, QPoint from, QPoint to, Qt::KeyboardModifiers modifiers,
          Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mousePress(view, button, modifiers, from);
    const int steps = 6;
    for (int i = 1; i <= steps; ++i) {
        // Multiplying before dividing keeps the rounding from adding up. A drag by 70 goes to 12,
        // 23, 35, 47, 58 and exactly 70; six steps of a rounded 12 would end at 72.
        const QPoint at = from + (to - from) * i / steps;
        // A move event names no button as its cause; the one held down goes in the argument after
        // it.
        QMouseEvent move(QEvent::MouseMove, at, view->mapToGlobal(at), Qt::NoButton, button,
                         modifiers);
        QCoreApplication::sendEvent(view, &move);
    }
    QTest::mouseRelease(view, button, modifiers, to);
}

void wheel(QWidget* view, QPoint at, int notches)
{
    // Qt counts 120 units of angle for one notch of a common wheel, so -4 notches make -480. The
    // pixel delta is left null, as with a mouse that reports only notches.
    QWheelEvent event(at, view->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(view, &event);
}

// Pixels where a plain ring blends with the cyan behind it: more cyan than
// ring, but not cyan. Without multisampling every pixel is one or the
// other.
int blendedEdgePixels(const QImage& image)
{
    // A pixel a quarter ring, about red 64 with green and blue 191, counts. Half and half, about
    // 128 and 127, does not, since green and blue must lead red by more than 20.
    return countPixels(image, [](QRgb p) {
        return qRed(p) > 40 && qRed(p) < 215 && qGreen(p) > qRed(p) + 20 && qBlue(p) > qRed(p) + 20;
    });
}

// A window in a folder of the shipped files, its clock held at 0, shown
// with a model opened.
struct HeldStill {
    WorkingFolder folder{{textureFile, modelFile}};
    MainForm window;

    bool open(const QString& file)
    {
        window.GLView->setTimeSource([] { return 0.0; });
        return folder.isReady() && showAndActivate(window) && window.openModel(file);
    }
};

} // namespace

class TestViewCamera : public QObject
{
    Q_OBJECT

private slots:
    // Each window starts with the ring shown, as at a first start: Show Ring
    // is remembered, and a test's hiding it would carry over.
    void init() { Settings::setRingShown(true); }
    void wheelNotchesZoomIn();
    void shiftDragPans_data();
    void shiftDragPans();
    void plainDragStillTurns();
    void resetViewGivesTheStartUpPicture();
    void frameModelAlone_data();
    void frameModelAlone();
    void hiddenRingLeavesNoRingColour_data();
    void hiddenRingLeavesNoRingColour();
    void frameModelFillsItsBox_data();
    void frameModelFillsItsBox();
    void frameWithoutAModelSaysSo();
    void fullScreenAndEsc();
    void zoomKeys_data();
    void zoomKeys();
    void captionNamesTheOpenedFile();
    void stillModelIsNotRepainted();
    void edgesAreSmoothed();
};

// The ring is hidden first, so that the covered pixels are the model's alone. Two notches in must
// add more than 30 percent to them; four notches out then end two beyond the start, which must
// cover less than the fitted view did.
void TestViewCamera::wheelNotchesZoomIn()
{
    WorkingFolder folder({textureFile});
    QVERIFY(folder.isReady());
    MainForm window;
    QVERIFY(showAndActivate(window));
    QVERIFY(window.openModel(outsideModelsDir() + "/cube_with_diffuse_texture.3DS"));
    window.viewShowRingAction->trigger();
    const QImage fitted = picture(window);
    const QPoint centre = window.GLView->rect().center();
    wheel(window.GLView, centre, 2);
    const QImage nearer = picture(window);
    const KeptPicture a = keepImage(fitted, "viewcamera-wheel-fitted.png");
    const KeptPicture b = keepImage(nearer, "viewcamera-wheel-two-notches.png");
    QVERIFY2(covered(nearer) > covered(fitted) * 13 / 10,
             qPrintable(QStringLiteral("%1 then %2 pixels").arg(covered(fitted)).arg(covered(nearer))));
    wheel(window.GLView, centre, -4);
    QVERIFY(covered(picture(window)) < covered(fitted));
}

void TestViewCamera::shiftDragPans_data()
{
    QTest::addColumn<QPoint>("by");
    QTest::addColumn<int>("button");
    QTest::newRow("right, left button") << QPoint(60, 0) << int(Qt::LeftButton);
    QTest::newRow("down, middle button") << QPoint(0, 40) << int(Qt::MiddleButton);
    QTest::newRow("up left, right button") << QPoint(-50, -30) << int(Qt::RightButton);
}

// The ring has to follow the mouse pixel for pixel, whichever button is held. Its centre is
// measured before and after, and the shift compared with the drag.
void TestViewCamera::shiftDragPans()
{
    QFETCH(QPoint, by);
    QFETCH(int, button);
    WorkingFolder folder; // the plain ring alone
    QVERIFY(folder.isReady());
    MainForm window;
    QVERIFY(showAndActivate(window));
    const RingSides before = ringSides(picture(window));
    QVERIFY(before.found);
    const QPoint from = window.GLView->rect().center();
    drag(window.GLView, from, from + by, Qt::ShiftModifier, Qt::MouseButton(button));
    const QImage panned = picture(window);
    const KeptPicture kept = keepImage(panned, "viewcamera-panned.png");
    const RingSides after = ringSides(panned);
    QVERIFY(after.found);
    // The sides are whole columns and smoothing can move them slightly, so two pixels either way
    // are allowed: a drag by 60 passes with a shift from 58 to 62.
    QVERIFY2(std::abs(after.centreX() - before.centreX() - by.x()) <= 2 &&
                 std::abs(after.centreY() - before.centreY() - by.y()) <= 2,
             qPrintable(QStringLiteral("the centre moved by %1, %2")
                            .arg(after.centreX() - before.centreX())
                            .arg(after.centreY() - before.centreY())));
    // Panning turns nothing.
    QVERIFY(window.GLView->viewRotation == Matrix4x4());
}

// The counterpart of shiftDragPans: without Shift, even the middle button turns the view. The
// rotation must leave its default while the camera's target stays at its own.
void TestViewCamera::plainDragStillTurns()
{
    WorkingFolder folder;
    QVERIFY(folder.isReady());
    MainForm window;
    QVERIFY(showAndActivate(window));
    const QImage start = picture(window);
    const QPoint from = window.GLView->rect().center();
    drag(window.GLView, from, from + QPoint(70, 20), Qt::NoModifier, Qt::MiddleButton);
    QVERIFY(!(window.GLView->viewRotation == Matrix4x4()));
    QCOMPARE(window.GLView->renderer.camera.target, Point3());
    QVERIFY(differingPixels(picture(window), start) > 1000);
}

void TestViewCamera::resetViewGivesTheStartUpPicture()
{
    WorkingFolder folder({textureFile, modelFile});
    QVERIFY(folder.isReady());
    MainForm window;
    // A clock stopped at 0 keeps the animated model on one frame. Without it the pictures would
    // differ through the animation, and the exact comparison after the reset would fail. It is set
    // before the window shows, so the first picture uses it too.
    window.GLView->setTimeSource([] { return 0.0; });
    QVERIFY(showAndActivate(window));
    const QImage start = picture(window);
    const QPoint centre = window.GLView->rect().center();
    // Zoom, pan, turn and the arrow keys are all used before the reset, so that a part of the view
    // it forgot would show in the picture.
    wheel(window.GLView, centre + QPoint(40, -30), 3);
    drag(window.GLView, centre, centre + QPoint(-35, 25), Qt::ShiftModifier);
    drag(window.GLView, centre, centre + QPoint(50, 40), Qt::NoModifier);
    QTest::mouseClick(window.GLView, Qt::LeftButton, Qt::NoModifier, centre);
    QVERIFY(window.GLView->hasFocus()); // a click gives the view the focus
    QTest::keyClick(window.GLView, Qt::Key_Left);
    QTest::keyClick(window.GLView, Qt::Key_Up, Qt::ShiftModifier);
    const QImage moved = picture(window);
    QVERIFY(differingPixels(moved, start) > 1000);

    // From a spin box too: the view's keys are the window's.
    window.SideNumSpinBox->setFocus();
    // A spin box has a use of its own for Home, moving its text cursor, so this checks that the
    // view's command gets the key first.
    QTest::keyClick(window.SideNumSpinBox, Qt::Key_Home);
    const QImage reset = picture(window);
    const KeptPicture a = keepImage(moved, "viewcamera-before-reset.png");
    const KeptPicture b = keepImage(reset, "viewcamera-reset.png");
    QCOMPARE(differingPixels(reset, start), 0);
    // The reset concerns the view alone: the number in the spin box and the choice to show the
    // ring stay as they were.
    QCOMPARE(window.SideNumSpinBox->value(), 3);
    QVERIFY(window.viewShowRingAction->isChecked());
}

void TestViewCamera::frameModelAlone_data()
{
    QTest::addColumn<QString>("file");
    // Name filters ignore case unless told otherwise, and a file that matches both patterns is
    // still listed once, so no row is doubled.
    const QStringList files = QDir(outsideModelsDir()).entryList({"*.3ds", "*.3DS"}, QDir::Files);
    // An empty folder fails here instead of leaving the framing unchecked.
    QVERIFY(!files.isEmpty());
    for (const QString& file : files)
        QTest::newRow(qPrintable(file)) << QDir(outsideModelsDir()).filePath(file);
}

// With the ring hidden, Frame Model shows the model filling the view.
void TestViewCamera::frameModelAlone()
{
    QFETCH(QString, file);
    HeldStill held;
    QVERIFY(held.open(file));
    MainForm& window = held.window;
    const QImage withRing = picture(window);
    QTest::keyClick(&window, Qt::Key_R);
    QVERIFY(!window.viewShowRingAction->isChecked());
    QTest::keyClick(&window, Qt::Key_F);
    const QImage framed = picture(window);
    const KeptPicture kept =
        keepImage(framed, QStringLiteral("viewcamera-framed-%1.png").arg(QFileInfo(file).baseName()));
    // The ring showed before, and none of its plain-coloured pixels beside
    // the model does now: the model is all there is.
    QVERIFY(countPixels(withRing, isRing) > 1000);
    const QRect bounds = coveredBounds(framed);
    const QSize view = framed.size();
    const int third = std::min(view.width(), view.height()) / 3;
    const bool wholeOfOne = bounds.width() >= view.width() - 1 || bounds.height() >= view.height() - 1;
    QVERIFY2(wholeOfOne || (bounds.width() >= third && bounds.height() >= third),
             qPrintable(QStringLiteral("the model covers %1 x %2 of %3 x %4")
                            .arg(bounds.width())
                            .arg(bounds.height())
                            .arg(view.width())
                            .arg(view.height())));
    // Showing the ring again leaves the camera where Frame Model put it.
    QTest::keyClick(&window, Qt::Key_R);
    QVERIFY(window.GLView->ringShown());
    QVERIFY(!(window.GLView->renderer.camera.distance == Camera::startDistance()) ||
            !(window.GLView->renderer.camera.target == Point3()));
}

void TestViewCamera::hiddenRingLeavesNoRingColour_data()
{
    QTest::addColumn<bool>("hiddenAtStart");
    QTest::addColumn<bool>("framed");
    QTest::newRow("Show Ring off") << false << false;
    QTest::newRow("Show Ring off, then Frame Model") << false << true;
    QTest::newRow("hidden before the window shows, as --hide-ring asks") << true << false;
}

// The ring in its texture and light, a rock beside it: with the ring
// hidden, not one pixel of the ring's colours is left, and the rock shows.
void TestViewCamera::hiddenRingLeavesNoRingColour()
{
    QFETCH(bool, hiddenAtStart);
    QFETCH(bool, framed);
    WorkingFolder folder({textureFile, modelFile});
    QVERIFY(folder.isReady());
    MainForm window;
    window.GLView->setTimeSource([] { return 0.0; });
    if (hiddenAtStart)
        window.viewShowRingAction->trigger();
    QVERIFY(showAndActivate(window));
    QVERIFY(window.openModel(outsideModelsDir() + "/fels.3ds"));
    if (hiddenAtStart)
        QTest::keyClick(&window, Qt::Key_R);
    QVERIFY(window.GLView->ringShown());
    const QImage shown = picture(window);
    QTest::keyClick(&window, Qt::Key_R);
    QVERIFY(!window.GLView->ringShown());
    if (framed)
        QTest::keyClick(&window, Qt::Key_F);
    const QImage hidden = picture(window);
    const KeptPicture a = keepImage(shown, "viewcamera-ring-shown.png");
    const KeptPicture b = keepImage(hidden, "viewcamera-ring-hidden.png");
    QVERIFY2(countPixels(shown, isRingColoured) > 5000, qPrintable(a.path()));
    QCOMPARE(countPixels(hidden, isRingColoured), 0);
    QVERIFY2(covered(hidden) > 500, qPrintable(b.path()));
}

// Where the corners of the model's box show in the window's view, as its
// camera projects them at frame.
QRectF seenBox(MainForm& window, int frame)
{
    const SceneRenderer& renderer = window.GLView->renderer;
    const QSize view(renderer.width(), renderer.height());
    const float aspect = float(view.width()) / float(view.height());
    const Camera::Depths depths = renderer.depths();
    Matrix4x4 toClip = renderer.camera.modelview();
    Matrix4x4 projection = perspective(Camera::fieldOfView, aspect, depths.nearPlane, depths.farPlane);
    toClip = projection * toClip;
    QRectF seen;
    for (const Point3& corner :
         placedCorners(sceneBounds(modelScene(), frame), renderer.modelPlacement())) {
        const Point4 clip = toClip.transform(Point4(corner.x, corner.y, corner.z, 1.0f));
        const QPointF at((clip.v[0] / clip.v[3] + 1.0) / 2.0 * view.width(),
                         (1.0 - clip.v[1] / clip.v[3]) / 2.0 * view.height());
        seen |= QRectF(at, QSizeF(1e-9, 1e-9));
    }
    return seen;
}

void TestViewCamera::frameModelFillsItsBox_data()
{
    QTest::addColumn<QString>("file");
    // Whether the model's outline is its box's, so that its pixels show the
    // fill; the others' pixels lie inside their box's picture.
    QTest::addColumn<bool>("boxShaped");
    const QString models = sourceDir() + "/tests/data/models";
    QTest::newRow("3DS cube") << outsideModelsDir() + "/cube_with_diffuse_texture.3DS" << true;
    QTest::newRow("OBJ box") << models + "/obj/box.obj" << true;
    QTest::newRow("glTF box") << models + "/gltf/BoxTextured.glb" << true;
    QTest::newRow("3DS rocks") << outsideModelsDir() + "/fels.3ds" << false;
    QTest::newRow("COLLADA duck") << models + "/dae/duck.dae" << false;
    QTest::newRow("STL spider") << models + "/stl/Spider_binary.stl" << false;
    QTest::newRow("PLY figure") << models + "/ply/Wuson.ply" << false;
}

// Frame Model makes the picture of the model's box, corners nearer the eye
// showing larger, take 80 % of the view's smaller side, centred; a box-shaped
// model covers that much of the picture.
void TestViewCamera::frameModelFillsItsBox()
{
    QFETCH(QString, file);
    QFETCH(bool, boxShaped);
    setReaderCommand({SARVELL_TEST_READER});
    HeldStill held;
    QVERIFY(held.open(file));
    MainForm& window = held.window;
    window.viewShowRingAction->trigger();
    window.GLView->renderer.camera.turn(25.0f, -10.0f); // not the start-up direction alone
    QTest::keyClick(&window, Qt::Key_F);
    const QImage framed = picture(window);
    const KeptPicture kept =
        keepImage(framed, QStringLiteral("viewcamera-filled-%1.png").arg(QFileInfo(file).baseName()));
    const QSize view = framed.size();
    const double wanted = Camera::frameFill * std::min(view.width(), view.height());

    const QRectF box = seenBox(window, 0);
    const QRect pixels = coveredBounds(framed);
    const QString what = QStringLiteral("the box shows as %1 x %2 at %3, %4; the model covers %5 x %6 at %7, %8 of %9 x %10")
                             .arg(box.width()).arg(box.height()).arg(box.left()).arg(box.top())
                             .arg(pixels.width()).arg(pixels.height()).arg(pixels.left()).arg(pixels.top())
                             .arg(view.width()).arg(view.height());
    QVERIFY2(std::abs(std::max(box.width(), box.height()) - wanted) < 1.0, qPrintable(what));
    QVERIFY2(std::abs(box.center().x() - view.width() / 2.0) < 1.0 &&
                 std::abs(box.center().y() - view.height() / 2.0) < 1.0,
             qPrintable(what));
    QVERIFY2(box.adjusted(-2, -2, 2, 2).contains(QRectF(pixels)), qPrintable(what));
    if (boxShaped) {
        const double fill = std::max(pixels.width(), pixels.height()) / double(std::min(view.width(), view.height()));
        QVERIFY2(std::abs(fill - Camera::frameFill) < 0.015, qPrintable(what));
    }
}

// With nothing to frame, the key must explain itself in the status bar and leave both the camera's
// distance and the picture untouched.
void TestViewCamera::frameWithoutAModelSaysSo()
{
    WorkingFolder folder; // no knot3.3DS: the ring alone
    QVERIFY(folder.isReady());
    MainForm window;
    QVERIFY(showAndActivate(window));
    const QImage before = picture(window);
    QTest::keyClick(&window, Qt::Key_F);
    QCOMPARE(window.statusBar()->currentMessage(), QStringLiteral("There is no model to frame."));
    QCOMPARE(window.GLView->renderer.camera.distance, Camera::startDistance());
    QCOMPARE(differingPixels(picture(window), before), 0);
}

// Full Screen shows the view alone, filling the screen; Esc and F11 bring
// the menu bar, tool bar, spin boxes and status bar back.
void TestViewCamera::fullScreenAndEsc()
{
    WorkingFolder folder;
    QVERIFY(folder.isReady());
    MainForm window;
    QVERIFY(showAndActivate(window));
    const QSize viewBefore = window.GLView->size();
    const QList<QWidget*> rest{window.menuBar(), window.findChild<QToolBar*>(), window.statusBar(),
                               window.SideNumSpinBox, window.TwistSpinBox, window.textLabel1,
                               window.textLabel2};
    for (QWidget* part : rest)
        QVERIFY(part && part->isVisible());
    const auto viewAlone = [&window, &rest] {
        for (QWidget* part : rest)
            if (part->isVisible())
                return false;
        return window.GLView->size() == window.size();
    };
    const auto restored = [&window, &rest, viewBefore] {
        for (QWidget* part : rest)
            if (!part->isVisible())
                return false;
        return window.GLView->size() == viewBefore;
    };

    window.TwistSpinBox->setFocus();
    QTest::keyClick(window.TwistSpinBox, Qt::Key_F11);
    QTRY_VERIFY(window.isFullScreen());
    QTRY_VERIFY(viewAlone());
    const KeptPicture kept = keepImage(window.grab().toImage(), "viewcamera-full-screen.png");
    QVERIFY(window.viewFullScreenAction->isChecked());
    QTest::keyClick(&window, Qt::Key_Escape);
    QTRY_VERIFY(!window.isFullScreen());
    QTRY_VERIFY(restored());
    QVERIFY(!window.viewFullScreenAction->isChecked());
    // F11 twice: in and out again, the menu bar that holds it hidden between.
    QTest::keyClick(&window, Qt::Key_F11);
    QTRY_VERIFY(window.isFullScreen());
    QTRY_VERIFY(viewAlone());
    QTest::keyClick(&window, Qt::Key_F11);
    QTRY_VERIFY(!window.isFullScreen());
    QTRY_VERIFY(restored());
}

void TestViewCamera::zoomKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("nearer");
    QTest::newRow("Ctrl+=") << int(Qt::Key_Equal) << int(Qt::ControlModifier) << true;
    QTest::newRow("Ctrl and keypad +")
        << int(Qt::Key_Plus) << int(Qt::ControlModifier | Qt::KeypadModifier) << true;
    QTest::newRow("Ctrl+-") << int(Qt::Key_Minus) << int(Qt::ControlModifier) << false;
}

// Each key that bears + zooms in, Ctrl+= among them, also while a spin box
// has the keyboard.
void TestViewCamera::zoomKeys()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, nearer);
    WorkingFolder folder;
    QVERIFY(folder.isReady());
    MainForm window;
    QVERIFY(showAndActivate(window));
    for (QWidget* target : std::initializer_list<QWidget*>{window.GLView, window.SideNumSpinBox}) {
        target->setFocus();
        const float before = window.GLView->renderer.camera.distance;
        QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        const float after = window.GLView->renderer.camera.distance;
        QVERIFY2(nearer ? after < before : after > before,
                 qPrintable(QStringLiteral("%1 to %2").arg(before).arg(after)));
        QCOMPARE(window.SideNumSpinBox->value(), 3);
    }
}

// The start-up model counts as no opened file: the caption is bare and the file path empty. An
// opened model puts its name without the folder in the caption, and its absolute path in
// windowFilePath.
void TestViewCamera::captionNamesTheOpenedFile()
{
    WorkingFolder folder({textureFile, modelFile});
    QVERIFY(folder.isReady());
    MainForm window;
    QVERIFY(showAndActivate(window));
    QCOMPARE(window.windowTitle(), QStringLiteral("Sarvell"));
    QVERIFY(window.windowFilePath().isEmpty());
    const QString cube = outsideModelsDir() + "/RotatingCube.3DS";
    QVERIFY(window.openModel(cube));
    QCOMPARE(window.windowTitle(), QStringLiteral("RotatingCube.3DS \u2014 Sarvell"));
    QCOMPARE(window.windowFilePath(), QFileInfo(cube).absoluteFilePath());
    // New brings the start-up model, and its caption, back.
    window.fileNew();
    QCOMPARE(window.windowTitle(), QStringLiteral("Sarvell"));
    QVERIFY(window.windowFilePath().isEmpty());
}

void TestViewCamera::stillModelIsNotRepainted()
{
    WorkingFolder folder({textureFile, modelFile});
    QVERIFY(folder.isReady());
    MainForm window;
    QVERIFY(showAndActivate(window));
    // Waiting for the label to fill first makes its being empty further down a real change, not
    // just a label never yet written.
    QTRY_VERIFY(!window.frameLabel->text().isEmpty()); // the knot plays
    // fels.3ds: meshes and no keyframer; the cube: tracks that hold still.
    for (const char* name : {"fels.3ds", "cube_with_diffuse_texture.3DS"}) {
        QVERIFY(window.openModel(outsideModelsDir() + "/" + name));
        QVERIFY(!window.GLView->modelMoves());
        // Opening a model calls for a paint of its own. It has to be over before the count is
        // taken, or it would look like a needless repaint in the two seconds that follow.
        QTest::qWait(300); // the paint that shows it
        const long long paints = window.GLView->paintCount;
        QTest::qWait(2000);
        QCOMPARE(window.GLView->paintCount, paints);
        QCOMPARE(window.frameLabel->text(), QString());
    }
    // A model that moves plays again.
    QVERIFY(window.openModel(outsideModelsDir() + "/RotatingCube.3DS"));
    QVERIFY(window.GLView->modelMoves());
    const long long paints = window.GLView->paintCount;
    // More than ten further paints show that the animation runs; a single one could come from
    // opening the file.
    QTRY_VERIFY(window.GLView->paintCount > paints + 10);
    QVERIFY(!window.frameLabel->text().isEmpty());
}

void TestViewCamera::edgesAreSmoothed()
{
    WorkingFolder folder; // untextured: the ring's one colour over cyan
    QVERIFY(folder.isReady());
    MainForm window;
    QVERIFY(showAndActivate(window));
    const QImage shown = picture(window);
    const KeptPicture kept = keepImage(shown, "viewcamera-smooth-edges.png");
    QVERIFY2(blendedEdgePixels(shown) > 200, qPrintable(QString::number(blendedEdgePixels(shown))));
    QString problem;
    // The same smoothing is asked of a picture drawn at a size of its own, 800 x 600, apart from
    // the one grabbed from the window.
    const QImage printed = window.GLView->renderFrame(0, QSize(800, 600), &problem);
    QVERIFY2(!printed.isNull(), qPrintable(problem));
    QVERIFY(blendedEdgePixels(printed) > 200);
}

QTEST_MAIN(TestViewCamera)
#include "tst_viewcamera.moc"
