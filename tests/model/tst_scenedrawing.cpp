// The player drawing scenes of its own kind, made here: vertex colours,
// points and lines, nodes hidden and the file's up axis, each looked at in
// a real picture.
#include "glcontext.h"
#include "keptpictures.h"
#include "modelbounds.h"
#include "modelscene.h"
#include "offscreentarget.h"
#include "pixelcompare.h"

#include <QColor>
#include <QImage>
#include <QTest>

#include <GL/gl.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

// Builds small scenes in memory, draws them through ModelScene into an offscreen picture, and
// judges the result by one probed pixel and a count of pixels in the wanted colour. The helpers
// make meshes and wrap them into a scene with one material; the data function pairs such scenes
// with their expectations, and the test function builds and draws one per row. The rows share a
// single GL context, made before the first of them. A last test draws nothing and looks only at
// the bounds of a point cloud. The declaration here lets a scene-making function be a column of
// the test table.
Q_DECLARE_METATYPE(std::function<Scene::Data()>)

namespace
{

Scene::Material plain(Scene::Colour diffuse)
{
    Scene::Material material;
    material.name = "plain";
    material.diffuse = diffuse;
    return material;
}

// A mesh of one primitive set over points, each index once in order.
Scene::Mesh meshOf(Scene::Primitive kind, std::vector<float> positions,
                   std::uint32_t material = 0)
{
    // Leaves normals and colours empty; facing() and coloured() add them afterwards, one per
    // vertex, so they need the positions in place. The one primitive covers the whole index list:
    // six vertices give indices 0 to 5, first 0, count 6.
    Scene::Mesh mesh;
    mesh.name = "mesh";
    mesh.positions = std::move(positions);
    const std::uint32_t vertices = static_cast<std::uint32_t>(mesh.vertexCount());
    for (std::uint32_t v = 0; v < vertices; ++v)
        mesh.indices.push_back(v);
    mesh.primitives.push_back({kind, material, 0, vertices});
    return mesh;
}

void facing(Scene::Mesh& mesh, Scene::Vector normal)
{
    // Cleared first, so a second call replaces the normals instead of adding a second set.
    mesh.normals.clear();
    for (std::size_t v = 0; v < mesh.vertexCount(); ++v)
        mesh.normals.insert(mesh.normals.end(), normal.begin(), normal.end());
}

void coloured(Scene::Mesh& mesh, Scene::Colour colour)
{
    mesh.colours.clear();
    for (std::size_t v = 0; v < mesh.vertexCount(); ++v)
        mesh.colours.insert(mesh.colours.end(), colour.begin(), colour.end());
}

// Two triangles over the middle of the view, facing it.
Scene::Mesh square(float half)
{
    // Counter-clockwise as the viewer sees it, in agreement with the normal towards +z. The view
    // spans -1 to 1 over 200 pixels, so a half of 0.5 covers 100 × 100 pixels and a half of 0.25
    // covers 50 × 50.
    Scene::Mesh mesh = meshOf(Scene::Primitive::triangles,
                              {-half, -half, 0, half, -half, 0, half, half, 0,
                               -half, -half, 0, half, half, 0, -half, half, 0});
    facing(mesh, {0, 0, 1});
    return mesh;
}

// The diffuse becomes material 0, the one meshOf() names by default. No nodes are added: the rows
// without any expect their meshes drawn where their positions put them.
Scene::Data sceneOf(std::vector<Scene::Mesh> meshes, Scene::Colour diffuse)
{
    Scene::Data data;
    data.materials.push_back(plain(diffuse));
    data.meshes = std::move(meshes);
    return data;
}

// Five points in a row across the view.
std::vector<float> rowOfPoints()
{
    // x runs -0.6, -0.3, 0, 0.3, 0.6 at y 0.5, so the probes at x 0 and x -0.3 hit the third and
    // second points.
    std::vector<float> points;
    for (int i = 0; i < 5; ++i)
        points.insert(points.end(), {-0.6f + 0.3f * float(i), 0.5f, 0.0f});
    return points;
}

bool near(QRgb pixel, QRgb wanted)
{
    // Three steps of slack per channel take up rounding: half of 255 is 127.5, which may come out
    // as 127 or 128. Alpha is not compared.
    return std::abs(qRed(pixel) - qRed(wanted)) <= 3 &&
           std::abs(qGreen(pixel) - qGreen(wanted)) <= 3 &&
           std::abs(qBlue(pixel) - qBlue(wanted)) <= 3;
}

} // namespace

class TestSceneDrawing : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void drawnAsItsKindAsks_data();
    void drawnAsItsKindAsks();
    void pointsAloneAreFramed();

private:
    // Held by the test object, so the context outlives each row's model and its GL objects.
    std::unique_ptr<TestGLContext> context;
};

void TestSceneDrawing::initTestCase()
{
    context = std::make_unique<TestGLContext>();
    // A failure here makes Qt Test skip the test functions, so none of them runs without a
    // context.
    QVERIFY(context->isValid());
}

