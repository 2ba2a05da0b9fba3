// The camera's maths without GL: zoom, pan, turn, reset, framing, the
// standard views and the parallel projection, each
// checked where it shows, in the pixels a point lands on.
#include "camera.h"

#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QTest>

#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

// Lets a Point3 travel through QVariant, which the columns of frameFillsTheSmallerSide_data()
// need. The macro has to stand outside any namespace and before the first such use.
Q_DECLARE_METATYPE(Point3)

namespace
{

// The view all the tests work in. Its sides differ on purpose of the framing test: the height is
// the smaller one, and the aspect is about 1.57. The centre is at (289, 183.5).
constexpr int viewWidth = 578;
constexpr int viewHeight = 367;
constexpr float aspect = float(viewWidth) / float(viewHeight);

// Where p of the scene lands in the view, in pixels from the top left, as
// GL's viewport maps it.
QPointF pixelOf(const Camera& camera, Point3 p, QSize view = QSize(viewWidth, viewHeight))
{
    const float viewAspect = float(view.width()) / float(view.height());
    const Matrix4x4 toClip = camera.projection(viewAspect, Point3(), 10.0f) * camera.modelview();
    const Point4 clip = toClip.transform(Point4(p.x, p.y, p.z, 1.0f));
    const double x = clip.v[0] / clip.v[3];
    const double y = clip.v[1] / clip.v[3];
    return {(x + 1.0) / 2.0 * view.width(), (1.0 - y) / 2.0 * view.height()};
}

// The scene point on the plane through the camera's target, offset by
// (across, up) in the eye's axes.
Point3 onTargetPlane(const Camera& camera, float across, float up)
{
    // The turn from the scene to the eye's axes. Transposing inverts it only because it is a pure
    // rotation; a scale in either factor would break this.
    Matrix4x4 toScene = startLookRotation() * camera.rotation;
    toScene.transpose(); // a rotation's inverse
    // The target is added before turning back, so it is counted in the same turned axes as the
    // offset.
    return toScene.transformPoint(camera.target + Point3(across, up, 0.0f));
}

// The camera as a view of this size first shows it. The tests change a copy or a fresh one, so
// none depends on another.
Camera startCamera()
{
    Camera camera;
    camera.reset(viewWidth, viewHeight);
    return camera;
}

std::vector<Point3> boxCorners(Point3 low, Point3 high)
{
    std::vector<Point3> corners;
    // The three bits of i choose between low and high for x, y and z: i = 5 takes high.x, low.y
    // and high.z. A flat box gives some corners twice, which does no harm.
    for (int i = 0; i < 8; ++i)
        corners.push_back(Point3(i & 1 ? high.x : low.x, i & 2 ? high.y : low.y,
                                 i & 4 ? high.z : low.z));
    return corners;
}

// Compares without tolerance, so that a reset has to set the start values anew and not merely come
// near them. The bytes of the orientation are compared as a whole, which holds only while its type
// has no padding.
bool sameBits(const Camera& a, const Camera& b)
{
    return std::memcmp(a.rotation.m, b.rotation.m, sizeof a.rotation.m) == 0 &&
           std::memcmp(&a.trackball.orientation, &b.trackball.orientation,
                       sizeof a.trackball.orientation) == 0 &&
           a.distance == b.distance && a.target == b.target && a.shiftX == b.shiftX &&
           a.shiftY == b.shiftY;
}

} // namespace

