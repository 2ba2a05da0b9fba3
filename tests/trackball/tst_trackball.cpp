/*
 * Tests the arithmetic of a trackball without any window: mouse positions go in, an orientation
 * quaternion and a rotation matrix come out. The drag tests press at a pixel, move, and compare
 * the increment of the move, the accumulated orientation or the direction to which the written
 * matrix carries (0, 0, 1). Others call sphereDepth, rescaleQuat and composeRotations directly.
 * One composition counter, shared by the whole program, decides when a quaternion is rescaled, so
 * the tests that count compositions rely on init having set it to 0.
 */
#include "geometrytext.h"
#include "matrix4x4.h"
#include "point4.h"
#include "trackball.h"

#include <QTest>

#include <algorithm>
#include <cmath>
#include <random>

// QtTest keeps column values in QVariant, so Point4 columns need this declaration before their
// first use, and the macro has to stand outside any namespace.
Q_DECLARE_METATYPE(Point4)

namespace
{

constexpr float junction = 0.8f * 0.70710677f;

// Taken over all four components; a quaternion that stands for a rotation has length 1.
float length(const Point4& q)
{
    return std::sqrt(q.v[0] * q.v[0] + q.v[1] * q.v[1] + q.v[2] * q.v[2] + q.v[3] * q.v[3]);
}

// Largest deviation of the matrix from a rotation: its upper 3x3 block times
// its transpose against the identity, and its last row and column against
// (0, 0, 0, 1).
float orthonormalityError(const Matrix4x4& m)
{
    float worst = 0.0f;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            float dot = 0.0f;
            for (int k = 0; k < 3; ++k)
                dot += m.at(i, k) * m.at(j, k);
            // Rows i and j must give 1 when they are the same row and 0 otherwise. A rotation
            // scaled by 1.01 would give 1.0201 on the diagonal, an error of 0.0201.
            worst = std::max(worst, std::fabs(dot - (i == j ? 1.0f : 0.0f)));
        }
    for (int i = 0; i < 4; ++i) {
        // Element (3, 3) belongs to both the last row and the last column and is the only one of
        // them that should be 1.
        const float expected = i == 3 ? 1.0f : 0.0f;
        worst = std::max(worst, std::fabs(m.at(3, i) - expected));
        worst = std::max(worst, std::fabs(m.at(i, 3) - expected));
    }
    return worst;
}

// Fills a matrix before a drag with a value no rotation has throughout, so that elements the drag
// leaves alone show up in the comparison.
Matrix4x4 filledWith(float value)
{
    Matrix4x4 m;
    for (float& e : m.m)
        e = value;
    return m;
}

// A trackball over a 400 x 300 view, pressed at (x, y).
Trackball pressedAt(int x, int y)
{
    Trackball ball;
    ball.reset(400, 300);
    ball.press(x, y);
    return ball;
}

// The same trackball after one drag from `from` to `to`, released there;
// matrix holds what the drag wrote.
Trackball draggedOnce(QPoint from, QPoint to, Matrix4x4& matrix)
{
    Trackball ball = pressedAt(from.x(), from.y());
    ball.drag(matrix, to.x(), to.y());
    ball.release(to.x(), to.y());
    return ball;
}

} // namespace

// QtTest runs the private slots in the order declared, with two exceptions: init runs before each
// test and each data row, and a slot ending in _data supplies the rows of the test it is named
// after.
class TestTrackball : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void ballHeight_data();
    void ballHeight();
    void dragStep_data();
    void dragStep();
    void farJumpIsHalfTurnInViewPlane_data();
    void farJumpIsHalfTurnInViewPlane();
    void stepsAccumulateFromLastMove();
    void laterStepsTurnInViewSpace();
    void resetReturnsToIdentity();
    void moveAtLastPositionRewritesMatrixOnly();
    void pressAndReleaseChangeNothing();
    void newPressKeepsOrientation();
    void freshTrackballIsDefined();
    void zeroSizeCountsAsOne_data();
    void zeroSizeCountsAsOne();
    void rescaleGivesUnitLength_data();
    void rescaleGivesUnitLength();
    void every98thCompositionRescales();
    void compositionCountIsSharedByTrackballs();
    void longRandomDragStaysRotation();
};