void TestSceneDrawing::drawnAsItsKindAsks_data()
{
    // QFETCH finds a column by its name and exact type. That is why the rows wrap their lambdas in
    // std::function explicitly.
    QTest::addColumn<std::function<Scene::Data()>>("scene");
    QTest::addColumn<QPoint>("probe");
    QTest::addColumn<QRgb>("colour");
    QTest::addColumn<int>("leastPixels"); // of that colour
    QTest::addColumn<int>("mostPixels");

    const QPoint centre = OffscreenTarget::pixelOf(0.0f, 0.0f);
    const auto colouredSquare = [](Scene::Colour vertex, Scene::Colour diffuse) {
        // Captures by value: the scene is built later, in the test function, when the arguments of
        // this call are gone.
        return [=] {
            Scene::Mesh mesh = square(0.5f);
            coloured(mesh, vertex);
            return sceneOf({mesh}, diffuse);
        };
    };
    // 100 × 100 pixels.
    QTest::newRow("vertex colours on a white diffuse, lit")
        << std::function<Scene::Data()>(colouredSquare({1, 0, 0, 1}, {1, 1, 1, 1})) << centre
        << qRgb(255, 0, 0) << 9000 << 10500;
    // Cyan times 0.5 gives 0, 127.5, 127.5. Vertex colours that replaced the diffuse would show
    // 255 in green and blue, and a diffuse alone would show grey.
    QTest::newRow("vertex colours times a grey diffuse")
        << std::function<Scene::Data()>(colouredSquare({0, 1, 1, 1}, {0.5f, 0.5f, 0.5f, 1}))
        << centre << qRgb(0, 128, 128) << 9000 << 10500;
    QTest::newRow("no vertex colours: the diffuse, lit")
        << std::function<Scene::Data()>([] { return sceneOf({square(0.5f)}, {0, 0, 1, 1}); })
        << centre << qRgb(0, 0, 255) << 9000 << 10500;
    // Points have no normals: unlit, 3 × 3 pixels each.
    QTest::newRow("points in their colours")
        << std::function<Scene::Data()>([] {
               Scene::Mesh points = meshOf(Scene::Primitive::points, rowOfPoints());
               coloured(points, {1, 1, 0, 1});
               return sceneOf({points}, {1, 1, 1, 1});
           })
        << OffscreenTarget::pixelOf(0.0f, 0.5f) << qRgb(255, 255, 0) << 5 * 9 << 5 * 16;
    QTest::newRow("points in the material's diffuse")
        << std::function<Scene::Data()>([] {
               return sceneOf({meshOf(Scene::Primitive::points, rowOfPoints())}, {0, 1, 0, 1});
           })
        << OffscreenTarget::pixelOf(-0.3f, 0.5f) << qRgb(0, 255, 0) << 5 * 9 << 5 * 16;
    // From x = -0.8 to 0.8: 160 pixels long, one wide, on a row's middle.
    QTest::newRow("lines, unlit in their colours")
        << std::function<Scene::Data()>([] {
               // Pixels are 0.01 high, so y -0.005 is the middle of the row from -0.01 to 0. On a
               // row's edge, rounding could put the line in either neighbour and the probe could
               // miss it.
               Scene::Mesh line =
                   meshOf(Scene::Primitive::lines, {-0.8f, -0.005f, 0, 0.8f, -0.005f, 0});
               coloured(line, {1, 0, 1, 1});
               return sceneOf({line}, {1, 1, 1, 1});
           })
        << OffscreenTarget::pixelOf(0.0f, -0.005f) << qRgb(255, 0, 255) << 150 << 200;
    QTest::newRow("triangles and lines in one mesh")
        << std::function<Scene::Data()>([] {
               Scene::Mesh mesh = square(0.5f);
               // The square has six indices, so the line's range starts at 6 with a count of 2.
               // Its two vertices follow the square's six and are numbered 6 and 7.
               const std::uint32_t first = static_cast<std::uint32_t>(mesh.indices.size());
               for (float x : {-0.9f, 0.9f})
                   mesh.positions.insert(mesh.positions.end(), {x, 0.795f, 0.0f});
               // The line's vertices need normals too, to keep one per vertex: eight of each.
               mesh.normals.insert(mesh.normals.end(), {0, 0, 1, 0, 0, 1});
               mesh.indices.insert(mesh.indices.end(), {6, 7});
               mesh.primitives.push_back({Scene::Primitive::lines, 1, first, 2});
               Scene::Data data = sceneOf({mesh}, {1, 1, 1, 1});
               // Material 1, named by the line's primitive; sceneOf() made only material 0, the
               // square's white. Red at the probe shows that each primitive takes its own
               // material. The line is 180 pixels long, from x -0.9 to 0.9.
               data.materials.push_back(plain({1, 0, 0, 1}));
               return data;
           })
        << OffscreenTarget::pixelOf(0.0f, 0.795f) << qRgb(255, 0, 0) << 170 << 200;
    QTest::newRow("a hidden node shows nothing")
        << std::function<Scene::Data()>([] {
               Scene::Data data = sceneOf({square(0.5f)}, {1, 1, 1, 1});
               Scene::Node node;
               node.meshes = {0};
               // The mesh is reachable only through this node, so the whole picture must stay
               // black: 200 × 200 pixels, with no slack in the count.
               node.hidden = true;
               data.nodes.push_back(node);
               return data;
           })
        << centre << qRgb(0, 0, 0) << 40000 << 40000;
    QTest::newRow("a node places its mesh, its parent's matrix first")
        << std::function<Scene::Data()>([] {
               Scene::Data data = sceneOf({square(0.25f)}, {1, 1, 1, 1});
               Scene::Node parent;
               // Elements 12 and 13 are the x and y translation of a column-major matrix, as in
               // OpenGL. Both moves together put the square's centre at (0.5, 0.5); losing either
               // would leave the probe black. 50 × 50 pixels make 2500.
               parent.transform[12] = 0.5f; // along x
               Scene::Node child;
               child.parent = 0;
               child.transform[13] = 0.5f; // along y
               child.meshes = {0};
               data.nodes = {parent, child};
               return data;
           })
        << OffscreenTarget::pixelOf(0.5f, 0.5f) << qRgb(255, 255, 255) << 2300 << 2700;
    // Lying in the file's x–z plane, facing y: edge on, it would not show;
    // wound the other way, its back would be lit from behind, black.
    QTest::newRow("y up turned to z")
        << std::function<Scene::Data()>([] {
               Scene::Mesh mesh = meshOf(Scene::Primitive::triangles,
                                         {-0.5f, 0, 0.5f, 0.5f, 0, 0.5f, 0.5f, 0, -0.5f,
                                          -0.5f, 0, 0.5f, 0.5f, 0, -0.5f, -0.5f, 0, -0.5f});
               facing(mesh, {0, 1, 0});
               Scene::Data data = sceneOf({mesh}, {1, 1, 1, 1});
               // Axis 1 is y. Turning y to z takes (x, y, z) to (x, -z, y): the first corner
               // (-0.5, 0, 0.5) lands on (-0.5, -0.5, 0) and the normal on +z, the same as
               // square(0.5f).
               data.up = {1, false};
               return data;
           })
        << centre << qRgb(255, 255, 255) << 9000 << 10500;
}