class TestCamera : public QObject
{
    Q_OBJECT

private slots:
    void startsAsTheLookAt();
    void zoomNotches_data();
    void zoomNotches();
    void zoomKeepsThePointUnderTheCursor_data();
    void zoomKeepsThePointUnderTheCursor();
    void panKeepsThePointUnderTheCursor_data();
    void panKeepsThePointUnderTheCursor();
    void arrowTurnsMoveTheFrontThatWay_data();
    void arrowTurnsMoveTheFrontThatWay();
    void resetReturnsToTheStart();
    void frameFillsTheSmallerSide_data();
    void frameFillsTheSmallerSide();
    void depthRangeHoldsTheScene_data();
    void depthRangeHoldsTheScene();
    void standardViewsLookAlongTheirAxes_data();
    void standardViewsLookAlongTheirAxes();
    void orthographicShowsTheTargetPlaneAsThePerspective_data();
    void orthographicShowsTheTargetPlaneAsThePerspective();
    void orthographicDepthRangeHoldsTheScene();
};

// From (2, 5, 12) at the origin: the origin at the centre, the eye at
// depth 0.
void TestCamera::startsAsTheLookAt()
{
    const Camera camera = startCamera();
    const QPointF centre = pixelOf(camera, Point3());
    QVERIFY(std::abs(centre.x() - viewWidth / 2.0) < 1e-3);
    QVERIFY(std::abs(centre.y() - viewHeight / 2.0) < 1e-3);
    // The modelview moves the eye to the origin of its own space, so the eye's position in the
    // scene has to come out with length 0, but for rounding.
    const Point3 eye = camera.modelview().transformPoint(Point3(2.0f, 5.0f, 12.0f));
    QVERIFY(eye.length() < 1e-5f);
    // Y stays up: a point above the origin shows above the centre.
    QVERIFY(pixelOf(camera, Point3(0.0f, 1.0f, 0.0f)).y() < centre.y());
}

void TestCamera::zoomNotches_data()
{
    QTest::addColumn<float>("notches");
    QTest::addColumn<float>("distance");
    // The distances are worked out from the camera's own constants, so the rows hold when those
    // change. A notch in divides by notchFactor, n notches by its nth power, and half a notch by
    // its square root. The rows with 200 notches test the two limits.
    const float start = Camera::startDistance();
    QTest::newRow("none") << 0.0f << start;
    QTest::newRow("one in") << 1.0f << start / Camera::notchFactor;
    QTest::newRow("three in") << 3.0f << start / std::pow(Camera::notchFactor, 3.0f);
    QTest::newRow("one out") << -1.0f << start * Camera::notchFactor;
    QTest::newRow("half a notch (touchpad)") << 0.5f << start / std::sqrt(Camera::notchFactor);
    QTest::newRow("far in stops short of the target") << 200.0f << Camera::nearestDistance();
    QTest::newRow("far out stops at 20 times the start") << -200.0f << 20.0f * start;
}

void TestCamera::zoomNotches()
{
    QFETCH(float, notches);
    QFETCH(float, distance);
    Camera camera = startCamera();
    camera.zoomNotches(notches, viewWidth / 2.0f, viewHeight / 2.0f, viewWidth, viewHeight);
    // The tolerance is relative because the distances reach from the nearest one to 20 times the
    // start.
    QVERIFY2(std::abs(camera.distance - distance) <= 1e-5f * distance,
             qPrintable(QString::number(camera.distance)));
    QVERIFY(camera.distance > 0.0f);
    // About the centre, the target stays.
    QVERIFY(camera.target.length() < 1e-6f);
}

void TestCamera::zoomKeepsThePointUnderTheCursor_data()
{
    QTest::addColumn<QPointF>("cursor");
    QTest::addColumn<float>("notches");
    QTest::newRow("top left, in") << QPointF(40, 30) << 2.0f;
    QTest::newRow("bottom right, in") << QPointF(560, 350) << 4.0f;
    QTest::newRow("right, out") << QPointF(500, 180) << -3.0f;
    // The exact middle of the view, 578 / 2 and 367 / 2.
    QTest::newRow("centre, in") << QPointF(289, 183.5) << 1.0f;
}