void TestTrackball::init()
{
    // The rescale cadence counts compositions program-wide; every test starts
    // from a known phase.
    trackballCompositionCounter() = 0;
}

void TestTrackball::ballHeight_data()
{
    QTest::addColumn<float>("x");
    QTest::addColumn<float>("y");
    QTest::addColumn<float>("height");

    // With d the distance from the centre, the height is sqrt(0.64 - d * d) up to the junction and
    // 0.32 / d beyond it. So (0.3, 0.4) has d = 0.5 and height sqrt(0.39) = 0.6245, while d = 2
    // gives 0.16.
    QTest::newRow("centre") << 0.0f << 0.0f << 0.8f;
    QTest::newRow("on the sphere") << 0.3f << 0.4f << std::sqrt(0.64f - 0.25f);
    // This x is 5.7e-6 short of the junction and the sphere there is higher by about as much, so
    // the junction's own height still fits the test's tolerance of 1e-5.
    QTest::newRow("just inside the junction") << junction * 0.99999f << 0.0f << junction;
    QTest::newRow("at the junction") << junction << 0.0f << junction;
    QTest::newRow("junction, diagonal") << junction * 0.6f << -junction * 0.8f << junction;
    // Past the junction the sheet is already below the sphere it replaces.
    QTest::newRow("between junction and radius") << 0.7f << 0.0f << 0.32f / 0.7f;
    QTest::newRow("between junction and radius, diagonal") << -0.42f << 0.56f << 0.32f / 0.7f;
    QTest::newRow("edge middle, x") << 1.0f << 0.0f << 0.32f;
    QTest::newRow("edge middle, y") << 0.0f << -1.0f << 0.32f;
    QTest::newRow("d = 1, diagonal") << 0.6f << 0.8f << 0.32f;
    QTest::newRow("d = 2") << -2.0f << 0.0f << 0.16f;
}

void TestTrackball::ballHeight()
{
    QFETCH(float, x);
    QFETCH(float, y);
    QFETCH(float, height);
    const float actual = sphereDepth(0.8f, x, y);
    QVERIFY2(std::fabs(actual - height) < 1e-5f,
             QByteArray::number(actual) + " instead of " + QByteArray::number(height));
}

void TestTrackball::dragStep_data()
{
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<Point4>("increment");
    // Where the written matrix carries (0, 0, 1): for points on the sphere,
    // the unit vector of the ball point above the move's end.
    QTest::addColumn<Point4>("carried");

    // In a 400 x 300 view pixel (240, 150) lies at x = (480 - 400) / 400 = 0.2. On the sphere of
    // radius 0.8 that is a sine of 0.2 / 0.8 = 0.25, an angle of 14.48 degrees; the increment
    // holds the sine and cosine of half of it, 0.12600 and 0.99203.
    QTest::newRow("right") << QPoint(200, 150) << QPoint(240, 150)
                           << Point4(0.0f, -0.12600f, 0.0f, 0.99203f)
                           << Point4(0.25f, 0.0f, 0.96825f, 0.0f);
    // View y points up while pixel y points down: 190 becomes (300 - 380) / 300 = -0.26667, and
    // divided by 0.8 that is -1/3.
    QTest::newRow("down") << QPoint(200, 150) << QPoint(200, 190)
                          << Point4(-0.16910f, 0.0f, 0.0f, 0.98560f)
                          << Point4(0.0f, -1.0f / 3.0f, 0.94281f, 0.0f);
    QTest::newRow("up and left") << QPoint(200, 150) << QPoint(170, 120)
                                 << Point4(0.12660f, 0.09495f, 0.0f, 0.98740f)
                                 << Point4(-0.1875f, 0.25f, 0.94992f, 0.0f);
}

