// Models of the other formats that need more than triangles in a material,
// read by the reader and drawn for real: vertex colours, points, lines, a
// rig of all three, a file the library finds incomplete, an STL with an
// empty solid, cubes whose normals the reader makes, and skins blended.
#define GL_GLEXT_PROTOTYPES
#include "datafiles.h"
#include "glcontext.h"
#include "gltffixtures.h"
#include "keptpictures.h"
#include "modelbounds.h"
#include "modelscene.h"
#include "offscreentarget.h"
#include "pixelcompare.h"
#include "scenerenderer.h"
#include "testfiles.h"
#include "testfolder.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTest>

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <vector>

namespace
{

// What a model is drawn over.
const QRgb background = qRgb(64, 64, 64);

QString modelPath(const QString& relative)
{
    return QDir(sourceDir()).filePath(QStringLiteral("tests/data/models/") + relative);
}

// The model's box in the target's view, its thinnest side turned to the
// viewer, fitted into 80 % of the view; then turned by the degrees given
// about x and y.
void fitFacing(const ModelBounds& bounds, float aboutX = 0.0f, float aboutY = 0.0f)
{
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glRotatef(aboutX, 1.0f, 0.0f, 0.0f);
    glRotatef(aboutY, 0.0f, 1.0f, 0.0f);
    std::array<float, 3> extent{};
    for (int i = 0; i < 3; ++i)
        extent[i] = bounds.max[i] - bounds.min[i];
    const int thinnest = int(std::min_element(extent.begin(), extent.end()) - extent.begin());
    if (thinnest == 1)
        glRotatef(90.0f, 1.0f, 0.0f, 0.0f); // y to z
    else if (thinnest == 0)
        glRotatef(-90.0f, 0.0f, 1.0f, 0.0f); // x to z
    const float longest = std::max(1e-6f, *std::max_element(extent.begin(), extent.end()));
    const float scale = 1.6f / longest / (aboutX != 0.0f || aboutY != 0.0f ? 1.8f : 1.0f);
    glScalef(scale, scale, scale);
    const std::array<float, 3> centre = bounds.centre();
    glTranslatef(-centre[0], -centre[1], -centre[2]);
}

QImage drawnFacing(ModelScene& model, float aboutX = 0.0f, float aboutY = 0.0f)
{
    OffscreenTarget target(background);
    // The target's nearest depth is at z = -1; the viewer, as GL's eye,
    // looks from +z.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glScalef(1.0f, 1.0f, -1.0f);
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    lightFromTheViewer();
    fitFacing(sceneBounds(model, 0), aboutX, aboutY);
    model.drawFrame(0);
    glPopAttrib();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    return target.picture();
}

// How far apart two colours are, the largest channel's difference.
int apart(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b))});
}

// Colours that must show: each a vertex colour (white: none, the
// material's diffuse as it is), with the least pixels that must lie within
// 40 of the colour it comes out, lit full on, times the diffuse colour.
struct Wanted {
    Scene::Colour vertex;
    int leastPixels;
};

QRgb drawnColour(const Scene::Colour& vertex, const Scene::Colour& diffuse)
{
    const float alpha = vertex[3] * diffuse[3];
    const auto channel = [&](std::size_t i, int behind) {
        return int(std::lround(255.0f * vertex[i] * diffuse[i] * alpha + behind * (1.0f - alpha)));
    };
    return qRgb(channel(0, qRed(background)), channel(1, qGreen(background)),
                channel(2, qBlue(background)));
}

// The points of a skinned mesh's buffer as the last frame drew them.
std::vector<float> drawnPoints(const ModelScene& model, std::size_t mesh)
{
    std::vector<float> points;
    const MeshBuffers* buffers = model.buffersOf(mesh);
    if (!buffers || buffers->vertexBuffer == 0 || buffers->layout.stride != 0)
        return points;
    points.resize(3 * std::size_t(buffers->vertexCount));
    glBindBuffer(GL_ARRAY_BUFFER, buffers->vertexBuffer);
    glGetBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(points.size() * sizeof(float)),
                       points.data());
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    return points;
}

std::size_t skinnedMesh(const ModelScene& model)
{
    const std::vector<Scene::Mesh>& meshes = model.data().meshes;
    return std::size_t(std::find_if(meshes.begin(), meshes.end(),
                                    [](const Scene::Mesh& mesh) { return mesh.skin.has_value(); }) -
                       meshes.begin());
}