void TestCamera::zoomKeepsThePointUnderTheCursor()
{
    QFETCH(QPointF, cursor);
    QFETCH(float, notches);
    Camera camera = startCamera();
    // Turned and panned first, so that the test covers a view with another rotation and a picture
    // that is off the middle.
    camera.turn(20.0f, -10.0f);
    camera.pan(35.0f, -12.0f, viewWidth, viewHeight);
    // The point of the target's plane under the cursor.
    const float step = camera.unitsPerPixel(viewHeight);
    // The cursor's distance from the picture's centre in pixels, times the scene units per pixel
    // at the target's distance. The y difference is taken the other way round, as pixels count
    // downwards and the eye's axis points up.
    const Point3 under =
        onTargetPlane(camera, (float(cursor.x()) - camera.principalX(viewWidth)) * step,
                      (camera.principalY(viewHeight) - float(cursor.y())) * step);
    // Makes sure that the point chosen really lies under the cursor before the zoom. Otherwise the
    // check after it would say nothing about zooming.
    const QPointF before = pixelOf(camera, under);
    QVERIFY(std::abs(before.x() - cursor.x()) < 0.01 && std::abs(before.y() - cursor.y()) < 0.01);

    camera.zoomNotches(notches, float(cursor.x()), float(cursor.y()), viewWidth, viewHeight);
    const QPointF after = pixelOf(camera, under);
    QVERIFY2(std::abs(after.x() - cursor.x()) < 0.05 && std::abs(after.y() - cursor.y()) < 0.05,
             qPrintable(QStringLiteral("%1, %2").arg(after.x()).arg(after.y())));
    // The target shows where the picture's centre has slid to.
    const QPointF target = pixelOf(camera, onTargetPlane(camera, 0.0f, 0.0f));
    QVERIFY(std::abs(target.x() - camera.principalX(viewWidth)) < 0.01);
    QVERIFY(std::abs(target.y() - camera.principalY(viewHeight)) < 0.01);
}

void TestCamera::panKeepsThePointUnderTheCursor_data()
{
    QTest::addColumn<float>("dx");
    QTest::addColumn<float>("dy");
    QTest::addColumn<float>("notches"); // zoomed before the pan
    QTest::newRow("right") << 60.0f << 0.0f << 0.0f;
    QTest::newRow("down") << 0.0f << 45.0f << 0.0f;
    QTest::newRow("up left") << -120.0f << -70.0f << 0.0f;
    QTest::newRow("zoomed in") << 33.0f << -21.0f << 5.0f;
    QTest::newRow("zoomed out") << -15.0f << 9.0f << -4.0f;
}

void TestCamera::panKeepsThePointUnderTheCursor()
{
    QFETCH(float, dx);
    QFETCH(float, dy);
    QFETCH(float, notches);
    Camera camera = startCamera();
    camera.turn(-30.0f, 15.0f);
    // Zoomed about a point off the centre, so the pan starts from a target that has already been
    // moved.
    camera.zoomNotches(notches, 100.0f, 100.0f, viewWidth, viewHeight);
    // Near and far alike: the target, a point beside it, the ring's near
    // side and a point far behind.
    for (const Point3& p : {onTargetPlane(camera, 0.0f, 0.0f), onTargetPlane(camera, 1.5f, -0.7f),
                            Point3(2.0f, 1.0f, 3.5f), Point3(-3.0f, -1.0f, -4.0f)}) {
        const QPointF before = pixelOf(camera, p);
        // A fresh copy for each point, so that the pans do not add up.
        Camera moved = camera;
        moved.pan(dx, dy, viewWidth, viewHeight);
        const QPointF after = pixelOf(moved, p);
        // Each point has to move by exactly the drag, whatever its depth. Moving the eye sideways
        // would shift near points further than far ones and fail here.
        QVERIFY2(std::abs(after.x() - before.x() - dx) < 0.05 &&
                     std::abs(after.y() - before.y() - dy) < 0.05,
                 qPrintable(QStringLiteral("moved by %1, %2")
                                .arg(after.x() - before.x())
                                .arg(after.y() - before.y())));
    }
}