void TestTrackball::dragStep()
{
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(Point4, increment);
    QFETCH(Point4, carried);

    Trackball ball = pressedAt(from.x(), from.y());
    Matrix4x4 matrix = filledWith(0.0f);
    ball.drag(matrix, to.x(), to.y());

    QVERIFY2(near(ball.increment, increment, 1e-4f), describe(ball.increment));
    // The orientation was the identity before this drag, so after one composition it equals the
    // increment.
    QVERIFY2(near(ball.orientation, increment, 1e-4f), describe(ball.orientation));
    // With w = 0 the vector is a direction, which a translation in the matrix would not move.
    const Point4 image = matrix.transform(Point4(0.0f, 0.0f, 1.0f, 0.0f));
    QVERIFY2(near(image, carried, 1e-4f), describe(image));
    QCOMPARE(ball.lastX, to.x());
    QCOMPARE(ball.lastY, to.y());
}

void TestTrackball::farJumpIsHalfTurnInViewPlane_data()
{
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<float>("axisX");
    QTest::addColumn<float>("axisY");

    const float s = std::sqrt(0.5f);
    // The corners map to (-1, 1) and (1, -1), both at the sheet's height, so they are 2.83 apart.
    // That is more than the sphere's diameter of 1.6, and the expected turn stops at 180 degrees.
    QTest::newRow("top left to bottom right") << QPoint(0, 0) << QPoint(400, 300) << -s << -s;
    QTest::newRow("top right to bottom left") << QPoint(400, 0) << QPoint(0, 300) << -s << s;
    QTest::newRow("bottom left to top right") << QPoint(0, 300) << QPoint(400, 0) << s << -s;
}

void TestTrackball::farJumpIsHalfTurnInViewPlane()
{
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(float, axisX);
    QFETCH(float, axisY);

    Trackball ball = pressedAt(from.x(), from.y());
    Matrix4x4 matrix;
    ball.drag(matrix, to.x(), to.y());

    // A half turn has a zero scalar part; the axis lies in the view plane.
    const Point4 halfTurn(axisX, axisY, 0.0f, 0.0f);
    QVERIFY2(near(ball.increment, halfTurn, 1e-5f), describe(ball.increment));
    // QCOMPARE's tolerance for floats is relative, so against 0 it accepts nothing but zero.
    QCOMPARE(ball.increment.v[2], 0.0f);
    const Point4 image = matrix.transform(Point4(0.0f, 0.0f, 1.0f, 0.0f));
    QVERIFY2(near(image, Point4(0.0f, 0.0f, -1.0f, 0.0f), 1e-5f), describe(image));
    QVERIFY(orthonormalityError(matrix) < 1e-5f);
}

void TestTrackball::stepsAccumulateFromLastMove()
{
    // Two moves of 20 pixels each turn as far as one move of 40, and the
    // second step is measured from the first move, not from the press.
    Trackball twoSteps = pressedAt(200, 150);
    Matrix4x4 afterTwo;
    twoSteps.drag(afterTwo, 220, 150);
    twoSteps.drag(afterTwo, 240, 150);

    const Point4 secondIncrement = twoSteps.increment;
    // A press at the middle position yields the second step alone, about 0.064 in y. Measured from
    // the first press, the step would come out as 0.126.
    Trackball fromMiddle = pressedAt(220, 150);
    Matrix4x4 unused;
    fromMiddle.drag(unused, 240, 150);
    QVERIFY2(near(secondIncrement, fromMiddle.increment, 1e-6f), describe(secondIncrement));

    const Point4 image = afterTwo.transform(Point4(0.0f, 0.0f, 1.0f, 0.0f));
    QVERIFY2(near(image, Point4(0.25f, 0.0f, 0.96825f, 0.0f), 1e-4f), describe(image));
}

void TestTrackball::laterStepsTurnInViewSpace()
{
    // A right drag carries (0, 0, 1) to (0.25, 0, 0.968); a down drag after
    // it turns about the view's x axis, so the x component stays 0.25.
    Matrix4x4 matrix;
    Trackball ball = draggedOnce({200, 150}, {240, 150}, matrix);
    ball.press(200, 150);
    ball.drag(matrix, 200, 190);

    const Point4 image = matrix.transform(Point4(0.0f, 0.0f, 1.0f, 0.0f));
    // The down drag scales its own result (0, -1/3, 0.94281) by the 0.96825 that the right drag
    // left in z. Turning about the object's own axes would give (0.236, -0.333, 0.913) instead.
    const Point4 expected(0.25f, -0.96825f / 3.0f, 0.96825f * 0.94281f, 0.0f);
    QVERIFY2(near(image, expected, 1e-4f), describe(image));
}

