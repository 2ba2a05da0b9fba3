// The sweep works on several points and edges at a time; here it is held to
// the plain computation, one vertex and one face at a time through Point3,
// Matrix4x4 and RingFace, bit for bit. The profiles are chosen for the
// places where grouping goes wrong: point counts that do not fill a group,
// collapsed edges at the start, middle and closing end, and steps from 1 up.
#include "geometrytext.h"
#include "matrix4x4.h"
#include "ringmesh.h"
#include "ringprofile.h"

#include <QTest>

#include <cmath>
#include <cstring>
#include <vector>

namespace
{

struct ExpectedFace {
    std::size_t corner[3];
    Point3 normal;
};

struct ExpectedMesh {
    std::vector<RingVertex> vertices;
    std::vector<ExpectedFace> faces;
};

float edgeLength(const std::vector<RingVertex>& points, std::size_t k)
{
    return (points[k].position - points[(k + 1) % points.size()].position).length();
}

ExpectedMesh plainSweep(const RingProfile& profile, int steps, float radius, float twist)
{
    ExpectedMesh mesh;
    const std::vector<RingVertex>& points = profile.points;
    const std::size_t n = points.size();
    const double stepFraction = 1.0 / steps;
    const float ringStep = static_cast<float>(-360.0 * stepFraction);
    const float twistStep = static_cast<float>(stepFraction * twist);
    float perimeter = 0.0f;
    for (std::size_t k = 0; k < n; ++k)
        perimeter += edgeLength(points, k);

    for (int j = 0; j <= steps; ++j) {
        Matrix4x4 aroundRing;
        aroundRing.setRotation(static_cast<float>(j) * ringStep, {0.0f, 1.0f, 0.0f});
        Matrix4x4 outward;
        outward.at(0, 3) = radius;
        Matrix4x4 turn;
        turn.setRotation(static_cast<float>(j) * twistStep, {0.0f, 0.0f, 1.0f});
        const Matrix4x4 m = (aroundRing * outward) * turn;
        float along = 0.0f;
        for (std::size_t k = 0; k < n; ++k) {
            const RingVertex& p = points[k];
            const Point4 normal = m.transform(Point4(p.normal.x, p.normal.y, p.normal.z, 0.0f));
            mesh.vertices.push_back(
                {m.transformPoint(p.position), Point3(normal.v[0], normal.v[1], normal.v[2]),
                 Point3(static_cast<float>(j * stepFraction), (1.0f / perimeter) * along, 0.0f)});
            along += edgeLength(points, k);
        }
    }

    auto add = [&](std::size_t a, std::size_t b, std::size_t c) {
        const RingFace face(mesh.vertices[a], mesh.vertices[b], mesh.vertices[c]);
        mesh.faces.push_back({{a, b, c}, face.normal});
    };
    for (std::size_t j = 0; j < static_cast<std::size_t>(steps); ++j)
        for (std::size_t k = 0; k < n; ++k) {
            const std::size_t next = (k + 1) % n;
            if (points[k].position == points[next].position)
                continue;
            add(j * n + k, j * n + next, (j + 1) * n + next);
            add(j * n + k, (j + 1) * n + next, (j + 1) * n + k);
        }
    return mesh;
}

bool sameBits(const void* a, const void* b, std::size_t size)
{
    return std::memcmp(a, b, size) == 0;
}

// A star-like polygon with uneven edges, not symmetric enough to hide a
// point taken from the wrong lane.
RingProfile unevenProfile(int count)
{
    RingProfile profile;
    for (int k = 0; k < count; ++k) {
        const double angle = 6.283185307179586 * k / count;
        const double r = 0.6 + 0.35 * ((k * 7) % 5) / 4.0;
        profile.points.push_back({Point3(static_cast<float>(r * std::cos(angle)),
                                         static_cast<float>(r * std::sin(angle)), 0.0f),
                                  {},
                                  {}});
    }
    profile.computeNormals();
    return profile;
}

RingProfile withRepeatedPoint(RingProfile profile, int from, int to)
{
    profile.points[to].position = profile.points[from].position;
    profile.computeNormals();
    return profile;
}

// Swept at radius 0, a point on the ring's axis stays where it is, so the
// faces that meet there have no area.
RingProfile profileOnAxis()
{
    RingProfile profile;
    for (Point3 p : {Point3(0, 1, 0), Point3(1, 0, 0), Point3(0, -1, 0), Point3(-1, 0.5f, 0),
                     Point3(-0.5f, 0.8f, 0)})
        profile.points.push_back({p, {}, {}});
    profile.computeNormals();
    return profile;
}

RingProfile regularProfile(int sides)
{
    RingProfile profile;
    profile.makeRegular(sides, 1.0);
    return profile;
}

} // namespace

Q_DECLARE_METATYPE(RingProfile)