void TestCamera::arrowTurnsMoveTheFrontThatWay_data()
{
    QTest::addColumn<float>("right");
    QTest::addColumn<float>("up");
    QTest::newRow("right") << 1.0f << 0.0f;
    QTest::newRow("left") << -1.0f << 0.0f;
    QTest::newRow("up") << 0.0f << 1.0f;
    QTest::newRow("down") << 0.0f << -1.0f;
}

// The ring's front, nearest the eye, moves the way the arrow points, as a
// drag from the centre that way moves it.
void TestCamera::arrowTurnsMoveTheFrontThatWay()
{
    QFETCH(float, right);
    QFETCH(float, up);
    const Camera camera = startCamera();
    // The point 4 units from the origin towards the eye, about (0.61, 1.52, 3.65). It lies on the
    // line of sight and so starts at the centre of the view.
    Point3 front(2.0f, 5.0f, 12.0f);
    front.normalize();
    front = front * 4.0f;
    const QPointF before = pixelOf(camera, front);
    Camera turned = camera;
    turned.turn(right * 10.0f, up * 10.0f);
    const QPointF after = pixelOf(turned, front);
    const QPointF moved = after - before;
    // One of right and up is 0 in each row, so only the other axis counts. For "up" the test comes
    // to -moved.y() > 5, as a move up lowers the pixel y; for "left" it is -moved.x() > 5.
    QVERIFY2(moved.x() * right >= 0 && -moved.y() * up >= 0 &&
                 std::abs(moved.x() * right - moved.y() * up) > 5.0,
             qPrintable(QStringLiteral("%1, %2").arg(moved.x()).arg(moved.y())));
}

void TestCamera::resetReturnsToTheStart()
{
    const Camera start = startCamera();
    Camera camera = start;
    // Changes each part of the state in turn. The pan and the second zoom follow frame() because
    // framing centres the picture again and would undo an earlier shift.
    camera.zoomNotches(3.0f, 10.0f, 20.0f, viewWidth, viewHeight);
    camera.frame(boxCorners(Point3(1, 1, 1), Point3(2, 3, 4)), viewWidth, viewHeight);
    camera.pan(-40.0f, 17.0f, viewWidth, viewHeight);
    camera.zoomNotches(1.0f, 400.0f, 20.0f, viewWidth, viewHeight);
    // The press sets the point the drag is measured from, so it has to come first.
    camera.trackball.press(100, 100);
    camera.trackball.drag(camera.rotation, 180, 140);
    camera.turn(5.0f, 5.0f);
    // Without this the checks after the reset could pass on a camera that had not changed at all.
    QVERIFY(!sameBits(camera, start));
    QVERIFY(!(camera.projection(aspect, Point3(), 4.0f) == start.projection(aspect, Point3(), 4.0f)));
    camera.reset(viewWidth, viewHeight);
    QVERIFY(sameBits(camera, start));
    QVERIFY(camera.modelview() == start.modelview());
    QVERIFY(camera.projection(aspect, Point3(), 4.0f) == start.projection(aspect, Point3(), 4.0f));
}