void TestTrackball::resetReturnsToIdentity()
{
    Matrix4x4 matrix;
    Trackball ball = draggedOnce({200, 150}, {300, 40}, matrix);
    // Makes sure the drag turned something, or the identity found after the reset would prove
    // nothing.
    QVERIFY(!(matrix == Matrix4x4()));

    ball.reset(640, 480);
    QVERIFY(ball.orientation == Point4(0.0f, 0.0f, 0.0f, 1.0f));
    QCOMPARE(ball.width, 640);
    QCOMPARE(ball.height, 480);
    // Right after a reset, a move at the pressed position writes the identity.
    ball.press(10, 20);
    matrix = filledWith(7.0f);
    ball.drag(matrix, 10, 20);
    QVERIFY(matrix == Matrix4x4());
}

void TestTrackball::moveAtLastPositionRewritesMatrixOnly()
{
    Trackball ball = pressedAt(200, 150);
    Matrix4x4 matrix;
    ball.drag(matrix, 260, 120);
    const Matrix4x4 written = matrix;
    const Point4 orientation = ball.orientation;
    // A move of no distance must not count as a composition, or it would bring the next rescale
    // forward.
    const int compositions = trackballCompositionCounter();

    matrix = filledWith(7.0f);
    ball.drag(matrix, 260, 120);
    QVERIFY(ball.orientation == orientation);
    QVERIFY(matrix == written);
    QCOMPARE(trackballCompositionCounter(), compositions);
}

void TestTrackball::pressAndReleaseChangeNothing()
{
    Matrix4x4 matrix;
    Trackball ball = draggedOnce({200, 150}, {250, 100}, matrix);
    const Point4 orientation = ball.orientation;
    const Point4 increment = ball.increment;
    const Matrix4x4 written = matrix;

    // The first pair stays where the drag ended; the second spans almost the whole view, so a
    // release treated as a move would turn the ball visibly.
    ball.press(250, 100);
    ball.release(250, 100);
    ball.press(10, 290);
    ball.release(390, 5);

    QVERIFY(ball.orientation == orientation);
    QVERIFY(ball.increment == increment);
    QVERIFY(matrix == written);
    QCOMPARE(ball.width, 400);
    QCOMPARE(ball.height, 300);
}

void TestTrackball::newPressKeepsOrientation()
{
    Matrix4x4 matrix;
    Trackball ball = draggedOnce({200, 150}, {240, 150}, matrix);
    const Point4 firstDrag = ball.orientation;

    // The next drag starts at the new press, not where the last one ended.
    ball.press(200, 150);
    // Measured from the end of the last drag, this move would turn the ball back by 40 pixels;
    // from the new press it is no move.
    ball.drag(matrix, 200, 150);
    QVERIFY(ball.orientation == firstDrag);
    ball.drag(matrix, 240, 150);

    Point4 twice = firstDrag;
    // The result goes into the object that is also the second operand, so composeRotations has to
    // cope with that overlap.
    composeRotations(firstDrag, twice, twice);
    QVERIFY2(near(ball.orientation, twice, 1e-6f), describe(ball.orientation));
    // With sin a = 0.25 and cos a = 0.96825, sin 2a is 2 * 0.25 * 0.96825 = 0.48412 and cos 2a is
    // 1 - 2 * 0.0625 = 0.875.
    const Point4 image = matrix.transform(Point4(0.0f, 0.0f, 1.0f, 0.0f));
    // Two equal turns about y: (0, 0, 1) goes to (sin 2a, 0, cos 2a), sin a = 0.25.
    QVERIFY2(near(image, Point4(0.48412f, 0.0f, 0.875f, 0.0f), 1e-4f), describe(image));
}