// Where the strip's point at rest stands when its second joint has turned
// by angle: the weighted blend of staying and turning about x = 1.
std::array<double, 3> stripPointTurned(const float* rest, double angle)
{
    const double w = twoJointWeight(rest[0]);
    const double x = rest[0] - 1.0, y = rest[1];
    const double turnedX = 1.0 + x * std::cos(angle) - y * std::sin(angle);
    const double turnedY = x * std::sin(angle) + y * std::cos(angle);
    return {(1 - w) * rest[0] + w * turnedX, (1 - w) * rest[1] + w * turnedY, rest[2]};
}

} // namespace

Q_DECLARE_METATYPE(std::vector<Wanted>)

class TestFormatsDrawn : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void drawnWithWhatTheyHold_data();
    void drawnWithWhatTheyHold();
    void cubesWithoutNormalsFlat_data();
    void cubesWithoutNormalsFlat();
    void skinBlendedAsTheRigSays_data();
    void skinBlendedAsTheRigSays();
    void skinsStayWithTheirJoints_data();
    void skinsStayWithTheirJoints();

private:
    TestGLContext gl;
};

void TestFormatsDrawn::initTestCase()
{
    QVERIFY(gl.isValid());
    setReaderCommand({SARVELL_TEST_READER});
}

void TestFormatsDrawn::drawnWithWhatTheyHold_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("made"); // the file's bytes, when made here
    QTest::addColumn<std::vector<Wanted>>("wanted");
    QTest::addColumn<int>("leastPixels"); // not background
    QTest::addColumn<int>("mostPixels");
    QTest::addColumn<bool>("incomplete");

    const Scene::Colour red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1}, white{1, 1, 1, 1};
    // A triangle of 160 × 160 pixels, half of it covered.
    QTest::newRow("OBJ, v x y z r g b") << modelPath("obj/colours.obj") << QByteArray()
                                        << std::vector<Wanted>{{red, 300}, {green, 300}, {blue, 300}}
                                        << 12000 << 13500 << false;
    QTest::newRow("glTF, COLOR_0") << QStringLiteral("coloured.gltf") << colouredTriangle()
                                   << std::vector<Wanted>{{red, 300}, {green, 300}, {blue, 300}}
                                   << 12000 << 13500 << false;
    // Half transparent: every colour half over what lies behind.
    QTest::newRow("PLY, colours with alpha")
        << modelPath("ply/colours.ply") << QByteArray()
        << std::vector<Wanted>{{{1, 0, 0, 0.502f}, 300}, {{0, 1, 0, 0.502f}, 300},
                               {{0, 0, 1, 0.502f}, 300}, {{1, 1, 0, 0.502f}, 300}}
        << 24000 << 27000 << false;
    // Four points, 3 × 3 pixels each (two of them one over the other, seen
    // along the box's side), unlit in the material's diffuse.
    QTest::newRow("OBJ of points alone") << modelPath("obj/points.obj") << QByteArray()
                                         << std::vector<Wanted>{{white, 4 * 6}} << 3 * 6
                                         << 4 * 16 << false;
    // Seen along x, its red point lies behind its green one.
    QTest::newRow("PLY point cloud, coloured")
        << modelPath("ply/cloud.ply") << QByteArray()
        << std::vector<Wanted>{{green, 6}, {blue, 6}, {white, 6}} << 3 * 6 << 4 * 16 << false;
    // Three segments of 160 pixels, one wide.
    QTest::newRow("OBJ polyline") << modelPath("obj/lines.obj") << QByteArray()
                                  << std::vector<Wanted>{{white, 400}} << 400
                                  << 520 << false;
    // The square's faces, with its lines and points over its edges and
    // corners: the square all the same, lit.
    QTest::newRow("glTF rig of triangles, lines and points")
        << QStringLiteral("rig.gltf") << riggedSquareWithLines(4)
        << std::vector<Wanted>{{white, 24000}} << 24000 << 27000 << false;
    QTest::newRow("STL, an empty solid before a full one")
        << modelPath("stl/emptysolid.stl") << QByteArray() << std::vector<Wanted>{{white, 12000}}
        << 12000 << 13500 << false;
    // The library makes a mesh of a file's nodes where it has no geometry,
    // and says the scene is incomplete. Its normals point into its faces:
    // lit from the front they are dark, and only their outline is sure.
    QTest::newRow("COLLADA of cameras alone, incomplete")
        << modelPath("dae/cameras.dae") << QByteArray() << std::vector<Wanted>{} << 1000
        << 40000 << true;
}