void TestCamera::frameFillsTheSmallerSide_data()
{
    QTest::addColumn<Point3>("low");
    QTest::addColumn<Point3>("high");
    QTest::addColumn<float>("turn");
    QTest::addColumn<QSize>("view");
    QTest::addColumn<bool>("orthographic");
    const QSize wide(viewWidth, viewHeight);
    // Each in the perspective and in parallel projection.
    for (const bool parallel : {false, true}) {
        const QString how = parallel ? QStringLiteral(", orthographic") : QString();
        const auto row = [&how](const char* name) { return (name + how).toUtf8(); };
        QTest::newRow(row("unit cube at the origin").constData())
            << Point3(-0.5f, -0.5f, -0.5f) << Point3(0.5f, 0.5f, 0.5f) << 0.0f << wide << parallel;
        QTest::newRow(row("tiny, off-centre").constData())
            << Point3(1.0f, 1.0f, 1.0f) << Point3(1.01f, 1.02f, 1.005f) << 0.0f << wide << parallel;
        QTest::newRow(row("large").constData())
            << Point3(-10, -3, -6) << Point3(10, 3, 6) << 0.0f << wide << parallel;
        QTest::newRow(row("flat, far off").constData())
            << Point3(7, -3, 2) << Point3(9, -3, 3) << 0.0f << wide << parallel;
        QTest::newRow(row("tall, turned").constData())
            << Point3(-0.1f, 0.0f, -0.1f) << Point3(0.1f, 3.0f, 0.1f) << 40.0f << wide << parallel;
        QTest::newRow(row("deep box, seen end on").constData())
            << Point3(-1, -1, -8) << Point3(1, 1, 8) << 75.0f << wide << parallel;
        QTest::newRow(row("wide box, tall view").constData())
            << Point3(-4, -0.5f, -1) << Point3(4, 0.5f, 1) << 20.0f << QSize(300, 700) << parallel;
    }
}

// The picture of the box, as the perspective draws it, is centred and its
// larger side takes frameFill of the view's smaller side: a box whose near
// corners show larger than its far ones is not framed as if it were flat.
void TestCamera::frameFillsTheSmallerSide()
{
    QFETCH(Point3, low);
    QFETCH(Point3, high);
    QFETCH(float, turn);
    QFETCH(QSize, view);
    QFETCH(bool, orthographic);
    Camera camera;
    camera.reset(view.width(), view.height());
    camera.orthographic = orthographic;
    camera.turn(turn, turn / 2);
    camera.zoomNotches(2.0f, 50.0f, 50.0f, view.width(), view.height());
    camera.pan(70.0f, -30.0f, view.width(), view.height()); // framing centres the picture again
    const Matrix4x4 turned = camera.rotation;
    const std::vector<Point3> corners = boxCorners(low, high);
    camera.frame(corners, view.width(), view.height());
    QVERIFY(camera.rotation == turned); // from where it looked

    QRectF seen;
    for (const Point3& corner : corners) {
        const QPointF p = pixelOf(camera, corner, view);
        seen |= QRectF(p, QSizeF(1e-9, 1e-9));
    }
    const double wanted = Camera::frameFill * std::min(view.width(), view.height());
    const QString where = QStringLiteral("the box shows at %1, %2, %3 x %4")
                              .arg(seen.left()).arg(seen.top()).arg(seen.width()).arg(seen.height());
    QVERIFY2(std::abs(std::max(seen.width(), seen.height()) - wanted) < 0.5, qPrintable(where));
    QVERIFY2(std::abs(seen.center().x() - view.width() / 2.0) < 0.5 &&
                 std::abs(seen.center().y() - view.height() / 2.0) < 0.5,
             qPrintable(where));
    // A box twice the size, in the same place, is framed from twice as far.
    Camera twice = camera;
    const Point3 middle = (low + high) * 0.5f;
    std::vector<Point3> larger;
    for (const Point3& corner : corners)
        larger.push_back(middle + (corner - middle) * 2.0f);
    twice.frame(larger, view.width(), view.height());
    QVERIFY(std::abs(twice.distance - 2.0f * camera.distance) < 1e-3f * camera.distance);
}

void TestCamera::depthRangeHoldsTheScene_data()
{
    QTest::addColumn<float>("notches");
    QTest::newRow("start") << 0.0f;
    QTest::newRow("zoomed right in") << 40.0f;
    QTest::newRow("zoomed right out") << -40.0f;
}

