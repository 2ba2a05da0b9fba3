/*
 * Exercises Point3, Point4 and Matrix4x4 with small inputs whose answers can be worked out by
 * hand. Qt Test runs the private slots, and a slot with a matching _data function runs once per
 * table row. The slots share no state, so their order does not matter. Arithmetic is checked in
 * this process, while indexing runs in a child process because a bad index is expected to end it.
 */
#include "geometrytext.h"
#include "matrix4x4.h"
#include "point3.h"
#include "point4.h"

#include <QProcess>
#include <QTest>

#include <cmath>

class TestGeometry : public QObject
{
    Q_OBJECT

private slots:
    void pointArithmetic();
    void normalizeKeepsZero();
    void crossProduct_data();
    void crossProduct();
    void rotation_data();
    void rotation();
    void rotationIsOrthonormal();
    void productAppliesRightFactorFirst();
    void transposeSwapsRowsAndColumns();
    void pointGetsTranslationDirectionDoesNot();
    void indexAccess_data();
    void indexAccess();
};

void TestGeometry::pointArithmetic()
{
    // These inputs and results are exact in binary floating point, for example 1 + 4 + 9 = 14 and
    // sqrt(9 + 16 + 144) = 13.
    const Point3 a(1.0f, -2.0f, 3.0f);
    const Point3 b(0.5f, 4.0f, -1.0f);
    QCOMPARE(a + b, Point3(1.5f, 2.0f, 2.0f));
    QCOMPARE(a - b, Point3(0.5f, -6.0f, 4.0f));
    QCOMPARE(a * 2.0f, Point3(2.0f, -4.0f, 6.0f));
    QCOMPARE(a.squaredLength(), 14.0f);
    QCOMPARE(Point3(3.0f, 4.0f, 12.0f).length(), 13.0f);

    // The length is 5, and 0.6 and 0.8 have no exact float form, hence the tolerance.
    Point3 c(3.0f, 0.0f, 4.0f);
    c.normalize();
    QVERIFY2(near(c, Point3(0.6f, 0.0f, 0.8f), 1e-6f), describe(c));
}

void TestGeometry::normalizeKeepsZero()
{
    // Dividing by the zero length would give NaN, which equals nothing, so the comparison would
    // fail.
    Point3 zero;
    zero.normalize();
    QCOMPARE(zero, Point3(0.0f, 0.0f, 0.0f));
}

void TestGeometry::crossProduct_data()
{
    QTest::addColumn<Point3>("a");
    QTest::addColumn<Point3>("b");
    QTest::addColumn<Point3>("expected");
    // Both operands have the same type, so Qt Test cannot notice them swapped; the result would
    // merely change sign.
    QTest::newRow("x cross y") << Point3(1, 0, 0) << Point3(0, 1, 0) << Point3(0, 0, 1);
    QTest::newRow("y cross x") << Point3(0, 1, 0) << Point3(1, 0, 0) << Point3(0, 0, -1);
    QTest::newRow("y cross z") << Point3(0, 1, 0) << Point3(0, 0, 1) << Point3(1, 0, 0);
    QTest::newRow("parallel") << Point3(1, 2, 3) << Point3(2, 4, 6) << Point3(0, 0, 0);
    // 2*6 - 3*5 = -3, 3*4 - 1*6 = 6, 1*5 - 2*4 = -3.
    QTest::newRow("general") << Point3(1, 2, 3) << Point3(4, 5, 6) << Point3(-3, 6, -3);
}

void TestGeometry::crossProduct()
{
    QFETCH(Point3, a);
    QFETCH(Point3, b);
    QFETCH(Point3, expected);
    QCOMPARE(cross(a, b), expected);
}

void TestGeometry::rotation_data()
{
    QTest::addColumn<float>("degrees");
    QTest::addColumn<Point3>("axis");
    QTest::addColumn<Point3>("point");
    QTest::addColumn<Point3>("expected");
    // Sine and cosine of 45 degrees are both sqrt(0.5).
    const float h = std::sqrt(0.5f);
    QTest::newRow("90 about z: x to y")
        << 90.0f << Point3(0, 0, 1) << Point3(1, 0, 0) << Point3(0, 1, 0);
    QTest::newRow("90 about y: x to -z")
        << 90.0f << Point3(0, 1, 0) << Point3(1, 0, 0) << Point3(0, 0, -1);
    QTest::newRow("-90 about y: x to +z")
        << -90.0f << Point3(0, 1, 0) << Point3(1, 0, 0) << Point3(0, 0, 1);
    QTest::newRow("90 about x: y to z")
        << 90.0f << Point3(1, 0, 0) << Point3(0, 1, 0) << Point3(0, 0, 1);
    QTest::newRow("axis is normalised")
        << 90.0f << Point3(0, 0, 7) << Point3(1, 0, 0) << Point3(0, 1, 0);
    QTest::newRow("45 about z") << 45.0f << Point3(0, 0, 1) << Point3(1, 0, 0) << Point3(h, h, 0);
    // A third of a turn about (1, 1, 1) takes x to y, y to z and z to x.
    QTest::newRow("120 about diagonal cycles axes")
        << 120.0f << Point3(1, 1, 1) << Point3(1, 0, 0) << Point3(0, 1, 0);
    QTest::newRow("zero angle") << 0.0f << Point3(0.3f, 0.1f, 0.2f) << Point3(1, 2, 3)
                                << Point3(1, 2, 3);
    // A zero axis is used as it is: only the cosine terms remain.
    QTest::newRow("zero axis scales by cosine")
        << 60.0f << Point3(0, 0, 0) << Point3(2, 4, 6) << Point3(1, 2, 3);
}

