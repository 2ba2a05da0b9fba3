/*
 * Checks the geometry of the ring mesh: a polygon profile swept round a circle of radius 3 in 36
 * bands, turning as it goes. Most tests build a mesh through builtRing and compare its vertices
 * and faces with values worked out from the angles; others call sweep directly with profiles that
 * buildRing does not make. Vertices lie section by section, so point k of section j is at j * n +
 * k, with n twice the number of sides. Faces point into the vertex array, and indexOf turns those
 * pointers into comparable numbers.
 */
#include "geometrytext.h"
#include "ringbuild.h"
#include "ringmesh.h"
#include "ringprofile.h"

#include <QTest>

#include <cmath>
#include <cstring>

namespace
{

// The corners of a square of radius 1 lie at plus or minus this, about 0.7071, on both axes.
const float halfRoot2 = static_cast<float>(std::sqrt(0.5));
const double degree = 3.14159265358979323846 / 180.0;

// A macro, so that a failure returns from the test itself and names the calling line. Both values
// appear twice in the expansion, so pass nothing with side effects.
#define VERIFY_NEAR(actual, expected, tolerance)                                                   \
    QVERIFY2(near((actual), (expected), (tolerance)),                                              \
             describe(actual) + " expected " + describe(expected))

// The faces hold pointers into the mesh's vertexArray, so tests that follow them depend on the
// returned mesh still owning the vertices they point to.
RingMesh builtRing(int sideNum, int twist)
{
    RingMesh mesh;
    buildRing(mesh, sideNum, twist);
    return mesh;
}

// The pointer must lie in this mesh's vertexArray. An index stays comparable between builds, where
// an address may differ.
std::size_t indexOf(const RingMesh& mesh, const RingVertex* v)
{
    return static_cast<std::size_t>(v - mesh.vertexArray.data());
}

// The point of the ring's centre circle (radius 3 in the x-z plane) nearest to p.
Point3 centreLinePoint(Point3 p)
{
    // Dropping y and scaling to length 3 lands on the circle: (4, 0.5, 0) gives (3, 0, 0). A point
    // on the y axis has no direction to scale, but a profile of radius 1 stays at least 2 away
    // from it.
    Point3 radial(p.x, 0.0f, p.z);
    radial.normalize();
    return radial * 3.0f;
}

} // namespace

class TestRingMesh : public QObject
{
    Q_OBJECT

private slots:
    void squareProfile();
    void squareUntwisted();
    void texCoords_data();
    void texCoords();
    void totalTwist_data();
    void totalTwist();
    void seam_data();
    void seam();
    void rebuildReplacesEverything();
    void emptyProfile();
    void coincidentPointsMakeNoFaces();
    void normalsAndWindingOverGrid_data();
    void normalsAndWindingOverGrid();
};

void TestRingMesh::squareProfile()
{
    RingProfile profile;
    profile.makeRegular(4, 1.0);
    // Two points a side, so a corner is stored twice: points 1 and 2 share a position, but one
    // carries the normal of side 0 and the other that of side 1.
    QCOMPARE(profile.size(), 8);
    VERIFY_NEAR(profile.points[0].position, Point3(halfRoot2, -halfRoot2, 0), 1e-7f);
    VERIFY_NEAR(profile.points[1].position, Point3(halfRoot2, halfRoot2, 0), 1e-7f);
    VERIFY_NEAR(profile.points[2].position, Point3(halfRoot2, halfRoot2, 0), 1e-7f);
    // Both points of a side get the side's outward normal.
    VERIFY_NEAR(profile.points[0].normal, Point3(1, 0, 0), 1e-6f);
    VERIFY_NEAR(profile.points[1].normal, Point3(1, 0, 0), 1e-6f);
    VERIFY_NEAR(profile.points[2].normal, Point3(0, 1, 0), 1e-6f);
    VERIFY_NEAR(profile.points[7].normal, Point3(0, -1, 0), 1e-6f);
}