// Near and far follow the distance: the ring (within 4 of the origin) is
// never clipped.
void TestCamera::depthRangeHoldsTheScene()
{
    QFETCH(float, notches);
    Camera camera = startCamera();
    camera.zoomNotches(notches, viewWidth / 2.0f, viewHeight / 2.0f, viewWidth, viewHeight);
    // The sphere about the origin that the planes have to enclose, given by its centre and radius.
    const Camera::Depths depths = camera.depths(Point3(), 4.0f);
    QVERIFY(depths.nearPlane > 0.0f && depths.farPlane > depths.nearPlane);
    // The corners lie about 3.98 from the origin, the root of 3 times 2.3, and so just inside that
    // sphere.
    for (const Point3& p : boxCorners(Point3(-2.3f, -2.3f, -2.3f), Point3(2.3f, 2.3f, 2.3f))) {
        // The eye looks along its negative z axis, so what lies in front has a negative z and a
        // positive depth.
        const float depth = -camera.modelview().transformPoint(p).z;
        QVERIFY(depth <= depths.farPlane);
        // A corner behind the eye cannot show and is passed over. Zoomed in, the eye may stand
        // among the corners; the near plane must stay above 0, so one close to the eye may lie
        // before it, and only the far plane is checked there.
        if (depth > 0.0f && notches <= 0.0f)
            QVERIFY(depth >= depths.nearPlane);
    }
}

void TestCamera::standardViewsLookAlongTheirAxes_data()
{
    QTest::addColumn<int>("view");
    QTest::addColumn<Point3>("towardsEye");
    QTest::addColumn<Point3>("up");
    const Point3 yUp(0, 1, 0);
    QTest::newRow("front") << int(StandardView::front) << Point3(0, 0, 1) << yUp;
    QTest::newRow("back") << int(StandardView::back) << Point3(0, 0, -1) << yUp;
    QTest::newRow("left") << int(StandardView::left) << Point3(-1, 0, 0) << yUp;
    QTest::newRow("right") << int(StandardView::right) << Point3(1, 0, 0) << yUp;
    QTest::newRow("top") << int(StandardView::top) << Point3(0, 1, 0) << Point3(0, 0, -1);
    QTest::newRow("bottom") << int(StandardView::bottom) << Point3(0, -1, 0) << Point3(0, 0, 1);
    const float third = 1.0f / std::sqrt(3.0f);
    QTest::newRow("iso") << int(StandardView::iso) << Point3(third, third, third)
                         << Point3(-1, 2, -1) * (1.0f / std::sqrt(6.0f));
}

// From wherever the camera was: the centre in the middle of the view, the
// eye on the axis' side of it, the view's up the one asked for; a drag
// goes on from there.
void TestCamera::standardViewsLookAlongTheirAxes()
{
    QFETCH(int, view);
    QFETCH(Point3, towardsEye);
    QFETCH(Point3, up);
    Camera camera = startCamera();
    camera.turn(33.0f, -12.0f);
    camera.pan(40.0f, 25.0f, viewWidth, viewHeight);
    const float distance = camera.distance;
    const Point3 centre(1.5f, -0.5f, 2.0f);
    camera.lookFrom(StandardView(view), centre);
    QCOMPARE(camera.distance, distance);

    const Matrix4x4 toEye = camera.modelview();
    const Point3 seen = toEye.transformPoint(centre);
    QVERIFY(std::abs(seen.x) < 1e-4f && std::abs(seen.y) < 1e-4f);
    QVERIFY(std::abs(seen.z + distance) < 1e-4f);
    // The eye's axes in the scene: +z towards the eye, +y up.
    const Point3 eyeward = toEye.transformPoint(centre + towardsEye) - seen;
    QVERIFY2((eyeward - Point3(0, 0, 1)).length() < 1e-4f,
             qPrintable(QStringLiteral("%1 %2 %3").arg(eyeward.x).arg(eyeward.y).arg(eyeward.z)));
    const Point3 upward = toEye.transformPoint(centre + up) - seen;
    QVERIFY2((upward - Point3(0, 1, 0)).length() < 1e-3f,
             qPrintable(QStringLiteral("%1 %2 %3").arg(upward.x).arg(upward.y).arg(upward.z)));
    const QPointF middle = pixelOf(camera, centre);
    QVERIFY(std::abs(middle.x() - viewWidth / 2.0) < 1e-2 &&
            std::abs(middle.y() - viewHeight / 2.0) < 1e-2);

    // The trackball holds the same turn: the next drag starts from this view.
    Matrix4x4 fromBall;
    matrixFromQuat(fromBall, camera.trackball.orientation);
    for (int i = 0; i < 16; ++i)
        QVERIFY(std::abs(fromBall.m[i] - camera.rotation.m[i]) < 1e-5f);
    camera.turn(0.0f, 0.0f);
    for (int i = 0; i < 16; ++i)
        QVERIFY(std::abs(fromBall.m[i] - camera.rotation.m[i]) < 1e-4f);
}