void TestTrackball::freshTrackballIsDefined()
{
    Trackball ball;
    QCOMPARE(ball.width, 1);
    QCOMPARE(ball.height, 1);
    QCOMPARE(ball.lastX, 0);
    QCOMPARE(ball.lastY, 0);
    QVERIFY(ball.orientation == Point4(0.0f, 0.0f, 0.0f, 1.0f));

    // A move before any press or reset works from those values.
    Matrix4x4 matrix = filledWith(7.0f);
    ball.drag(matrix, 0, 0);
    QVERIFY(matrix == Matrix4x4());
    // In a view of 1 x 1 a single pixel spans the full width, from x = -1 to x = 1, so this is a
    // very large turn.
    ball.drag(matrix, 1, 0);
    QVERIFY2(std::fabs(length(ball.orientation) - 1.0f) < 1e-6f, describe(ball.orientation));
    QVERIFY(orthonormalityError(matrix) < 1e-5f);
}

void TestTrackball::zeroSizeCountsAsOne_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");

    QTest::newRow("zero width") << 0 << 300;
    QTest::newRow("zero height") << 400 << 0;
    QTest::newRow("zero both") << 0 << 0;
}

void TestTrackball::zeroSizeCountsAsOne()
{
    QFETCH(int, width);
    QFETCH(int, height);

    Trackball zero;
    zero.reset(width, height);
    Trackball one;
    one.reset(width > 0 ? width : 1, height > 0 ? height : 1);
    // The fields keep the size as given; a zero counts as one only when positions are mapped.
    QCOMPARE(zero.width, width);
    QCOMPARE(zero.height, height);

    const auto dragOnce = [](Trackball& ball) {
        // Both balls start at the same counter phase, since the matrices are compared exactly and
        // a rescale in just one of them could change its last digits.
        trackballCompositionCounter() = 0;
        ball.press(0, 0);
        Matrix4x4 matrix;
        ball.drag(matrix, 3, 2);
        return matrix;
    };
    const Matrix4x4 zeroMatrix = dragOnce(zero);
    const Matrix4x4 oneMatrix = dragOnce(one);
    // A division by the zero size would show up here as an infinity or NaN.
    for (float e : zeroMatrix.m)
        QVERIFY(std::isfinite(e));
    QVERIFY2(zero.orientation == one.orientation, describe(zero.orientation));
    QVERIFY(zeroMatrix == oneMatrix);
}

void TestTrackball::rescaleGivesUnitLength_data()
{
    QTest::addColumn<Point4>("q");

    // The rows cover lengths above, below and at 1, with a negative component in one of them to
    // show that signs survive.
    QTest::newRow("identity, length 1.01") << Point4(0.0f, 0.0f, 0.0f, 1.01f);
    QTest::newRow("turn, length 1.01")
        << Point4(0.5f * 1.01f, -0.5f * 1.01f, 0.5f * 1.01f, 0.5f * 1.01f);
    QTest::newRow("length 0.99") << Point4(0.0f, 0.6f * 0.99f, 0.0f, 0.8f * 0.99f);
    QTest::newRow("length 2") << Point4(2.0f, 0.0f, 0.0f, 0.0f);
    QTest::newRow("already unit") << Point4(0.0f, 0.0f, 0.6f, 0.8f);
}

void TestTrackball::rescaleGivesUnitLength()
{
    QFETCH(Point4, q);
    const float before = length(q);
    Point4 scaled = q;
    rescaleQuat(scaled);

    QVERIFY2(std::fabs(length(scaled) - 1.0f) < 1e-6f, describe(scaled));
    // Multiplying back by the old length must restore q, so the direction is kept as well.
    // Dividing by the squared length would turn the 2 of the fourth row into 0.5 and fail.
    for (int i = 0; i < 4; ++i)
        QVERIFY2(std::fabs(scaled.v[i] * before - q.v[i]) < 1e-6f, describe(scaled));
}

