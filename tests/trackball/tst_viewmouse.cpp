#include "ciglwidget.h"
#include "keptpictures.h"
#include "pixelcompare.h"
#include "restingview.h"
#include "ringmesh.h"
#include "ringprofile.h"
#include "testfiles.h"
#include "trackball.h"

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <GL/gl.h>

#include <memory>
#include <vector>

namespace
{

// The real view, counting its GL set-ups and paints and keeping the viewport
// each paint drew into.
class CountingView : public CIGLWidget
{
public:
    int initialisations = 0;
    int paints = 0;
    QSize paintedViewport;

protected:
    void initializeGL() override
    {
        CIGLWidget::initializeGL();
        ++initialisations;
    }
    void paintGL() override
    {
        CIGLWidget::paintGL();
        GLint viewport[4] = {};
        glGetIntegerv(GL_VIEWPORT, viewport);
        paintedViewport = QSize(viewport[2], viewport[3]);
        ++paints;
    }
};

// Counts the mouse moves the window system delivers to a window, whether or
// not a widget then takes them.
class MoveCounter : public QObject
{
public:
    int moves = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseMove)
            ++moves;
        return false;
    }
};

using Path = std::vector<QPoint>;

const Path rightAndDown = {{200, 150}, {215, 152}, {240, 160}, {262, 181}, {270, 200}};

// QTest::mouseMove does not say which buttons are held, so the moves of a
// drag are sent as events of their own.
void moveHolding(QWidget* widget, QPoint pos, Qt::MouseButtons held)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(pos), QPointF(widget->mapToGlobal(pos)),
                     Qt::NoButton, held, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &move);
}

void drag(QWidget* widget, Qt::MouseButton button, const Path& path)
{
    QTest::mousePress(widget, button, Qt::NoModifier, path.front());
    for (size_t i = 1; i < path.size(); ++i)
        moveHolding(widget, path[i], button);
    QTest::mouseRelease(widget, button, Qt::NoModifier, path.back());
}

// What a trackball alone writes for the same drag, from the same
// composition-counter phase as the view.
Matrix4x4 expectedRotation(QSize size, const Point4& orientation, const Path& path)
{
    Trackball ball;
    ball.reset(size.width(), size.height());
    ball.orientation = orientation;
    Matrix4x4 matrix;
    trackballCompositionCounter() = 0;
    ball.press(path.front().x(), path.front().y());
    for (size_t i = 1; i < path.size(); ++i)
        ball.drag(matrix, path[i].x(), path[i].y());
    trackballCompositionCounter() = 0;
    return matrix;
}

int nonBackgroundPixels(const QImage& image)
{
    const QRgb background = image.pixel(0, 0);
    return countPixels(image, [background](QRgb pixel) { return pixel != background; });
}

} // namespace

Q_DECLARE_METATYPE(Qt::MouseButton)

class TestViewMouse : public QObject
{
    Q_OBJECT

public:
    static void initMain() { setDefaultViewFormat(); }

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void everyButtonTurnsAlike_data();
    void everyButtonTurnsAlike();
    void dragTurnsTheDrawnScene();
    void eachMouseEventRepaints();
    void newContextStartsFromIdentity();
    void hoverChangesNothing();
    void resizeGivesTrackballTheViewport_data();
    void resizeGivesTrackballTheViewport();

private:
    // Settles pending paints, so that a later count only sees new requests.
    void settle();

    QTemporaryDir emptyRunDir;
    RingMesh ring;
    std::unique_ptr<CountingView> view;
};

void TestViewMouse::initTestCase()
{
    // No texture and no model: only the ring and its rotation change a frame.
    QVERIFY(emptyRunDir.isValid());
    QVERIFY(QDir::setCurrent(emptyRunDir.path()));

    RingProfile profile;
    profile.makeRegular(3, 1.0);
    ring.sweep(profile, 36, 3.0f, 120.0f);
    QVERIFY(!ring.faceArray.empty());
}

