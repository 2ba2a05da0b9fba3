// The exported ring as a solid: closed and two-manifold whatever the sides,
// twist and steps, wound outwards, of the volume the profile sweeps, and
// face for face the view's sweep where that is given the exact twist.
#include "geometrytext.h"
#include "ringmesh.h"
#include "ringprofile.h"
#include "ringsolid.h"

#include <QTest>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <utility>

namespace
{

const double pi = 3.14159265358979323846;

struct Edges {
    std::map<std::pair<std::uint32_t, std::uint32_t>, int> directed;
};

Edges directedEdges(const RingSolid& solid)
{
    Edges edges;
    for (const SolidTriangle& f : solid.triangles)
        for (int k = 0; k < 3; ++k)
            ++edges.directed[{f.position[k], f.position[(k + 1) % 3]}];
    return edges;
}

SolidPoint minus(const SolidPoint& a, const SolidPoint& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

double length(const SolidPoint& p)
{
    return std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
}

SolidPoint crossOf(const SolidPoint& a, const SolidPoint& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

double area(const RingSolid& solid, const SolidTriangle& f)
{
    const SolidPoint& a = solid.positions[f.position[0]];
    return 0.5 * length(crossOf(minus(solid.positions[f.position[1]], a),
                                minus(solid.positions[f.position[2]], a)));
}

// Pappus: the profile's area times the length of the circle its centre
// goes round. Turning a cross-section about its own centre moves no volume.
double pappusVolume(int sides)
{
    const double profileArea = 0.5 * sides * std::sin(2.0 * pi / sides); // circumradius 1
    return profileArea * 2.0 * pi * 3.0;
}

} // namespace

class TestRingSolid : public QObject
{
    Q_OBJECT

private slots:
    void shapes_data();
    void closedTwoManifold_data() { shapes_data(); }
    void closedTwoManifold();
    void volumeIsThePappusVolume_data() { shapes_data(); }
    void volumeIsThePappusVolume();
    void facesAreTheViewsWithTheExactTwist_data();
    void facesAreTheViewsWithTheExactTwist();
    void placedOnTheBed_data();
    void placedOnTheBed();
    void tooFewSidesOrStepsGiveNothing();
};

void TestRingSolid::shapes_data()
{
    QTest::addColumn<int>("sides");
    QTest::addColumn<int>("twist");
    QTest::addColumn<int>("steps");
    const std::pair<int, int> shapes[] = {{3, 0}, {3, 1},   {4, 2},   {7, 3},
                                          {5, 2}, {24, 99}, {99, 99}, {99, 1}};
    for (auto [sides, twist] : shapes)
        for (int steps : {36, 720})
            QTest::addRow("%d sides, twist %d, %d steps", sides, twist, steps)
                << sides << twist << steps;
}

void TestRingSolid::closedTwoManifold()
{
    QFETCH(int, sides);
    QFETCH(int, twist);
    QFETCH(int, steps);
    const RingSolid solid = sweepRingSolid({sides, twist, steps});

    // One corner per profile corner and cross-section: nothing repeated,
    // no seam copies.
    QCOMPARE(solid.positions.size(), std::size_t(sides) * steps);
    QCOMPARE(solid.triangles.size(), 2 * std::size_t(sides) * steps);
    std::set<std::tuple<double, double, double>> distinct;
    for (const SolidPoint& p : solid.positions)
        distinct.insert({p.x, p.y, p.z});
    QCOMPARE(distinct.size(), solid.positions.size());

    for (const SolidTriangle& f : solid.triangles)
        for (std::uint32_t index : f.position)
            QVERIFY(index < solid.positions.size());

    // Each edge once each way: two faces, opposite windings.
    const Edges edges = directedEdges(solid);
    for (const auto& [edge, count] : edges.directed) {
        QVERIFY2(count == 1, qPrintable(QString("edge %1-%2 used %3 times the same way")
                                            .arg(edge.first)
                                            .arg(edge.second)
                                            .arg(count)));
        QVERIFY2(edges.directed.count({edge.second, edge.first}) == 1,
                 qPrintable(QString("edge %1-%2 has one face").arg(edge.first).arg(edge.second)));
    }
    const auto undirected = static_cast<long>(edges.directed.size() / 2);
    const long euler = static_cast<long>(solid.positions.size()) - undirected +
                       static_cast<long>(solid.triangles.size());
    QCOMPARE(euler, 0L); // a torus

    // No face without area, and no face longer than a side plus how far a
    // corner moves between cross-sections: a seam closed on the wrong
    // corners would join points across the ring.
    const double sideLength = 2.0 * std::sin(pi / sides);
    const double ringStep = 4.0 * 2.0 * pi / steps;            // outermost circle
    const double twistStep = 2.0 * pi * twist / sides / steps; // on the unit circle
    const double longest = sideLength + ringStep + twistStep + 1e-9;
    for (const SolidTriangle& f : solid.triangles) {
        QVERIFY2(area(solid, f) > 1e-7, qPrintable(QString::number(area(solid, f))));
        for (int k = 0; k < 3; ++k) {
            const double edge = length(
                minus(solid.positions[f.position[k]], solid.positions[f.position[(k + 1) % 3]]));
            QVERIFY2(edge <= longest, qPrintable(QString("%1 > %2").arg(edge).arg(longest)));
        }
    }
}

void TestRingSolid::volumeIsThePappusVolume()
{
    QFETCH(int, sides);
    QFETCH(int, twist);
    QFETCH(int, steps);
    const double volume = signedVolume(sweepRingSolid({sides, twist, steps}));
    QVERIFY2(volume > 0.0, qPrintable(QString::number(volume)));
    if (steps == 720) {
        const double expected = pappusVolume(sides);
        QVERIFY2(std::abs(volume - expected) <= 0.005 * expected,
                 qPrintable(QString("%1, Pappus %2").arg(volume).arg(expected)));
    }
}

void TestRingSolid::facesAreTheViewsWithTheExactTwist_data()
{
    QTest::addColumn<int>("sides");
    QTest::addColumn<int>("twist");
    QTest::addColumn<int>("steps");
    QTest::newRow("3 sides, twist 1, the view's 36 steps") << 3 << 1 << 36;
    QTest::newRow("7 sides, twist 3, twist not whole degrees") << 7 << 3 << 36;
    QTest::newRow("5 sides, twist 2, 360 steps") << 5 << 2 << 360;
    QTest::newRow("24 sides, twist 99, many turns") << 24 << 99 << 72;
    QTest::newRow("99 sides, twist 0") << 99 << 0 << 40;
}

// The view's sweep given the exact twist, not its whole degrees: its faces,
// by their corners' places, texture coordinates and normals, are the
// solid's, in the same order and winding, its last cross-section landing on
// the solid's first.
void TestRingSolid::facesAreTheViewsWithTheExactTwist()
{
    QFETCH(int, sides);
    QFETCH(int, twist);
    QFETCH(int, steps);
    RingProfile profile;
    profile.makeRegular(sides, 1.0);
    RingMesh view;
    view.sweep(profile, steps, 3.0f, static_cast<float>(360.0 * twist / sides));
    const RingSolid solid = sweepRingSolid({sides, twist, steps});
    QCOMPARE(solid.triangles.size(), view.faceArray.size());

    // Float angles and sums, over a twist of up to 1485 degrees.
    const double tolerance = 2e-4;
    for (std::size_t i = 0; i < view.faceArray.size(); ++i) {
        const RingFace& face = view.faceArray[i];
        const SolidTriangle& f = solid.triangles[i];
        for (int k = 0; k < 3; ++k) {
            const RingVertex& v = *face.corner[k];
            const SolidPoint& p = solid.positions[f.position[k]];
            QVERIFY2(near(p, v.position, tolerance),
                     "face " + QByteArray::number(qulonglong(i)) + ": " + describe(p));
            const SolidPoint& n = solid.normals[f.normal[k]];
            QVERIFY2(near(n, v.normal, tolerance), describe(n));
            const SolidTexCoord& t = solid.texCoords[f.texCoord[k]];
            QVERIFY(std::abs(t.s - v.texCoord.x) <= 1e-6 && std::abs(t.t - v.texCoord.y) <= 1e-6);
        }
    }
}

void TestRingSolid::placedOnTheBed_data()
{
    QTest::addColumn<int>("sides");
    QTest::addColumn<int>("twist");
    QTest::addColumn<double>("unscaled"); // the ring's outer diameter in the view's units
    QTest::addColumn<double>("width");    // of its footprint, asked
    // Square with a corner at 45 degrees to the plane of the ring: its
    // corners reach cos 45 beyond the sweep circle.
    QTest::newRow("square, no twist") << 4 << 0 << 2.0 * (3.0 + std::cos(pi / 4)) << 80.0;
    // A triangle with a flat side outwards at the start, turned by a side,
    // has a corner point straight out at a sixth of the way.
    QTest::newRow("triangle, twist 1") << 3 << 1 << 2.0 * 4.0 << 80.0;
    QTest::newRow("triangle, no twist") << 3 << 0 << 2.0 * (3.0 + 0.5) << 12.5;
    QTest::newRow("7 sides, twist 3") << 7 << 3 << 0.0 << 250.0;
}

// Laid flat, the ring stands on z = 0 with its axis along z, centred in x
// and y, its footprint as wide as asked, and still closed outwards.
void TestRingSolid::placedOnTheBed()
{
    QFETCH(int, sides);
    QFETCH(int, twist);
    QFETCH(double, unscaled);
    QFETCH(double, width);
    RingSolid solid = sweepRingSolid({sides, twist, 360});
    if (unscaled > 0)
        QVERIFY2(std::abs(outerDiameter(solid) - unscaled) < 1e-9,
                 qPrintable(QString::number(outerDiameter(solid), 'g', 12)));
    const double volume = signedVolume(solid);
    const SolidBounds inView = boundsOf(solid);
    // The view's ring lies in its x-z plane, its axis along y.
    const double factor = width / std::max(inView.highest.x - inView.lowest.x,
                                           inView.highest.z - inView.lowest.z);

    placeOnBed(solid, width);
    const SolidBounds box = boundsOf(solid);
    const QString described = QStringLiteral("x %1..%2, y %3..%4, z %5..%6")
                                  .arg(box.lowest.x).arg(box.highest.x)
                                  .arg(box.lowest.y).arg(box.highest.y)
                                  .arg(box.lowest.z).arg(box.highest.z);
    QVERIFY2(std::abs(footprintWidth(solid) - width) < 1e-9 * width, qPrintable(described));
    QVERIFY2(std::abs(box.lowest.x + box.highest.x) < 1e-9 * width, qPrintable(described));
    QVERIFY2(std::abs(box.lowest.y + box.highest.y) < 1e-9 * width, qPrintable(described));
    QVERIFY2(std::abs(box.lowest.z) < 1e-12, qPrintable(described));
    QVERIFY2(std::abs(box.highest.z - (inView.highest.y - inView.lowest.y) * factor) <
                 1e-9 * width,
             qPrintable(described));
    QVERIFY(signedVolume(solid) > 0);
    QVERIFY(std::abs(signedVolume(solid) - volume * factor * factor * factor) <
            1e-9 * signedVolume(solid));
    // The normals turned with the faces: each points out of its own face.
    for (const SolidTriangle& f : solid.triangles) {
        const SolidPoint& a = solid.positions[f.position[0]];
        const SolidPoint& b = solid.positions[f.position[1]];
        const SolidPoint& c = solid.positions[f.position[2]];
        const SolidPoint u{b.x - a.x, b.y - a.y, b.z - a.z}, v{c.x - a.x, c.y - a.y, c.z - a.z};
        const SolidPoint out{u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x};
        const SolidPoint& n = solid.normals[f.normal[0]];
        QVERIFY(out.x * n.x + out.y * n.y + out.z * n.z > 0);
    }
}

void TestRingSolid::tooFewSidesOrStepsGiveNothing()
{
    for (const RingSolidShape shape : {RingSolidShape{2, 1, 360}, RingSolidShape{0, 0, 360},
                                       RingSolidShape{5, 1, 2}, RingSolidShape{5, 1, 0}}) {
        const RingSolid solid = sweepRingSolid(shape);
        QVERIFY(solid.positions.empty() && solid.triangles.empty());
    }
    RingSolid empty;
    placeOnBed(empty, 80.0);
    QCOMPARE(signedVolume(empty), 0.0);
}

QTEST_GUILESS_MAIN(TestRingSolid)
#include "tst_ringsolid.moc"