void TestTrackball::every98thCompositionRescales()
{
    // Composing with the identity keeps the length, so only the rescale can
    // bring it back to 1.
    const Point4 identity(0.0f, 0.0f, 0.0f, 1.0f);
    Point4 q(0.0f, 0.6f * 1.01f, 0.0f, 0.8f * 1.01f);
    for (int i = 1; i <= 97; ++i) {
        composeRotations(identity, q, q);
        // An early rescale would be off by 0.01 here, a thousand times the tolerance.
        QVERIFY2(std::fabs(length(q) - 1.01f) < 1e-5f, QByteArray::number(i));
    }
    composeRotations(identity, q, q);
    QVERIFY2(std::fabs(length(q) - 1.0f) < 1e-6f, describe(q));
    // The counter wraps to 0 at the rescale, which lets the second round below run without setting
    // it again.
    QCOMPARE(trackballCompositionCounter(), 0);

    q = Point4(0.0f, 0.0f, 0.0f, 1.01f);
    for (int i = 1; i <= 97; ++i)
        composeRotations(identity, q, q);
    QVERIFY(std::fabs(length(q) - 1.01f) < 1e-5f);
    composeRotations(identity, q, q);
    QVERIFY2(std::fabs(length(q) - 1.0f) < 1e-6f, "the 196th composition rescales too");
}

void TestTrackball::compositionCountIsSharedByTrackballs()
{
    Trackball a = pressedAt(200, 150);
    Trackball b = pressedAt(200, 150);
    Matrix4x4 matrix;
    for (int i = 1; i <= 97; ++i) {
        // Odd steps go to a and even ones to b, 49 and 48 compositions. Counters kept per ball
        // would never reach 98 here.
        Trackball& ball = i % 2 ? a : b;
        ball.drag(matrix, 200 + i, 150);
    }
    QCOMPARE(trackballCompositionCounter(), 97);

    // Composition multiplies lengths, so without a rescale the 1.01 would survive the next drag.
    b.orientation = Point4(0.0f, 0.0f, 0.0f, 1.01f);
    // One pixel of movement is needed, because a move at the last position is not composed.
    b.drag(matrix, b.lastX, b.lastY + 1);
    QVERIFY2(std::fabs(length(b.orientation) - 1.0f) < 1e-6f, describe(b.orientation));
    QCOMPARE(trackballCompositionCounter(), 0);
}

void TestTrackball::longRandomDragStaysRotation()
{
    // The fixed seed repeats the same path in each run with the same standard library, so a
    // failure can be reproduced.
    std::mt19937 random(20240607u);
    std::uniform_int_distribution<int> small(-6, 6);
    std::uniform_int_distribution<int> anyX(0, 399);
    std::uniform_int_distribution<int> anyY(0, 299);
    // Both ends are included, so one step in 50 is a jump, about 2000 of the 100000. The whole run
    // passes through roughly a thousand rescales.
    std::uniform_int_distribution<int> kind(0, 49);

    Trackball ball;
    ball.reset(400, 300);
    ball.press(200, 150);
    Matrix4x4 matrix;
    float worstLength = 0.0f;
    float worstMatrix = 0.0f;
    for (int step = 0; step < 100000; ++step) {
        int x, y;
        if (kind(random) == 0) { // now and then a jump anywhere in the view
            x = anyX(random);
            y = anyY(random);
        } else {
            // Small steps go at most 6 pixels each way from the last position and stay inside the
            // view. Both offsets can be 0, which leaves the orientation as it is.
            x = std::clamp(ball.lastX + small(random), 0, 399);
            y = std::clamp(ball.lastY + small(random), 0, 299);
        }
        ball.drag(matrix, x, y);
        // The worst values are kept over all steps, so drift that a later rescale removes is still
        // seen.
        worstLength = std::max(worstLength, std::fabs(length(ball.orientation) - 1.0f));
        worstMatrix = std::max(worstMatrix, orthonormalityError(matrix));
    }
    QVERIFY2(worstLength < 1e-4f, QByteArray::number(worstLength));
    QVERIFY2(worstMatrix < 1e-4f, QByteArray::number(worstMatrix));
}

// No application object is created: the tests use plain values such as QPoint and need neither
// windows nor an event loop.
QTEST_APPLESS_MAIN(TestTrackball)
#include "tst_trackball.moc"