void TestViewMouse::init()
{
    view = std::make_unique<CountingView>();
    view->ring = &ring;
    // Away from the corner where other windows on a shared display open, so
    // that the real pointer over this view meets this view.
    view->setGeometry(QRect(QPoint(820, 620), QSize(400, 300)));
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view.get()));
    QTRY_VERIFY(view->paints > 0);
    QCOMPARE(view->size(), QSize(400, 300));
    QCOMPARE(view->trackball.width, 400);
    QCOMPARE(view->trackball.height, 300);
    QVERIFY(view->viewRotation == Matrix4x4());
    trackballCompositionCounter() = 0;
}

void TestViewMouse::cleanup()
{
    view.reset();
}

void TestViewMouse::settle()
{
    QTest::qWait(100);
    // The smooth paint that follows a turn, too.
    QVERIFY(waitForRestingPaint(*view));
    QCoreApplication::processEvents();
}

void TestViewMouse::everyButtonTurnsAlike_data()
{
    QTest::addColumn<Qt::MouseButton>("button");

    QTest::newRow("left") << Qt::LeftButton;
    QTest::newRow("right") << Qt::RightButton;
    QTest::newRow("middle") << Qt::MiddleButton;
}

void TestViewMouse::everyButtonTurnsAlike()
{
    QFETCH(Qt::MouseButton, button);
    const Matrix4x4 expected =
        expectedRotation(view->size(), view->trackball.orientation, rightAndDown);
    QVERIFY(!(expected == Matrix4x4()));

    drag(view.get(), button, rightAndDown);

    QVERIFY(view->viewRotation == expected);
    QCOMPARE(view->trackball.lastX, rightAndDown.back().x());
    QCOMPARE(view->trackball.lastY, rightAndDown.back().y());
}

void TestViewMouse::dragTurnsTheDrawnScene()
{
    const QImage before = view->grabFramebuffer();
    const KeptPicture kept = keepImage(before, QStringLiteral("viewmouse-before-drag.png"));
    QVERIFY2(nonBackgroundPixels(before) > 5000, "the ring is not in the picture");

    drag(view.get(), Qt::LeftButton, rightAndDown);
    QVERIFY(!(view->viewRotation == Matrix4x4()));

    const QImage after = view->grabFramebuffer();
    const PictureComparison turned(after, before, QStringLiteral("viewmouse-drag"));
    QCOMPARE(after.size(), before.size());
    QVERIFY2(turned.differing() > 2000, turned.message());
}

void TestViewMouse::eachMouseEventRepaints()
{
    drag(view.get(), Qt::LeftButton, rightAndDown);
    const Matrix4x4 turned = view->viewRotation;
    const Point4 orientation = view->trackball.orientation;
    settle();

    // A press and a release at one position turn nothing, but each repaints.
    int paints = view->paints;
    QTest::mousePress(view.get(), Qt::RightButton, Qt::NoModifier, QPoint(120, 90));
    QTRY_VERIFY(view->paints > paints);
    QVERIFY(view->viewRotation == turned);

    paints = view->paints;
    moveHolding(view.get(), QPoint(120, 90), Qt::RightButton);
    QTRY_VERIFY(view->paints > paints);
    QVERIFY(view->viewRotation == turned);

    paints = view->paints;
    QTest::mouseRelease(view.get(), Qt::RightButton, Qt::NoModifier, QPoint(120, 90));
    QTRY_VERIFY(view->paints > paints);
    QVERIFY(view->viewRotation == turned);
    QVERIFY(view->trackball.orientation == orientation);

    QTest::mousePress(view.get(), Qt::LeftButton, Qt::NoModifier, QPoint(120, 90));
    settle();
    paints = view->paints;
    moveHolding(view.get(), QPoint(140, 70), Qt::LeftButton);
    QVERIFY(!(view->viewRotation == turned));
    QTRY_VERIFY(view->paints > paints);
    QTest::mouseRelease(view.get(), Qt::LeftButton, Qt::NoModifier, QPoint(140, 70));
}