void TestSceneDrawing::drawnAsItsKindAsks()
{
    QFETCH(std::function<Scene::Data()>, scene);
    QFETCH(QPoint, probe);
    QFETCH(QRgb, colour);
    QFETCH(int, leastPixels);
    QFETCH(int, mostPixels);
    ModelScene model;
    QVERIFY(model.play(scene(), nullptr));
    OffscreenTarget target(qRgb(0, 0, 0));
    // Keeps this row's light settings from reaching the next row, as the context is shared.
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    lightFromTheViewer();
    model.drawFrame(0);
    glPopAttrib();
    const QImage picture = target.picture();
    // Saved before the checks, because a failed QVERIFY2 returns at once and its message names the
    // saved picture.
    const KeptPicture kept = keepImage(
        picture, QStringLiteral("scene-%1.png").arg(QString::fromLatin1(QTest::currentDataTag())));
    QVERIFY2(near(picture.pixel(probe), colour),
             qPrintable(QStringLiteral("%1 at the probe, %2").arg(QColor(picture.pixel(probe)).name(), kept.path())));
    // The probe shows the colour is in the right place, the count that the shape has the right
    // size; a picture filled with the colour would pass the probe alone.
    const int shown = countPixels(picture, [&](QRgb pixel) { return near(pixel, colour); });
    QVERIFY2(shown >= leastPixels && shown <= mostPixels,
             qPrintable(QStringLiteral("%1 pixels, %2").arg(shown).arg(kept.path())));
    // Drawing leaves the lighting as it found it.
    QVERIFY(!glIsEnabled(GL_COLOR_MATERIAL));
    model.deleteGlObjects();
}

// A point cloud has a box as any model has, for the fit into the ring.
void TestSceneDrawing::pointsAloneAreFramed()
{
    ModelScene model;
    QVERIFY(model.play(sceneOf({meshOf(Scene::Primitive::points, rowOfPoints())}, {1, 1, 1, 1}),
                       nullptr));
    const ModelBounds bounds = sceneBounds(model, 0);
    // Checked first, since the corners of an empty box would mean nothing.
    QVERIFY(!bounds.empty);
    QCOMPARE(bounds.min[0], -0.6f);
    // The last x is computed as -0.6 + 0.3 × 4 in floats and may miss 0.6 by a rounding step. The
    // first adds zero and is exact. In y the box is flat, which must not count as empty.
    QVERIFY(std::abs(bounds.max[0] - 0.6f) < 1e-6f);
    QCOMPARE(bounds.min[1], 0.5f);
    QCOMPARE(bounds.max[1], 0.5f);
}

QTEST_MAIN(TestSceneDrawing)
#include "tst_scenedrawing.moc"