class TestSweepReference : public QObject
{
    Q_OBJECT

private slots:
    void matchesPlainSweep_data();
    void matchesPlainSweep();
};

void TestSweepReference::matchesPlainSweep_data()
{
    QTest::addColumn<RingProfile>("profile");
    QTest::addColumn<int>("steps");
    QTest::addColumn<float>("twist");
    QTest::addColumn<float>("radius");

    QTest::newRow("one point") << unevenProfile(1) << 5 << 30.0f << 3.0f;
    QTest::newRow("two points") << unevenProfile(2) << 3 << 90.0f << 3.0f;
    QTest::newRow("three points, one step") << unevenProfile(3) << 1 << 120.0f << 3.0f;
    QTest::newRow("five points") << unevenProfile(5) << 7 << -45.0f << 3.0f;
    QTest::newRow("six points") << unevenProfile(6) << 36 << 51.0f << 3.0f;
    QTest::newRow("nine points") << unevenProfile(9) << 36 << 200.0f << 3.0f;
    QTest::newRow("first edge collapsed")
        << withRepeatedPoint(unevenProfile(7), 0, 1) << 4 << 10.0f << 3.0f;
    QTest::newRow("middle edge collapsed")
        << withRepeatedPoint(unevenProfile(10), 4, 5) << 6 << 77.0f << 3.0f;
    QTest::newRow("closing edge collapsed")
        << withRepeatedPoint(unevenProfile(5), 0, 4) << 2 << 300.0f << 3.0f;
    QTest::newRow("all points equal")
        << withRepeatedPoint(unevenProfile(2), 0, 1) << 3 << 0.0f << 3.0f;
    QTest::newRow("triangle, Twist 1") << regularProfile(3) << 36 << 120.0f << 3.0f;
    QTest::newRow("7 sides, Twist 2") << regularProfile(7) << 36 << 102.0f << 3.0f;
    QTest::newRow("faces without area") << profileOnAxis() << 4 << 0.0f << 0.0f;
    QTest::newRow("99 sides, Twist 99") << regularProfile(99) << 36 << 360.0f << 3.0f;

    // Points and edges are worked eight at a time and stored four at a time:
    // counts on either side of those boundaries.
    for (int count : {4, 7, 8, 12, 15, 16, 17})
        QTest::addRow("%d points", count) << unevenProfile(count) << 36 << 77.0f << 3.0f;

    // Every cross-section the window can ask for, each at its own twist.
    for (int sides = 3; sides <= 99; ++sides) {
        const int twist = sides % 13 + 1;
        QTest::addRow("%d sides, Twist %d", sides, twist)
            << regularProfile(sides) << 36 << static_cast<float>(twist * 360 / sides) << 3.0f;
    }
}

void TestSweepReference::matchesPlainSweep()
{
    QFETCH(RingProfile, profile);
    QFETCH(int, steps);
    QFETCH(float, twist);
    QFETCH(float, radius);

    RingMesh mesh;
    mesh.sweep(profile, steps, radius, twist);
    const ExpectedMesh expected = plainSweep(profile, steps, radius, twist);

    QCOMPARE(mesh.vertexArray.size(), expected.vertices.size());
    for (std::size_t i = 0; i < expected.vertices.size(); ++i) {
        const RingVertex& got = mesh.vertexArray[i];
        const RingVertex& want = expected.vertices[i];
        QVERIFY2(sameBits(&got.position, &want.position, sizeof(Point3)),
                 "vertex " + QByteArray::number(i) + " position " + describe(got.position) +
                     " expected " + describe(want.position));
        QVERIFY2(sameBits(&got.normal, &want.normal, sizeof(Point3)),
                 "vertex " + QByteArray::number(i) + " normal " + describe(got.normal) +
                     " expected " + describe(want.normal));
        QVERIFY2(sameBits(&got.texCoord, &want.texCoord, sizeof(Point3)),
                 "vertex " + QByteArray::number(i) + " texCoord " + describe(got.texCoord) +
                     " expected " + describe(want.texCoord));
    }

    QCOMPARE(mesh.faceArray.size(), expected.faces.size());
    for (std::size_t f = 0; f < expected.faces.size(); ++f) {
        const RingFace& got = mesh.faceArray[f];
        for (int c = 0; c < 3; ++c)
            QCOMPARE(static_cast<std::size_t>(got.corner[c] - mesh.vertexArray.data()),
                     expected.faces[f].corner[c]);
        QVERIFY2(sameBits(&got.normal, &expected.faces[f].normal, sizeof(Point3)),
                 "face " + QByteArray::number(f) + " normal " + describe(got.normal) +
                     " expected " + describe(expected.faces[f].normal));
    }
}

QTEST_APPLESS_MAIN(TestSweepReference)

#include "tst_sweepreference.moc"