void TestViewMouse::newContextStartsFromIdentity()
{
    drag(view.get(), Qt::LeftButton, rightAndDown);
    QVERIFY(!(view->viewRotation == Matrix4x4()));
    const int initialisations = view->initialisations;

    // Moving the view into another window gives it a new GL context. The
    // window owns the view from here on.
    QWidget window;
    window.resize(400, 300);
    CountingView* moved = view.release();
    moved->setParent(&window);
    window.show();
    moved->show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY(moved->initialisations > initialisations);

    QVERIFY(moved->viewRotation == Matrix4x4());
    QVERIFY(moved->trackball.orientation == Point4(0.0f, 0.0f, 0.0f, 1.0f));
    // The next drag turns from the identity again.
    const Matrix4x4 expected =
        expectedRotation(moved->size(), Point4(0.0f, 0.0f, 0.0f, 1.0f), rightAndDown);
    drag(moved, Qt::LeftButton, rightAndDown);
    QVERIFY(moved->viewRotation == expected);
}

void TestViewMouse::hoverChangesNothing()
{
    drag(view.get(), Qt::LeftButton, rightAndDown);
    const Matrix4x4 turned = view->viewRotation;
    const Point4 orientation = view->trackball.orientation;
    settle();
    const QImage before = view->grabFramebuffer();
    settle();
    const int paints = view->paints;

    MoveCounter counter;
    QWindow* window = view->windowHandle();
    QVERIFY(window);
    window->installEventFilter(&counter);
    // With no button held, QTest moves the real pointer: the window system
    // reports the motion to the window, and the view must not turn. Another
    // program on the display may hold the pointer for a moment, so the hover
    // is tried a few times.
    for (int attempt = 0; attempt < 20 && counter.moves == 0; ++attempt) {
        view->raise();
        QTest::mouseMove(view.get(), QPoint(100 + attempt, 80));
        QTest::mouseMove(view.get(), QPoint(310, 230 - attempt));
        QTest::qWait(50);
    }
    QVERIFY2(counter.moves > 0, "the pointer motion never reached the window");
    settle();
    window->removeEventFilter(&counter);

    QCOMPARE(view->paints, paints);
    QVERIFY(view->viewRotation == turned);
    QVERIFY(view->trackball.orientation == orientation);
    QCOMPARE(view->trackball.lastX, rightAndDown.back().x());
    QCOMPARE(view->trackball.lastY, rightAndDown.back().y());
    const QImage after = view->grabFramebuffer();
    QCOMPARE(differingPixels(before, after), 0);
}

void TestViewMouse::resizeGivesTrackballTheViewport_data()
{
    QTest::addColumn<QSize>("size");

    QTest::newRow("larger") << QSize(640, 480);
    QTest::newRow("odd") << QSize(321, 207);
    QTest::newRow("tall") << QSize(200, 500);
}

void TestViewMouse::resizeGivesTrackballTheViewport()
{
    QFETCH(QSize, size);
    drag(view.get(), Qt::LeftButton, rightAndDown);
    const Point4 orientation = view->trackball.orientation;

    view->resize(size);
    QTRY_COMPARE(view->size(), size);
    QTRY_COMPARE(view->paintedViewport, size * view->devicePixelRatio());

    const QSize viewport = view->paintedViewport / view->devicePixelRatio();
    QCOMPARE(QSize(view->trackball.width, view->trackball.height), viewport);
    QVERIFY(view->trackball.orientation == orientation);

    // Later drags map the pointer over the new size.
    const QPoint centre(size.width() / 2, size.height() / 2);
    const Path shortDrag = {centre, centre + QPoint(size.width() / 8, size.height() / 10)};
    const Matrix4x4 expected = expectedRotation(size, orientation, shortDrag);
    drag(view.get(), Qt::LeftButton, shortDrag);
    QVERIFY(view->viewRotation == expected);
}

QTEST_MAIN(TestViewMouse)
#include "tst_viewmouse.moc"