void TestRingMesh::squareUntwisted()
{
    const RingMesh mesh = builtRing(4, 0);
    // 37 sections of 8 points: 36 bands need a closing section, which is stored separately from
    // the first.
    QCOMPARE(mesh.vertexArray.size(), std::size_t(296));

    // The mesh has 288 faces exactly when all four corner pairs coincide.
    RingProfile profile;
    profile.makeRegular(4, 1.0);
    int coincident = 0;
    // The comparison is exact, as two computed corners may differ by rounding. Each pair that
    // coincides spares 36 * 2 = 72 faces; with all four, 36 * 2 * 4 = 288 remain.
    for (int k = 0; k < 8; ++k)
        coincident += profile.points[k].position == profile.points[(k + 1) % 8].position;
    QCOMPARE(mesh.faceArray.size(), std::size_t(36 * 2 * (8 - coincident)));
    if (coincident == 4)
        QCOMPARE(mesh.faceArray.size(), std::size_t(288));

    const float r = 3.0f + halfRoot2;
    const RingVertex& v00 = mesh.vertexArray[0];
    VERIFY_NEAR(v00.position, Point3(r, -halfRoot2, 0), 1e-6f);
    VERIFY_NEAR(v00.normal, Point3(1, 0, 0), 1e-6f);
    QCOMPARE(v00.texCoord, Point3(0, 0, 0));

    // Index 8 is the first point of the second section, 360 / 36 = 10 degrees round the ring.
    const RingVertex& v10 = mesh.vertexArray[8];
    const float c = static_cast<float>(std::cos(10 * degree));
    const float s = static_cast<float>(std::sin(10 * degree));
    VERIFY_NEAR(v10.position, Point3(r * c, -halfRoot2, r * s), 1e-5f);
    VERIFY_NEAR(v10.normal, Point3(c, 0, s), 1e-6f);

    // Section 9 stands at 90 degrees, where the outer radius has turned from the x axis to the z
    // axis.
    VERIFY_NEAR(mesh.vertexArray[9 * 8].position, Point3(0, -halfRoot2, r), 1e-5f);

    // Faces refer to this mesh's own vertices, band by band.
    const RingFace& first = mesh.faceArray[0];
    // The quad between points 0 and 1 and their successors 8 and 9 is split along the diagonal
    // from 0 to 9, which both triangles share.
    QCOMPARE(indexOf(mesh, first.corner[0]), std::size_t(0));
    QCOMPARE(indexOf(mesh, first.corner[1]), std::size_t(1));
    QCOMPARE(indexOf(mesh, first.corner[2]), std::size_t(9));
    const RingFace& second = mesh.faceArray[1];
    QCOMPARE(indexOf(mesh, second.corner[0]), std::size_t(0));
    QCOMPARE(indexOf(mesh, second.corner[1]), std::size_t(9));
    QCOMPARE(indexOf(mesh, second.corner[2]), std::size_t(8));
    // The first band spans 0 to 10 degrees round the ring.
    const float c5 = static_cast<float>(std::cos(5 * degree));
    const float s5 = static_cast<float>(std::sin(5 * degree));
    // A flat face between 0 and 10 degrees faces the direction halfway, 5 degrees.
    VERIFY_NEAR(first.normal, Point3(c5, 0, s5), 1e-5f);
}

void TestRingMesh::texCoords_data()
{
    QTest::addColumn<int>("sideNum");
    QTest::addColumn<int>("twist");
    QTest::newRow("triangle") << 3 << 1;
    QTest::newRow("square") << 4 << 0;
    QTest::newRow("heptagon") << 7 << 2;
    QTest::newRow("99 sides") << 99 << 99;
}

// The first coordinate runs along the ring, j / 36, and the second round the profile. Side 1 of a
// square goes from 0.25 to 0.5, so neighbouring sides meet at the same value.
void TestRingMesh::texCoords()
{
    QFETCH(int, sideNum);
    QFETCH(int, twist);
    const RingMesh mesh = builtRing(sideNum, twist);
    const int n = 2 * sideNum;
    for (int j = 0; j <= 36; ++j)
        for (int i = 0; i < sideNum; ++i) {
            const Point3 start = mesh.vertexArray[j * n + 2 * i].texCoord;
            const Point3 end = mesh.vertexArray[j * n + 2 * i + 1].texCoord;
            const float s = static_cast<float>(j) / 36.0f;
            VERIFY_NEAR(start, Point3(s, static_cast<float>(i) / sideNum, 0), 1e-5f);
            VERIFY_NEAR(end, Point3(s, static_cast<float>(i + 1) / sideNum, 0), 1e-5f);
        }
    // The closing section must reach 1 and not wrap to 0, or the last band would run the texture
    // backwards from 35/36.
    QCOMPARE(mesh.vertexArray.back().texCoord.x, 1.0f);
}