void TestCamera::orthographicShowsTheTargetPlaneAsThePerspective_data()
{
    QTest::addColumn<float>("notches");
    QTest::addColumn<float>("turn");
    QTest::newRow("start") << 0.0f << 0.0f;
    QTest::newRow("zoomed in, turned") << 6.0f << 50.0f;
    QTest::newRow("zoomed out") << -5.0f << -20.0f;
}

// What lies on the plane through the target shows where the perspective
// shows it: zooming and panning mean the same in both, and switching keeps
// the picture's scale there.
void TestCamera::orthographicShowsTheTargetPlaneAsThePerspective()
{
    QFETCH(float, notches);
    QFETCH(float, turn);
    Camera perspective = startCamera();
    perspective.turn(turn, turn / 3);
    perspective.zoomNotches(notches, 120.0f, 80.0f, viewWidth, viewHeight);
    perspective.pan(-30.0f, 15.0f, viewWidth, viewHeight);
    Camera parallel = perspective;
    parallel.orthographic = true;
    for (const auto& [across, up] : {std::pair{0.0f, 0.0f}, {0.7f, -0.3f}, {-1.5f, 1.1f}}) {
        const Point3 p = onTargetPlane(perspective, across, up);
        const QPointF a = pixelOf(perspective, p);
        const QPointF b = pixelOf(parallel, p);
        QVERIFY2(
            std::abs(a.x() - b.x()) < 0.05 && std::abs(a.y() - b.y()) < 0.05,
            qPrintable(
                QStringLiteral("%1,%2 against %3,%4").arg(a.x()).arg(a.y()).arg(b.x()).arg(b.y())));
    }
    // Off the plane the two differ: the parallel one has no vanishing.
    const Point3 nearer = onTargetPlane(perspective, 1.0f, 1.0f) +
                          (Point3(2, 5, 12) * (1.0f / Point3(2, 5, 12).length()));
    if (turn == 0.0f)
        QVERIFY((pixelOf(perspective, nearer) - pixelOf(parallel, nearer)).manhattanLength() > 1.0);
}

// However near the camera comes, the parallel projection keeps the whole
// scene between its planes, behind the eye too.
void TestCamera::orthographicDepthRangeHoldsTheScene()
{
    Camera camera = startCamera();
    camera.orthographic = true;
    camera.zoomNotches(40.0f, viewWidth / 2.0f, viewHeight / 2.0f, viewWidth, viewHeight);
    const Camera::Depths depths = camera.depths(Point3(), 4.0f);
    QVERIFY(depths.farPlane > depths.nearPlane);
    for (const Point3& p : boxCorners(Point3(-2.3f, -2.3f, -2.3f), Point3(2.3f, 2.3f, 2.3f))) {
        const float depth = -camera.modelview().transformPoint(p).z;
        QVERIFY(depth <= depths.farPlane && depth >= depths.nearPlane);
    }
}

QTEST_GUILESS_MAIN(TestCamera)
#include "tst_camera.moc"