void TestGeometry::rotation()
{
    QFETCH(float, degrees);
    QFETCH(Point3, axis);
    QFETCH(Point3, point);
    QFETCH(Point3, expected);
    Matrix4x4 m;
    m.setRotation(degrees, axis);
    const Point3 got = m.transformPoint(point);
    QVERIFY2(near(got, expected, 1e-5f), describe(got).constData());
}

void TestGeometry::rotationIsOrthonormal()
{
    Matrix4x4 m;
    // The squared axis length is 0.69, so the product is the identity only if setRotation
    // normalises the axis.
    m.setRotation(37.0f, Point3(0.2f, -0.7f, 0.4f));
    Matrix4x4 t = m;
    t.transpose();
    const Matrix4x4 product = m * t;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            QVERIFY(near(product.at(r, c), r == c ? 1.0f : 0.0f, 1e-6f));
}

void TestGeometry::productAppliesRightFactorFirst()
{
    // Only one element is set, so the expected points depend on a default matrix being the
    // identity. Column 3 holds the translation.
    Matrix4x4 translate;
    translate.at(0, 3) = 3.0f;
    Matrix4x4 turn;
    turn.setRotation(90.0f, Point3(0, 0, 1));
    // Turn first, then translate: (1, 0, 0) -> (0, 1, 0) -> (3, 1, 0).
    QVERIFY(near((translate * turn).transformPoint(Point3(1, 0, 0)), Point3(3, 1, 0), 1e-6f));
    // Translate first, then turn: (1, 0, 0) -> (4, 0, 0) -> (0, 4, 0).
    QVERIFY(near((turn * translate).transformPoint(Point3(1, 0, 0)), Point3(0, 4, 0), 1e-6f));
}

void TestGeometry::transposeSwapsRowsAndColumns()
{
    Matrix4x4 m;
    // Sixteen distinct values make any misplaced element show; a symmetric matrix would pass even
    // if transpose did nothing.
    for (int i = 0; i < 16; ++i)
        m.m[i] = static_cast<float>(i);
    Matrix4x4 t = m;
    t.transpose();
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            QCOMPARE(t.at(r, c), m.at(c, r));
    t.transpose();
    QVERIFY(t == m);
}

void TestGeometry::pointGetsTranslationDirectionDoesNot()
{
    Matrix4x4 m;
    m.at(0, 3) = 1.0f;
    m.at(1, 3) = 2.0f;
    m.at(2, 3) = 3.0f;
    m.at(3, 0) = 9.0f; // would matter only with a division by w
    // The bottom row gives w = 9*1 + 1 = 10, and dividing by it would turn 2 into 0.2.
    QCOMPARE(m.transformPoint(Point3(1, 1, 1)), Point3(2, 3, 4));
    // With w = 0 column 3 drops out, leaving x, y and z alone, while the bottom row still yields w
    // = 9.
    const Point4 direction = m.transform(Point4(1, 1, 1, 0));
    QCOMPARE(direction, Point4(1, 1, 1, 9));
}

void TestGeometry::indexAccess_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("fatal");
    // Holds the expected standard output for a good index, or text required in standard error for
    // a fatal one. The latter must match the failed condition character for character, spacing
    // included.
    QTest::addColumn<QString>("output");
    QTest::newRow("point3 last") << "point3" << 2 << false << "3";
    QTest::newRow("point3 first") << "point3" << 0 << false << "1";
    QTest::newRow("point3 past end") << "point3" << 3 << true << "i>=0 && i<3";
    QTest::newRow("point3 negative") << "point3" << -1 << true << "i>=0 && i<3";
    QTest::newRow("point4 last") << "point4" << 3 << false << "4";
    QTest::newRow("point4 past end") << "point4" << 4 << true << "i>=0 && i<4";
    QTest::newRow("point4 negative") << "point4" << -1 << true << "i>=0 && i<4";
}

void TestGeometry::indexAccess()
{
    QFETCH(QString, type);
    QFETCH(int, index);
    QFETCH(bool, fatal);
    QFETCH(QString, output);

    QProcess probe;
    // INDEX_PROBE must expand to a string literal, as QStringLiteral accepts nothing else.
    probe.start(QStringLiteral(INDEX_PROBE), {type, QString::number(index)});
    // False if the probe cannot start or runs past 30 seconds.
    QVERIFY(probe.waitForFinished(30000));
    const QString out = QString::fromUtf8(probe.readAllStandardOutput());
    const QString err = QString::fromUtf8(probe.readAllStandardError());
    if (fatal) {
        // A probe that merely returned an error code would count as NormalExit and fail here.
        QCOMPARE(probe.exitStatus(), QProcess::CrashExit);
        QVERIFY2(err.contains(output), qPrintable(err));
        QVERIFY(out.isEmpty());
    } else {
        QCOMPARE(probe.exitStatus(), QProcess::NormalExit);
        QCOMPARE(probe.exitCode(), 0);
        // The probe ends its number with a newline, which trimmed() removes.
        QCOMPARE(out.trimmed(), output);
    }
}

// No application object is created; waitForFinished blocks by itself and needs no event loop.
QTEST_APPLESS_MAIN(TestGeometry)
#include "tst_geometry.moc"