void TestFormatsDrawn::drawnWithWhatTheyHold()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, made);
    QFETCH(std::vector<Wanted>, wanted);
    QFETCH(int, leastPixels);
    QFETCH(int, mostPixels);
    QFETCH(bool, incomplete);
    TestFolder folder;
    if (!made.isEmpty()) {
        QVERIFY(folder.write(file, made));
        file = folder.filePath(file);
    }
    ModelScene model;
    std::string reason;
    QVERIFY2(loadModel(model, QFile::encodeName(file).constData(), &reason), reason.c_str());
    QCOMPARE(model.data().incompleteReason.empty(), !incomplete);
    QVERIFY(!sceneBounds(model, 0).empty);
    const QImage picture = drawnFacing(model);
    const KeptPicture kept = keepImage(
        picture, QStringLiteral("drawn-%1.png").arg(QString::fromLatin1(QTest::currentDataTag())));
    const int shown = countPixels(picture, [](QRgb pixel) { return pixel != background; });
    QVERIFY(!model.data().materials.empty());
    const Scene::Colour& diffuse = model.data().materials.front().diffuse;
    QVERIFY2(shown >= leastPixels && shown <= mostPixels,
             qPrintable(QStringLiteral("%1 pixels drawn, %2").arg(shown).arg(kept.path())));
    for (const Wanted& colour : wanted) {
        const QRgb drawn = drawnColour(colour.vertex, diffuse);
        const int near = countPixels(picture, [&](QRgb pixel) { return apart(pixel, drawn) <= 40; });
        QVERIFY2(near >= colour.leastPixels,
                 qPrintable(QStringLiteral("%1 pixels near %2, %3")
                                .arg(near)
                                .arg(QColor(drawn).name(), kept.path())));
    }
    model.deleteGlObjects();
}

void TestFormatsDrawn::cubesWithoutNormalsFlat_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("binary PLY, 8 vertices shared") << modelPath("ply/cube_binary.ply");
    QTest::newRow("OBJ of quads") << modelPath("obj/box.obj");
}

// Seen from a corner, three faces show, each in one shade: their normals,
// made by the reader, are not smoothed across the cube's edges.
void TestFormatsDrawn::cubesWithoutNormalsFlat()
{
    QFETCH(QString, file);
    ModelScene model;
    std::string reason;
    QVERIFY2(loadModel(model, QFile::encodeName(file).constData(), &reason), reason.c_str());
    const QImage picture = drawnFacing(model, 30.0f, 30.0f);
    const KeptPicture kept =
        keepImage(picture, QStringLiteral("flat-%1.png").arg(QFileInfo(file).completeBaseName()));
    std::map<QRgb, int> shades;
    int shown = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (const QRgb pixel = picture.pixel(x, y); pixel != background) {
                ++shades[pixel & 0xffffff];
                ++shown;
            }
    std::vector<int> counts;
    for (const auto& [shade, count] : shades)
        counts.push_back(count);
    std::sort(counts.rbegin(), counts.rend());
    QVERIFY2(counts.size() >= 3, qPrintable(QStringLiteral("%1 shades in %2 pixels, %3").arg(counts.size()).arg(shown).arg(kept.path())));
    // Three shades cover nearly all of it (the rest: pixels the edges
    // share), each of them a face's tenth at least.
    const int three = counts[0] + counts[1] + counts[2];
    QVERIFY2(three >= shown * 97 / 100,
             qPrintable(QStringLiteral("%1 of %2 pixels in three shades, %3 shades, %4")
                            .arg(three)
                            .arg(shown)
                            .arg(counts.size())
                            .arg(kept.path())));
    QVERIFY2(counts[2] > shown / 10, qPrintable(kept.path()));
}

void TestFormatsDrawn::skinBlendedAsTheRigSays_data()
{
    QTest::addColumn<int>("frame");
    QTest::addColumn<double>("degrees"); // the second joint's turn
    QTest::newRow("half a second: 45 degrees") << 15 << 45.0;
    QTest::newRow("a second: 90 degrees") << 30 << 90.0;
}

