// The sweep works on several points and edges at a time; here it is held to
// the plain sweep, one vertex and one face at a time through Point3,
// Matrix4x4 and RingFace, bit for bit. The profiles are chosen for the
// places where grouping goes wrong: point counts that do not fill a group,
// collapsed edges at the start, middle and closing end, and steps from 1 up.
// Every variant of the sweep is held to it, each on its own rows; one the
// processor cannot run is skipped. Built twice: as the viewer is, and for
// the host processor (where the compiler can), each time with the plain
// sweep and the geometry types built the same way.
#include "geometrytext.h"
#include "ringbuild.h"
#include "ringdigests.h"
#include "ringmesh.h"
#include "ringprofile.h"
#include "ringsweep_plain.h"
#include "sweepvariants.h"

#include <QHash>
#include <QProcess>
#include <QTest>

#include <cmath>
#include <cstring>
#include <vector>

namespace
{

std::size_t indexOf(const RingMesh& mesh, const RingVertex* vertex)
{
    return static_cast<std::size_t>(vertex - mesh.vertexArray.data());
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
    void choosesTheFastestVariantThisProcessorRuns();
#if defined(SARVELL_VIEWER_RING_DIGESTS)
    void sameBitsAsTheViewersBuild_data();
    void sameBitsAsTheViewersBuild();
#endif
};

namespace
{

// The profiles, each with its steps, twist and radius.
struct SweepCase {
    QByteArray name;
    RingProfile profile;
    int steps;
    float twist;
    float radius;
};

std::vector<SweepCase> sweepCases()
{
    std::vector<SweepCase> cases = {
        {"one point", unevenProfile(1), 5, 30.0f, 3.0f},
        {"two points", unevenProfile(2), 3, 90.0f, 3.0f},
        {"three points, one step", unevenProfile(3), 1, 120.0f, 3.0f},
        {"five points", unevenProfile(5), 7, -45.0f, 3.0f},
        {"six points", unevenProfile(6), 36, 51.0f, 3.0f},
        {"nine points", unevenProfile(9), 36, 200.0f, 3.0f},
        {"first edge collapsed", withRepeatedPoint(unevenProfile(7), 0, 1), 4, 10.0f, 3.0f},
        {"middle edge collapsed", withRepeatedPoint(unevenProfile(10), 4, 5), 6, 77.0f, 3.0f},
        {"closing edge collapsed", withRepeatedPoint(unevenProfile(5), 0, 4), 2, 300.0f, 3.0f},
        {"all points equal", withRepeatedPoint(unevenProfile(2), 0, 1), 3, 0.0f, 3.0f},
        {"triangle, Twist 1", regularProfile(3), 36, 120.0f, 3.0f},
        {"7 sides, Twist 2", regularProfile(7), 36, 102.0f, 3.0f},
        {"faces without area", profileOnAxis(), 4, 0.0f, 0.0f},
        {"99 sides, Twist 99", regularProfile(99), 36, 360.0f, 3.0f},
    };

    // Points and edges are worked eight at a time and stored four at a time:
    // counts on either side of those boundaries.
    for (int count : {4, 7, 8, 12, 15, 16, 17})
        cases.push_back({QByteArray::number(count) + " points", unevenProfile(count), 36, 77.0f,
                         3.0f});

    // Every cross-section the window can ask for, each at its own twist.
    for (int sides = 3; sides <= 99; ++sides) {
        const int twist = sides % 13 + 1;
        cases.push_back({QByteArray::number(sides) + " sides, Twist " + QByteArray::number(twist),
                         regularProfile(sides), 36, static_cast<float>(twist * 360 / sides),
                         3.0f});
    }
    return cases;
}

} // namespace

void TestSweepReference::matchesPlainSweep_data()
{
    QTest::addColumn<QByteArray>("variant");
    QTest::addColumn<RingProfile>("profile");
    QTest::addColumn<int>("steps");
    QTest::addColumn<float>("twist");
    QTest::addColumn<float>("radius");

    for (const SweepVariant& variant : sweepVariants())
        for (const SweepCase& c : sweepCases())
            QTest::addRow("%s: %s", variant.name, c.name.constData())
                << QByteArray(variant.name) << c.profile << c.steps << c.twist << c.radius;
}

void TestSweepReference::matchesPlainSweep()
{
    QFETCH(QByteArray, variant);
    QFETCH(RingProfile, profile);
    QFETCH(int, steps);
    QFETCH(float, twist);
    QFETCH(float, radius);

    const SweepVariant* stages = sweepVariant(variant.constData());
    QVERIFY(stages);
    if (!stages->runsHere())
        QSKIP(qPrintable("this processor cannot run the sweep's " + variant + " variant"));
    RingMesh mesh;
    mesh.sweep(*stages, profile, steps, radius, twist);
    RingMesh expected;
    sweepPlainly(expected, profile, steps, radius, twist);

    QCOMPARE(mesh.vertexArray.size(), expected.vertexArray.size());
    for (std::size_t i = 0; i < expected.vertexArray.size(); ++i) {
        const RingVertex& got = mesh.vertexArray[i];
        const RingVertex& want = expected.vertexArray[i];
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

    QCOMPARE(mesh.faceArray.size(), expected.faceArray.size());
    for (std::size_t f = 0; f < expected.faceArray.size(); ++f) {
        const RingFace& got = mesh.faceArray[f];
        const RingFace& want = expected.faceArray[f];
        for (int c = 0; c < 3; ++c)
            QCOMPARE(indexOf(mesh, got.corner[c]), indexOf(expected, want.corner[c]));
        QVERIFY2(sameBits(&got.normal, &want.normal, sizeof(Point3)),
                 "face " + QByteArray::number(f) + " normal " + describe(got.normal) +
                     " expected " + describe(want.normal));
    }
}

// What the viewer runs is the AVX2 variant wherever the processor has AVX2,
// as the runtime's own check says, and the baseline elsewhere.
void TestSweepReference::choosesTheFastestVariantThisProcessorRuns()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_cpu_init();
    const char* const expected = __builtin_cpu_supports("avx2") ? "avx2" : "baseline";
#else
    const char* const expected = "baseline";
#endif
    QCOMPARE(chosenSweepVariant().name, expected);
    QCOMPARE(sweepVariants().front().name, "baseline");
    QVERIFY(sweepVariants().front().runsHere());
    QCOMPARE(sweepVariant("no such processor"), nullptr);
}

#if defined(SARVELL_VIEWER_RING_DIGESTS)
// Built otherwise than the viewer's ring library, the sweep still gives the
// viewer's meshes bit for bit: the plain sweep above is built the same way as
// this one, so only this holds the two builds to each other.
void TestSweepReference::sameBitsAsTheViewersBuild_data()
{
    QTest::addColumn<int>("sideNum");
    QTest::addColumn<int>("twist");
    QTest::addColumn<QByteArray>("viewersDigest");

    QProcess digests;
    digests.start(QStringLiteral(SARVELL_VIEWER_RING_DIGESTS), {});
    QVERIFY2(digests.waitForFinished(120000), qPrintable(digests.errorString()));
    QCOMPARE(digests.exitStatus(), QProcess::NormalExit);
    QCOMPARE(digests.exitCode(), 0);
    QHash<QByteArray, QByteArray> byRing; // "SideNum Twist" to digest
    for (const QByteArray& line : digests.readAllStandardOutput().split('\n')) {
        const int digestAt = line.lastIndexOf(' ');
        if (digestAt > 0)
            byRing.insert(line.left(digestAt), line.mid(digestAt + 1));
    }
    for (const WindowRing& ring : sampledWindowRings())
        QTest::addRow("SideNum %d, Twist %d", ring.sideNum, ring.twist)
            << ring.sideNum << ring.twist
            << byRing.value(QByteArray::number(ring.sideNum) + ' ' +
                            QByteArray::number(ring.twist));
}

void TestSweepReference::sameBitsAsTheViewersBuild()
{
    QFETCH(int, sideNum);
    QFETCH(int, twist);
    QFETCH(QByteArray, viewersDigest);
    RingMesh mesh;
    buildRing(mesh, sideNum, twist);
    QCOMPARE(QByteArray::number(meshDigest(mesh), 16).rightJustified(16, '0'), viewersDigest);
}
#endif

QTEST_APPLESS_MAIN(TestSweepReference)

#include "tst_sweepreference.moc"