void TestRingMesh::totalTwist_data()
{
    QTest::addColumn<int>("twist");
    QTest::addColumn<int>("sideNum");
    QTest::addColumn<int>("degrees");
    QTest::newRow("3 sides, twist 1") << 1 << 3 << 120;
    QTest::newRow("3 sides, twist 2") << 2 << 3 << 240;
    QTest::newRow("4 sides, twist 1") << 1 << 4 << 90;
    QTest::newRow("7 sides, twist 1 truncates") << 1 << 7 << 51;
    // 99 * 360 / 7 is 5091.4, giving 5091. Dividing first would give 99 * 51 = 5049, so this row
    // also fixes the order of the arithmetic.
    QTest::newRow("7 sides, twist 99 truncates") << 99 << 7 << 5091;
    QTest::newRow("no twist") << 0 << 5 << 0;
    QTest::newRow("99 sides, twist 99") << 99 << 99 << 360;
}

void TestRingMesh::totalTwist()
{
    QFETCH(int, twist);
    QFETCH(int, sideNum);
    QFETCH(int, degrees);
    QCOMPARE(totalTwistDegrees(twist, sideNum), degrees);
}

void TestRingMesh::seam_data()
{
    QTest::addColumn<int>("sideNum");
    QTest::addColumn<int>("twist");
    QTest::addColumn<bool>("closes");
    QTest::newRow("triangle twist 1") << 3 << 1 << true;
    QTest::newRow("square twist 1") << 4 << 1 << true;
    QTest::newRow("square twist 3") << 4 << 3 << true;
    // 360 / 7 is cut to 51 whole degrees, so the last section stops short of the corner it should
    // meet.
    QTest::newRow("heptagon twist 1 leaves a step") << 7 << 1 << false;
}

void TestRingMesh::seam()
{
    QFETCH(int, sideNum);
    QFETCH(int, twist);
    QFETCH(bool, closes);
    const RingMesh mesh = builtRing(sideNum, twist);
    const int n = 2 * sideNum;
    // The last cross-section is made at 360 degrees, turned by the whole twist.
    for (int k = 0; k < n; ++k) {
        const Point3 last = mesh.vertexArray[36 * n + k].position;
        // Turning by one side shifts the match by two points, since a side has two. For a square
        // with twist 3, point 4 of the last section meets point (4 + 6) % 8 = 2 of the first.
        const Point3 first = mesh.vertexArray[(k + 2 * twist) % n].position;
        if (closes)
            VERIFY_NEAR(last, first, 1e-5f);
        else
            // 51 instead of 51.43 degrees: about 0.0075 at the profile's radius.
            QVERIFY2(!near(last, first, 1e-3f), describe(last).constData());
    }
    // The loop compares the mesh only with itself; this pins the result to a known place and so
    // fixes the direction of the turn.
    if (sideNum == 4 && twist == 1)
        VERIFY_NEAR(mesh.vertexArray[36 * n].position, Point3(3 + halfRoot2, halfRoot2, 0), 1e-5f);
}

void TestRingMesh::rebuildReplacesEverything()
{
    RingMesh mesh;
    buildRing(mesh, 5, 2);
    // A copy, as the mesh is about to be overwritten. The corners are kept as indices because
    // rebuilding may move the vertex array.
    const std::vector<RingVertex> vertices = mesh.vertexArray;
    std::vector<std::size_t> corners;
    for (const RingFace& f : mesh.faceArray)
        for (const RingVertex* c : f.corner)
            corners.push_back(indexOf(mesh, c));

    // A larger ring, 37 * 18 = 666 vertices against 370, so anything left over from it would show
    // in the sizes.
    buildRing(mesh, 9, 4); // something else in between
    buildRing(mesh, 5, 2);
    QCOMPARE(mesh.vertexArray.size(), vertices.size());
    // Equal bit for bit, with no tolerance: the same input must repeat the same arithmetic.
    QVERIFY(std::memcmp(mesh.vertexArray.data(), vertices.data(),
                        vertices.size() * sizeof(RingVertex)) == 0);
    QCOMPARE(mesh.faceArray.size() * 3, corners.size());
    std::size_t i = 0;
    for (const RingFace& f : mesh.faceArray)
        for (const RingVertex* c : f.corner)
            QCOMPARE(indexOf(mesh, c), corners[i++]);
}

void TestRingMesh::emptyProfile()
{
    RingMesh mesh;
    // Filled first, so that the sweep of an empty profile has old vertices and faces to clear.
    buildRing(mesh, 3, 1);
    RingProfile empty;
    empty.computeNormals();
    mesh.sweep(empty, 36, 3.0f, 0.0f);
    QVERIFY(mesh.vertexArray.empty());
    QVERIFY(mesh.faceArray.empty());
}

