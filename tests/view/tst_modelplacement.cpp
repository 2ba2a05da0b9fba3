// Fitting a model into the ring's hole: any size, anywhere, upright.
#include "modelbounds.h"
#include "modelplacement.h"
#include "ringbuild.h"

#include <QTest>

#include <array>
#include <cmath>

namespace
{

using Point = std::array<float, 3>;

// Where the placement's matrix takes a point of the model.
Point placed(const Matrix4x4& placement, Point p)
{
    const Point3 q = placement.transformPoint(Point3(p[0], p[1], p[2]));
    return {q.x, q.y, q.z};
}

ModelBounds box(Point min, Point max)
{
    ModelBounds bounds;
    bounds.add(min.data());
    bounds.add(max.data());
    return bounds;
}

} // namespace

Q_DECLARE_METATYPE(Point)

class TestModelPlacement : public QObject
{
    Q_OBJECT

private slots:
    void holeFromTheRingsConstants();
    void fitsInsideTheHole_data();
    void fitsInsideTheHole();
    void upright();
    void startupPlacementIsTheOriginalScale();
};

void TestModelPlacement::holeFromTheRingsConstants()
{
    QCOMPARE(ringHoleRadius(), RingParameters::sweepRadius - float(RingParameters::profileRadius));
    QCOMPARE(ringHoleRadius(), 2.0f);
}

void TestModelPlacement::fitsInsideTheHole_data()
{
    QTest::addColumn<Point>("min");
    QTest::addColumn<Point>("max");
    QTest::newRow("1 unit") << Point{-0.5f, -0.5f, 0.0f} << Point{0.5f, 0.5f, 1.0f};
    QTest::newRow("50 units") << Point{-25, -25, -25} << Point{25, 25, 25};
    QTest::newRow("10,000 units") << Point{0, 0, 0} << Point{10000, 4000, 2000};
    QTest::newRow("far off-centre") << Point{90000, -70000, 5000} << Point{90010, -69990, 5020};
    QTest::newRow("tall and thin") << Point{-1, -1, 0} << Point{1, 1, 300};
    QTest::newRow("flat") << Point{-40, -30, 0} << Point{40, 30, 0};
    QTest::newRow("a point") << Point{7, 8, 9} << Point{7, 8, 9};
}

void TestModelPlacement::fitsInsideTheHole()
{
    QFETCH(Point, min);
    QFETCH(Point, max);
    const ModelBounds bounds = box(min, max);
    const Matrix4x4 placement = fittedPlacement(bounds);
    for (float element : placement.m)
        QVERIFY(std::isfinite(element));

    // A single float matrix keeps far models' centres to a few thousandths
    // of the ring's units, as GL's own products of the same steps did.
    const Point centre = placed(placement, bounds.centre());
    for (float c : centre)
        QVERIFY2(std::abs(c) < 2e-3f, qPrintable(QString::number(c)));
    float widest = 0;
    for (int corner = 0; corner < 8; ++corner) {
        const Point p{corner & 1 ? max[0] : min[0], corner & 2 ? max[1] : min[1],
                      corner & 4 ? max[2] : min[2]};
        const Point q = placed(placement, p);
        // Round the ring's axis (y), inside the hole.
        const float fromAxis = std::hypot(q[0], q[2]);
        widest = std::max(widest, std::hypot(fromAxis, q[1]));
        QVERIFY2(fromAxis < ringHoleRadius(), qPrintable(QString::number(fromAxis)));
    }
    // And as large as the fill allows, unless it is a point.
    if (bounds.min != bounds.max)
        QVERIFY2(std::abs(widest - holeFill * ringHoleRadius()) < 3e-3f,
                 qPrintable(QString::number(widest)));
}

// 3DS files are Z up; the view is Y up.
void TestModelPlacement::upright()
{
    const Matrix4x4 placement = fittedPlacement(box({-1, -1, -1}, {1, 1, 1}));
    const Point top = placed(placement, {0, 0, 1});
    QVERIFY(top[1] > 0.5f && std::abs(top[0]) < 1e-6f && std::abs(top[2]) < 1e-6f);
    const Point front = placed(placement, {0, -1, 0}); // 3DS's front looks down -y
    QVERIFY(front[2] > 0.5f);
}

void TestModelPlacement::startupPlacementIsTheOriginalScale()
{
    const Matrix4x4 startup = startupPlacement();
    const Point p = placed(startup, {10, 20, 30});
    QCOMPARE(p, (Point{0.7f, 1.4f, 2.1f}));
}

QTEST_GUILESS_MAIN(TestModelPlacement)
#include "tst_modelplacement.moc"
