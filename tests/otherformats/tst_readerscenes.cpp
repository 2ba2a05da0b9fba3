// What the reader describes of small files made for it, read back from
// its description: points, lines and vertex colours as the file gives
// them, empty parts and scenes the library finds incomplete not refusing
// the rest, normals, the file's kept and the others made flat across
// sharp edges and smooth across gentle ones, and a glTF's step tracks.
#include "readerprocess.h"
#include "scenedescription.h"

#include "testfiles.h"
#include "testfolder.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numbers>

namespace
{

QString modelPath(const QString& name)
{
    return QDir(sourceDir()).absoluteFilePath(QStringLiteral("tests/data/models/") + name);
}

std::optional<DescribedScene> described(const QString& path, std::string& reason)
{
    const auto bytes =
        runReader({SARVELL_TEST_READER}, QFile::encodeName(path).toStdString(), {}, reason);
    if (!bytes)
        return std::nullopt;
    return parseSceneDescription(*bytes, &reason);
}

using Vector = std::array<float, 3>;

Vector at(const std::vector<float>& values, std::size_t vertex)
{
    return {values[3 * vertex], values[3 * vertex + 1], values[3 * vertex + 2]};
}

Vector faceNormal(const DescribedScene::Mesh& mesh, std::size_t face)
{
    const Vector a = at(mesh.positions, mesh.indices[3 * face]);
    const Vector b = at(mesh.positions, mesh.indices[3 * face + 1]);
    const Vector c = at(mesh.positions, mesh.indices[3 * face + 2]);
    const Vector u{b[0] - a[0], b[1] - a[1], b[2] - a[2]};
    const Vector v{c[0] - a[0], c[1] - a[1], c[2] - a[2]};
    Vector n{u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
    const float length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    for (float& x : n)
        x /= length;
    return n;
}

float distance(const Vector& a, const Vector& b)
{
    return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
}

QString text(const Vector& v)
{
    return QStringLiteral("(%1, %2, %3)").arg(v[0]).arg(v[1]).arg(v[2]);
}

// A prism of sides faces about the z axis, 1 high, with its two caps: an
// OBJ of quads and two polygons, without normals.
QByteArray prism(int sides)
{
    QByteArray obj;
    for (int z = 0; z < 2; ++z)
        for (int s = 0; s < sides; ++s) {
            const double angle = 2 * std::numbers::pi * s / sides;
            obj += QByteArray("v ") + QByteArray::number(std::cos(angle), 'g', 9) + ' ' +
                   QByteArray::number(std::sin(angle), 'g', 9) + ' ' + QByteArray::number(z) + '\n';
        }
    for (int s = 0; s < sides; ++s) {
        const int next = (s + 1) % sides;
        obj += "f " + QByteArray::number(s + 1) + ' ' + QByteArray::number(next + 1) + ' ' +
               QByteArray::number(sides + next + 1) + ' ' + QByteArray::number(sides + s + 1) + '\n';
    }
    QByteArray bottom = "f", top = "f";
    for (int s = 0; s < sides; ++s) {
        bottom += ' ' + QByteArray::number(sides - s);
        top += ' ' + QByteArray::number(sides + s + 1);
    }
    return obj + bottom + '\n' + top + '\n';
}

constexpr int fanTriangles = 200000;

// A cone of fanTriangles triangles round its tip at (0, 0, 1) over the
// unit circle, every one meeting at the tip: as an OBJ without normals, or
// as a binary STL, each facet with its normal.
QByteArray fan(bool stl)
{
    const auto rim = [](int i) {
        const double angle = 2 * std::numbers::pi * (i % fanTriangles) / fanTriangles;
        return Vector{float(std::cos(angle)), float(std::sin(angle)), 0.0f};
    };
    QByteArray bytes;
    if (!stl) {
        bytes += "v 0 0 1\n";
        for (int i = 0; i < fanTriangles; ++i) {
            const Vector at = rim(i);
            bytes += "v " + QByteArray::number(at[0], 'g', 9) + ' ' + QByteArray::number(at[1], 'g', 9) +
                     " 0\n";
        }
        for (int i = 0; i < fanTriangles; ++i)
            bytes += "f 1 " + QByteArray::number(i + 2) + ' ' +
                     QByteArray::number((i + 1) % fanTriangles + 2) + '\n';
        return bytes;
    }
    const auto put = [&bytes](auto value) {
        bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
    };
    bytes = QByteArray(80, ' ');
    put(quint32(fanTriangles));
    const Vector tip{0, 0, 1};
    for (int i = 0; i < fanTriangles; ++i) {
        const Vector a = rim(i), b = rim(i + 1);
        const Vector u{a[0] - tip[0], a[1] - tip[1], a[2] - tip[2]};
        const Vector v{b[0] - tip[0], b[1] - tip[1], b[2] - tip[2]};
        Vector n{u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
        const float length = std::hypot(n[0], n[1], n[2]);
        for (float& x : n)
            x /= length;
        for (const Vector& corner : {n, tip, a, b})
            for (float x : corner)
                put(x);
        put(quint16(0));
    }
    return bytes;
}

} // namespace

class TestReaderScenes : public QObject
{
    Q_OBJECT

private slots:
    void describedAsTheFileHolds_data();
    void describedAsTheFileHolds();
    void cubesWithoutNormalsFlat_data();
    void cubesWithoutNormalsFlat();
    void prismSmoothAroundFlatOnItsCaps();
    void normalsOfTheFileKept();
    void stepTracksOfAGltf();
    void materialOfNoColoursGrey();
    void fanRoundOnePoint_data();
    void fanRoundOnePoint();
};

void TestReaderScenes::describedAsTheFileHolds_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("primitive"); // of every mesh
    QTest::addColumn<int>("meshes");
    QTest::addColumn<int>("faces");
    QTest::addColumn<QString>("firstColour"); // RGBA of a vertex, or none
    QTest::addColumn<bool>("incomplete");
    QTest::newRow("OBJ points") << "obj/points.obj" << 1 << 1 << 4 << "" << false;
    QTest::newRow("OBJ of vertices alone, coloured")
        << "obj/cloud.obj" << 1 << 1 << 3 << "1 0 0 1" << false;
    QTest::newRow("OBJ polyline") << "obj/lines.obj" << 2 << 1 << 3 << "" << false;
    QTest::newRow("OBJ coloured triangle") << "obj/colours.obj" << 3 << 1 << 1 << "1 0 0 1" << false;
    QTest::newRow("PLY point cloud, coloured")
        << "ply/cloud.ply" << 1 << 1 << 4 << "1 0 0 1" << false;
    QTest::newRow("PLY coloured square, half transparent")
        << "ply/colours.ply" << 3 << 1 << 2 << "1 0 0 0.50196" << false;
    QTest::newRow("glTF coloured triangle") << "gltf/colours.gltf" << 3 << 1 << 1 << "0 1 0 0.5" << false;
    QTest::newRow("COLLADA coloured triangle") << "dae/colours.dae" << 3 << 1 << 1 << "0 1 0 0.25" << false;
    QTest::newRow("STL with an empty solid before a full one")
        << "stl/emptysolid.stl" << 3 << 1 << 1 << "" << false;
    QTest::newRow("COLLADA camera beside a mesh")
        << "dae/camera_and_mesh.dae" << 3 << 1 << 1 << "" << false;
    // The library makes a mesh of the nodes of a file without geometry.
    QTest::newRow("COLLADA of cameras alone") << "dae/cameras.dae" << 3 << 1 << 24 << "" << true;
    QTest::newRow("COLLADA of lights alone") << "dae/lights.dae" << 3 << 1 << 24 << "" << true;
}

void TestReaderScenes::describedAsTheFileHolds()
{
    QFETCH(QString, file);
    QFETCH(int, primitive);
    QFETCH(int, meshes);
    QFETCH(int, faces);
    QFETCH(QString, firstColour);
    QFETCH(bool, incomplete);
    std::string reason;
    const auto scene = described(modelPath(file), reason);
    QVERIFY2(scene, reason.c_str());
    QCOMPARE(int(scene->meshes.size()), meshes);
    int faceCount = 0;
    for (const DescribedScene::Mesh& mesh : scene->meshes) {
        QCOMPARE(int(mesh.corners), primitive);
        faceCount += int(mesh.faceCount());
        // A point is one index a vertex, every vertex shown.
        if (primitive == 1)
            QCOMPARE(mesh.indices.size(), mesh.vertexCount());
    }
    QCOMPARE(faceCount, faces);
    const DescribedScene::Mesh& first = scene->meshes.front();
    if (firstColour.isEmpty()) {
        QVERIFY(first.colours.empty());
    } else {
        QCOMPARE(first.colours.size(), 4 * first.vertexCount());
        // The vertex may come anywhere in the mesh.
        const QStringList expected = firstColour.split(' ');
        bool found = false;
        for (std::size_t v = 0; v < first.vertexCount() && !found; ++v) {
            found = true;
            for (int c = 0; c < 4; ++c)
                found = found && std::abs(first.colours[4 * v + c] - expected[c].toFloat()) < 1e-4f;
        }
        QVERIFY2(found, qPrintable(firstColour));
    }
    QCOMPARE(scene->incomplete.has_value(), incomplete);
}

void TestReaderScenes::cubesWithoutNormalsFlat_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("binary PLY, 8 vertices shared") << "ply/cube_binary.ply";
    QTest::newRow("OBJ of quads") << "obj/box.obj";
}