// The strip's points in the buffer drawn, each where its two joints'
// weights put it, worked out here from the file's rig.
void TestFormatsDrawn::skinBlendedAsTheRigSays()
{
    QFETCH(int, frame);
    QFETCH(double, degrees);
    TestFolder folder;
    QVERIFY(folder.write(QStringLiteral("strip.gltf"), twoJointStrip()));
    ModelScene model;
    std::string reason;
    QVERIFY2(loadModel(model, QFile::encodeName(folder.filePath("strip.gltf")).constData(), &reason),
             reason.c_str());
    const std::size_t mesh = skinnedMesh(model);
    QVERIFY(mesh < model.data().meshes.size());
    const std::vector<float>& rest = model.data().meshes[mesh].positions;
    QCOMPARE(rest.size(), std::size_t(3 * 6));
    OffscreenTarget target;
    model.drawFrame(frame);
    const std::vector<float> drawn = drawnPoints(model, mesh);
    QCOMPARE(drawn.size(), rest.size());
    const double angle = degrees * std::acos(-1.0) / 180.0;
    for (std::size_t v = 0; 3 * v < rest.size(); ++v) {
        const std::array<double, 3> wanted = stripPointTurned(&rest[3 * v], angle);
        for (std::size_t i = 0; i < 3; ++i)
            QVERIFY2(std::abs(drawn[3 * v + i] - wanted[i]) < 1e-4,
                     qPrintable(QStringLiteral("point %1 (%2, %3) axis %4: %5, not %6")
                                    .arg(v)
                                    .arg(rest[3 * v])
                                    .arg(rest[3 * v + 1])
                                    .arg(i)
                                    .arg(drawn[3 * v + i])
                                    .arg(wanted[i])));
    }
    model.deleteGlObjects();
}

void TestFormatsDrawn::skinsStayWithTheirJoints_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("glTF, a skinned strip") << modelPath("gltf/simple_skin.gltf");
    QTest::newRow("FBX, a mesh on a skeleton") << modelPath("fbx/animation_with_skeleton.fbx");
}

// At every frame each point of a skin lies within the box of where its
// joints, each alone, would put it, as a blend of them does: nothing torn
// away, no spike.
void TestFormatsDrawn::skinsStayWithTheirJoints()
{
    QFETCH(QString, file);
    ModelScene model;
    std::string reason;
    QVERIFY2(loadModel(model, QFile::encodeName(file).constData(), &reason), reason.c_str());
    QVERIFY(model.frameCount() > 2);
    OffscreenTarget target;
    int skinsChecked = 0;
    for (int frame = 0; frame < model.frameCount(); frame += std::max(1, model.frameCount() / 12)) {
        model.drawFrame(frame);
        const Scene::Pose& pose = model.lastPose();
        for (std::size_t m = 0; m < model.data().meshes.size(); ++m) {
            const Scene::Mesh& mesh = model.data().meshes[m];
            if (!mesh.skin)
                continue;
            const Scene::Skin& skin = *mesh.skin;
            const std::vector<float> drawn = drawnPoints(model, m);
            if (drawn.empty())
                continue; // a mesh no node shows
            QCOMPARE(drawn.size(), mesh.positions.size());
            ++skinsChecked;
            for (std::size_t v = 0; v < mesh.vertexCount(); ++v) {
                const Scene::Vector rest{mesh.positions[3 * v], mesh.positions[3 * v + 1],
                                         mesh.positions[3 * v + 2]};
                std::array<float, 3> low{1e30f, 1e30f, 1e30f}, high{-1e30f, -1e30f, -1e30f};
                bool held = false;
                for (std::size_t k = 0; k < 4; ++k) {
                    const std::size_t slot = 4 * v + k;
                    if (skin.vertexWeights[slot] <= 0.0f)
                        continue;
                    const std::size_t joint = skin.vertexJoints[slot];
                    const std::uint32_t node = skin.joints[joint];
                    const Scene::Vector alone = Scene::transformPoint(
                        Scene::multiply(pose.world[node], skin.inverseBind[joint]), rest);
                    for (std::size_t i = 0; i < 3; ++i) {
                        low[i] = std::min(low[i], alone[i]);
                        high[i] = std::max(high[i], alone[i]);
                    }
                    held = true;
                }
                if (!held)
                    continue;
                for (std::size_t i = 0; i < 3; ++i) {
                    const float slack = 1e-3f * std::max(1.0f, high[i] - low[i]) + 1e-4f;
                    QVERIFY2(drawn[3 * v + i] >= low[i] - slack && drawn[3 * v + i] <= high[i] + slack,
                             qPrintable(QStringLiteral("frame %1, mesh %2, point %3 axis %4: %5 "
                                                       "outside %6 to %7")
                                            .arg(frame)
                                            .arg(m)
                                            .arg(v)
                                            .arg(i)
                                            .arg(drawn[3 * v + i])
                                            .arg(low[i])
                                            .arg(high[i])));
                }
            }
        }
    }
    QVERIFY(skinsChecked > 0);
    model.deleteGlObjects();
}

QTEST_MAIN(TestFormatsDrawn)
#include "tst_formatsdrawn.moc"