void TestRingMesh::coincidentPointsMakeNoFaces()
{
    // A square whose first edge has length zero: that edge gets no faces in
    // any band, and its two points keep the neighbouring edges' normals.
    RingProfile profile;
    for (Point3 p :
         {Point3(1, -1, 0), Point3(1, -1, 0), Point3(1, 1, 0), Point3(-1, 1, 0), Point3(-1, -1, 0)})
        profile.points.push_back(RingVertex{p, {}, {}});
    profile.computeNormals();
    // Point 1 ends the edge without length and starts the one from (1, -1) to (1, 1), whose
    // outward normal is (1, 0, 0).
    QCOMPARE(profile.points[1].normal, Point3(1, 0, 0));

    RingMesh mesh;
    mesh.sweep(profile, 4, 3.0f, 0.0f);
    // Four bands have five sections of five points. Of the five edges four have a length, giving 4
    // * 2 * 4 = 32 faces.
    QCOMPARE(mesh.vertexArray.size(), std::size_t(5 * 5));
    QCOMPARE(mesh.faceArray.size(), std::size_t(4 * 2 * 4));
    for (const RingFace& f : mesh.faceArray)
        QVERIFY(f.normal.length() > 0.999f);
}

void TestRingMesh::normalsAndWindingOverGrid_data()
{
    QTest::addColumn<int>("sideNum");
    QTest::addColumn<int>("twist");
    for (int sideNum : {3, 4, 5, 7, 12, 50, 99})
        for (int twist : {0, 1, 2, 5, 99})
            QTest::addRow("sides %d twist %d", sideNum, twist) << sideNum << twist;
}

void TestRingMesh::normalsAndWindingOverGrid()
{
    QFETCH(int, sideNum);
    QFETCH(int, twist);
    const RingMesh mesh = builtRing(sideNum, twist);
    QCOMPARE(mesh.vertexArray.size(), std::size_t(37 * 2 * sideNum));
    // At most all 2 * sideNum edges of the profile give two faces a band, at least the sideNum
    // real sides do. For a triangle that is 216 to 432, depending on which corners coincide
    // exactly.
    QVERIFY(mesh.faceArray.size() <= std::size_t(36 * 2 * 2 * sideNum));
    QVERIFY(mesh.faceArray.size() >= std::size_t(36 * 2 * sideNum));

    for (const RingVertex& v : mesh.vertexArray) {
        QVERIFY2(std::abs(v.normal.length() - 1.0f) < 1e-5f, describe(v.normal).constData());
        const Point3 outward = v.position - centreLinePoint(v.position);
        // Divided by the length of outward alone, as the normal was just found to be of unit
        // length. The triangle is the extreme case: half of 120 degrees is 60, with cosine 0.5, a
        // little above the limit.
        const float cosine =
            (v.normal.x * outward.x + v.normal.y * outward.y + v.normal.z * outward.z) /
            outward.length();
        // The normal is that of the vertex's side, so it leans at most half
        // the polygon's angle away from the radial direction.
        QVERIFY2(cosine > 0.45f, describe(v.position).constData());
    }

    const RingVertex* begin = mesh.vertexArray.data();
    const RingVertex* end = begin + mesh.vertexArray.size();
    for (const RingFace& f : mesh.faceArray) {
        for (const RingVertex* c : f.corner)
            QVERIFY(c >= begin && c < end);
        const Point3 a = f.corner[0]->position, b = f.corner[1]->position,
                     c = f.corner[2]->position;
        // The cross product depends on the order of the corners. A positive product with the
        // outward direction means they run counter-clockwise seen from outside; swapping two
        // corners would flip the sign.
        const Point3 winding = cross(b - a, c - a);
        const Point3 centroid = (a + b + c) * (1.0f / 3.0f);
        const Point3 outward = centroid - centreLinePoint(centroid);
        QVERIFY2(winding.x * outward.x + winding.y * outward.y + winding.z * outward.z > 0.0f,
                 describe(centroid).constData());
        QVERIFY(std::abs(f.normal.length() - 1.0f) < 1e-4f);
    }
}

// No application object is created, since these tests only compute and need neither a window nor
// an event loop.
QTEST_APPLESS_MAIN(TestRingMesh)
#include "tst_ringmesh.moc"