// A cube's faces meet at 90 degrees, past the crease: each corner's
// normal is its face's, as many vertices as corners of distinct faces.
void TestReaderScenes::cubesWithoutNormalsFlat()
{
    QFETCH(QString, file);
    std::string reason;
    const auto scene = described(modelPath(file), reason);
    QVERIFY2(scene, reason.c_str());
    QCOMPARE(scene->meshes.size(), std::size_t(1));
    const DescribedScene::Mesh& cube = scene->meshes[0];
    QCOMPARE(cube.faceCount(), std::size_t(12));
    QCOMPARE(cube.vertexCount(), std::size_t(24));
    for (std::size_t f = 0; f < cube.faceCount(); ++f)
        for (int i = 0; i < 3; ++i) {
            const Vector normal = at(cube.normals, cube.indices[3 * f + i]);
            QVERIFY2(distance(normal, faceNormal(cube, f)) < 1e-5f,
                     qPrintable(text(normal) + " on a face facing " + text(faceNormal(cube, f))));
        }
}

float angleBetween(const Vector& a, const Vector& b)
{
    const float cosine = a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
    return std::acos(std::clamp(cosine, -1.0f, 1.0f)) * 180.0f / std::numbers::pi_v<float>;
}

// Twelve sides meet at 30 degrees, within the crease: a side's corner has
// a normal across the side faces it joins (the mean of their triangles'),
// level, leaning off its own face towards the next; the caps, at 90
// degrees, stay flat.
void TestReaderScenes::prismSmoothAroundFlatOnItsCaps()
{
    TestFolder folder;
    QVERIFY(folder.write(QStringLiteral("prism.obj"), prism(12)));
    std::string reason;
    const auto scene = described(folder.filePath(QStringLiteral("prism.obj")), reason);
    QVERIFY2(scene, reason.c_str());
    QCOMPARE(scene->meshes.size(), std::size_t(1));
    const DescribedScene::Mesh& mesh = scene->meshes[0];
    int sideCorners = 0, capCorners = 0;
    for (std::size_t f = 0; f < mesh.faceCount(); ++f) {
        const Vector facing = faceNormal(mesh, f);
        const bool cap = std::abs(facing[2]) > 0.99f;
        for (int i = 0; i < 3; ++i) {
            const Vector normal = at(mesh.normals, mesh.indices[3 * f + i]);
            const QString seen = text(normal) + " on a face facing " + text(facing);
            QVERIFY2(std::abs(std::hypot(normal[0], normal[1], normal[2]) - 1) < 1e-5f,
                     qPrintable(seen));
            if (cap) {
                QVERIFY2(distance(normal, facing) < 1e-5f, qPrintable(seen));
                ++capCorners;
            } else {
                QVERIFY2(std::abs(normal[2]) < 1e-5f, qPrintable(seen));
                const float leaning = angleBetween(normal, facing);
                QVERIFY2(leaning > 5 && leaning < 25, qPrintable(seen));
                ++sideCorners;
            }
        }
    }
    QCOMPARE(sideCorners, 12 * 2 * 3);
    QCOMPARE(capCorners, 2 * 10 * 3);
    // Each side vertex is shared by the side triangles meeting there, each
    // cap vertex kept apart from the sides': 2 x 12 of each.
    QCOMPARE(mesh.vertexCount(), std::size_t(48));
}

// Normals the file gives stay as it gives them, though they are not the
// face's.
void TestReaderScenes::normalsOfTheFileKept()
{
    std::string reason;
    const auto scene = described(modelPath(QStringLiteral("obj/normals.obj")), reason);
    QVERIFY2(scene, reason.c_str());
    const DescribedScene::Mesh& mesh = scene->meshes.at(0);
    QCOMPARE(mesh.vertexCount(), std::size_t(3));
    const std::array<Vector, 3> given = {Vector{0.6f, 0, 0.8f}, Vector{0, 0.6f, 0.8f},
                                         Vector{0, 0, 1}};
    for (std::size_t corner = 0; corner < 3; ++corner) {
        const std::uint32_t v = mesh.indices[corner];
        QCOMPARE(at(mesh.normals, v), given[corner]);
    }
}

// A glTF's samplers say "STEP" or "LINEAR" track by track, which the
// library does not keep: the description says it of each track, of a node
// of a name and of one without.
void TestReaderScenes::stepTracksOfAGltf()
{
    using Interpolation = DescribedScene::Interpolation;
    std::string reason;
    const auto scene = described(modelPath(QStringLiteral("gltf/steps.gltf")), reason);
    QVERIFY2(scene, reason.c_str());
    QCOMPARE(scene->animations.size(), std::size_t(1));
    std::map<std::string, const DescribedScene::Channel*> byNode;
    for (const DescribedScene::Channel& channel : scene->animations[0].channels)
        byNode[scene->nodes[channel.node].name] = &channel;
    QCOMPARE(byNode.size(), std::size_t(2));
    const DescribedScene::Channel* hopping = byNode["hopping"];
    QVERIFY(hopping);
    QCOMPARE(hopping->positionInterpolation, Interpolation::step);
    QCOMPARE(hopping->rotationInterpolation, Interpolation::linear);
    QCOMPARE(hopping->positions.size(), std::size_t(2));
    const DescribedScene::Channel* unnamed = byNode["nodes[1]"];
    QVERIFY(unnamed);
    QCOMPARE(unnamed->scaleInterpolation, Interpolation::step);
    QCOMPARE(unnamed->positionInterpolation, Interpolation::linear);
}

// The mesh the library makes of a file's nodes has a material of no
// colours at all: it is the reader's grey, not the black the library's
// reading of a colour it lacks gives.
void TestReaderScenes::materialOfNoColoursGrey()
{
    std::string reason;
    const auto scene = described(modelPath(QStringLiteral("dae/cameras.dae")), reason);
    QVERIFY2(scene, reason.c_str());
    QCOMPARE(scene->materials.size(), std::size_t(1));
    QCOMPARE(scene->materials[0].diffuse, (std::array<float, 3>{0.8f, 0.8f, 0.8f}));
    QCOMPARE(scene->materials[0].ambient, (std::array<float, 3>{0, 0, 0}));
    QCOMPARE(scene->materials[0].opacity, 1.0f);
}

void TestReaderScenes::fanRoundOnePoint_data()
{
    QTest::addColumn<bool>("stl");
    QTest::addColumn<int>("fewestVertices");
    QTest::addColumn<int>("mostVertices");
    // The tip's corners smoothed by the directions of their faces.
    QTest::newRow("OBJ without normals") << false << fanTriangles + 2 << fanTriangles + 1 + 217;
    // Neighbouring facets face 1.3 thousandths of a degree apart, about
    // the join's 1e-5, some within it as floats work them out.
    QTest::newRow("binary STL") << true << fanTriangles + 2 << 3 * fanTriangles;
}

// 200,000 triangles meeting at one point are read, where comparing every
// corner at that point with every other would outlast the reader's time.
void TestReaderScenes::fanRoundOnePoint()
{
    QFETCH(bool, stl);
    QFETCH(int, fewestVertices);
    QFETCH(int, mostVertices);
    TestFolder folder;
    const QString name = stl ? QStringLiteral("fan.stl") : QStringLiteral("fan.obj");
    QVERIFY(folder.write(name, fan(stl)));
    std::string reason;
    const auto scene = described(folder.filePath(name), reason);
    QVERIFY2(scene, reason.c_str());
    QCOMPARE(scene->meshes.size(), std::size_t(1));
    const DescribedScene::Mesh& mesh = scene->meshes[0];
    QCOMPARE(int(mesh.faceCount()), fanTriangles);
    QVERIFY2(int(mesh.vertexCount()) >= fewestVertices && int(mesh.vertexCount()) <= mostVertices,
             qPrintable(QString::number(mesh.vertexCount())));
    for (std::size_t v = 0; v < mesh.vertexCount(); ++v) {
        const Vector normal = at(mesh.normals, v);
        // Every face of the cone looks up and out, 45 degrees from the axis.
        QVERIFY2(std::abs(std::hypot(normal[0], normal[1], normal[2]) - 1) < 1e-4f &&
                     normal[2] > 0.6f,
                 qPrintable(text(normal)));
    }
}

QTEST_GUILESS_MAIN(TestReaderScenes)
#include "tst_readerscenes.moc"
