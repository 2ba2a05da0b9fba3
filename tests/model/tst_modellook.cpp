// How a model made elsewhere looks, drawn for real: static scenes, hidden
// nodes, parts placed by their pivots under their parents, texture maps
// found beside the file, see-through and two-sided materials, and the GL
// state the view had, given back after the model.
#include "blackpng.h"
#include "ciglwidget.h"
#include "feedbackcapture.h"
#include "glcontext.h"
#include "keptpictures.h"
#include "modelbounds.h"
#include "modelfixtures.h"
#include "modelscene.h"
#include "offscreentarget.h"
#include "pixelcompare.h"
#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <GL/gl.h>
#include <lib3ds/file.h>
#include <lib3ds/mesh.h>
#include <lib3ds/node.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace
{

// Saves fixture into folder as name and loads it from there as the viewer
// loads a model.
bool loadFixture(ModelScene& scene, const QTemporaryDir& folder, const std::string& fixture)
{
    Lib3dsFile* made = ModelFixtures::fixture(fixture);
    const QString path = folder.filePath(QString::fromStdString(fixture + ".3ds"));
    const bool saved = made && ModelFixtures::save(made, QFile::encodeName(path).toStdString());
    if (made)
        lib3ds_file_free(made);
    return saved && loadModel(scene, QFile::encodeName(path).constData());
}

std::vector<FedTriangle> drawn(ModelScene& scene, int frame)
{
    FeedbackCapture capture;
    capture.begin();
    scene.drawFrame(frame);
    std::vector<FedTriangle> triangles = capture.end();
    if (capture.overflowed)
        triangles.clear();
    return triangles;
}

// Where a fed-back corner lies in model units, under OffscreenTarget's view.
std::array<float, 2> modelPoint(const FedVertex& v)
{
    return {v.window[0] * 2 / OffscreenTarget::size - 1,
            v.window[1] * 2 / OffscreenTarget::size - 1};
}

std::array<float, 2> centroid(const FedTriangle& t)
{
    std::array<float, 2> sum{};
    for (const FedVertex& v : t) {
        const std::array<float, 2> p = modelPoint(v);
        sum[0] += p[0] / 3;
        sum[1] += p[1] / 3;
    }
    return sum;
}

QImage solidPng(QRgb colour)
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// What the view has set when the model draws, and must have again after.
struct ViewState {
    std::array<GLfloat, 4> material[2][3]{}; // front, back × ambient, diffuse, specular
    GLfloat shininess[2]{};
    GLint twoSided = 0;
    GLboolean blend = 0, texturing = 0, colourMaterial = 0, depthMask = 0;
    GLint blendSource = 0, blendDestination = 0, boundTexture = 0, matrixMode = 0;
    std::array<GLfloat, 16> textureMatrix{};
    std::array<GLfloat, 4> colour{};

    static ViewState read()
    {
        ViewState s;
        const GLenum faces[2] = {GL_FRONT, GL_BACK};
        const GLenum kinds[3] = {GL_AMBIENT, GL_DIFFUSE, GL_SPECULAR};
        for (int f = 0; f < 2; ++f) {
            for (int k = 0; k < 3; ++k)
                glGetMaterialfv(faces[f], kinds[k], s.material[f][k].data());
            glGetMaterialfv(faces[f], GL_SHININESS, &s.shininess[f]);
        }
        glGetIntegerv(GL_LIGHT_MODEL_TWO_SIDE, &s.twoSided);
        s.blend = glIsEnabled(GL_BLEND);
        s.texturing = glIsEnabled(GL_TEXTURE_2D);
        s.colourMaterial = glIsEnabled(GL_COLOR_MATERIAL);
        glGetBooleanv(GL_DEPTH_WRITEMASK, &s.depthMask);
        glGetIntegerv(GL_BLEND_SRC, &s.blendSource);
        glGetIntegerv(GL_BLEND_DST, &s.blendDestination);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &s.boundTexture);
        glGetIntegerv(GL_MATRIX_MODE, &s.matrixMode);
        glGetFloatv(GL_TEXTURE_MATRIX, s.textureMatrix.data());
        glGetFloatv(GL_CURRENT_COLOR, s.colour.data());
        return s;
    }

    bool operator==(const ViewState& o) const
    {
        for (int f = 0; f < 2; ++f)
            for (int k = 0; k < 3; ++k)
                if (material[f][k] != o.material[f][k])
                    return false;
        return shininess[0] == o.shininess[0] && shininess[1] == o.shininess[1] &&
               twoSided == o.twoSided && blend == o.blend && texturing == o.texturing &&
               colourMaterial == o.colourMaterial && depthMask == o.depthMask &&
               blendSource == o.blendSource && blendDestination == o.blendDestination &&
               boundTexture == o.boundTexture && matrixMode == o.matrixMode &&
               textureMatrix == o.textureMatrix && colour == o.colour;
    }
};

// The state the view leaves for the model: a ring texture bound and on,
// scaled 5 × 3, colour material on, its own specular and shininess.
GLuint setViewState()
{
    static GLuint ringTexture = 0;
    if (ringTexture == 0) {
        glGenTextures(1, &ringTexture);
        glBindTexture(GL_TEXTURE_2D, ringTexture);
        const GLubyte red[4] = {255, 0, 0, 255};
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, red);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    glBindTexture(GL_TEXTURE_2D, ringTexture);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    glScalef(5.0f, 3.0f, 1.0f);
    glMatrixMode(GL_MODELVIEW);
    const GLfloat specular[4] = {0.4f, 0.4f, 0.4f, 1.0f};
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, specular);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 1.0f);
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    glEnable(GL_COLOR_MATERIAL);
    glColor3f(1.0f, 0.4f, 0.4f);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_FALSE);
    return ringTexture;
}

// How far a pixel may lie from the colour worked out for it: the blend's
// rounding, and the software renderer's.
constexpr int colourTolerance = 12;

// What stands beside a texture-mapped model under its map's name.
enum class MapFile { Image, SameCase, TopAndBottom, None, Broken, Folder, Bomb };

} // namespace

Q_DECLARE_METATYPE(MapFile)

class TestModelLook : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void staticScenesDrawTheirMeshes_data();
    void staticScenesDrawTheirMeshes();
    void hiddenNodesAreNotDrawn();
    void partsInPlace_data();
    void partsInPlace();
    void textureMaps_data();
    void textureMaps();
    void outsideFilesShowTheirOwnMaps_data();
    void outsideFilesShowTheirOwnMaps();
    void seeThroughAfterOpaque();
    void twoSidedLitFromBehind();
    void viewStateGivenBack_data();
    void viewStateGivenBack();
    void boundsOfWhatIsDrawn();

private:
    TestGLContext context;
    QTemporaryDir folder;
};

void TestModelLook::initTestCase()
{
    QVERIFY(context.isValid());
    QVERIFY(folder.isValid());
}

void TestModelLook::init()
{
    setViewState();
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_COLOR_MATERIAL);
}

void TestModelLook::staticScenesDrawTheirMeshes_data()
{
    QTest::addColumn<QString>("file"); // a fixture's name, or a path
    QTest::addColumn<int>("faces");
    QTest::newRow("meshes, no keyframer") << "nokeyframer" << 1;
    QTest::newRow("fels.3ds") << QDir(outsideModelsDir()).filePath("fels.3ds") << 768;
}

void TestModelLook::staticScenesDrawTheirMeshes()
{
    QFETCH(QString, file);
    QFETCH(int, faces);
    ModelScene scene;
    if (file.contains('/'))
        QVERIFY(loadModel(scene, QFile::encodeName(file).constData()));
    else
        QVERIFY(loadFixture(scene, folder, file.toStdString()));
    QCOMPARE(scene.scene->nodes, nullptr);
    // Fed back triangles are clipped to the view: look from far enough.
    const ModelBounds bounds = sceneBounds(scene.scene, 0);
    QVERIFY(!bounds.empty);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    const float half = std::max({bounds.max[0] - bounds.min[0], bounds.max[1] - bounds.min[1],
                                 bounds.max[2] - bounds.min[2]}); // the longest side
    const std::array<float, 3> c = bounds.centre();
    glOrtho(c[0] - half, c[0] + half, c[1] - half, c[1] + half, -c[2] - 2 * half, -c[2] + 2 * half);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glViewport(0, 0, OffscreenTarget::size, OffscreenTarget::size);
    QCOMPARE(drawn(scene, 0).size(), std::size_t(faces));
    QCOMPARE(drawn(scene, 5).size(), std::size_t(faces));
}

void TestModelLook::hiddenNodesAreNotDrawn()
{
    ModelScene scene;
    QVERIFY(loadFixture(scene, folder, "hiddenflag"));
    OffscreenTarget target;
    const std::vector<FedTriangle> triangles = drawn(scene, 0);
    QCOMPARE(triangles.size(), std::size_t(1));
    QVERIFY(std::abs(modelPoint(triangles[0][0])[0]) < 1e-3f); // "Shown", at x 0
}

void TestModelLook::partsInPlace_data()
{
    QTest::addColumn<int>("frame");
    QTest::addColumn<float>("travel");
    QTest::newRow("first frame: as stored") << 0 << 0.0f;
    QTest::newRow("half way") << ModelFixtures::wheelFrames / 2 << ModelFixtures::bodyTravel / 2;
    QTest::newRow("last key") << ModelFixtures::wheelFrames << ModelFixtures::bodyTravel;
}

// Each wheel turns about its own centre (its pivot) and goes where the body
// goes: its centre stays at the body's corner.
void TestModelLook::partsInPlace()
{
    QFETCH(int, frame);
    QFETCH(float, travel);
    ModelScene scene;
    QVERIFY(loadFixture(scene, folder, "wheels"));
    OffscreenTarget target;
    const std::vector<FedTriangle> triangles = drawn(scene, frame);
    QCOMPARE(triangles.size(), std::size_t(5));

    // Children first, in name order: the wheels, then the body.
    const float x = ModelFixtures::wheelX;
    const float y = ModelFixtures::wheelY;
    const std::array<std::array<float, 2>, 5> expected{
        {{-x, -y}, {-x, y}, {x, -y}, {x, y}, {0.0f, 0.0f}}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const std::array<float, 2> c = centroid(triangles[i]);
        QVERIFY2(std::abs(c[0] - (expected[i][0] + travel)) < 2e-3f &&
                     std::abs(c[1] - expected[i][1]) < 2e-3f,
                 qPrintable(QStringLiteral("part %1 at (%2, %3)").arg(i).arg(c[0]).arg(c[1])));
    }
}

void TestModelLook::textureMaps_data()
{
    QTest::addColumn<MapFile>("mapFile");
    QTest::addColumn<bool>("textured");
    QTest::newRow("map named in another case") << MapFile::Image << true;
    QTest::newRow("map named as spelled") << MapFile::SameCase << true;
    QTest::newRow("map red above, blue below") << MapFile::TopAndBottom << true;
    QTest::newRow("map missing") << MapFile::None << false;
    QTest::newRow("map unreadable") << MapFile::Broken << false;
    QTest::newRow("map is a folder") << MapFile::Folder << false;
    QTest::newRow("map of 30000 x 30000") << MapFile::Bomb << false;
}

// The map's image, a blue one, shows through the white material; without
// it the face is white. The ring's red texture never shows on the model.
void TestModelLook::textureMaps()
{
    QFETCH(MapFile, mapFile);
    QFETCH(bool, textured);
    QTemporaryDir modelFolder;
    const QString lower =
        modelFolder.filePath(QString::fromLatin1(ModelFixtures::textureMapFile).toLower());
    const QString exact = modelFolder.filePath(QString::fromLatin1(ModelFixtures::textureMapFile));
    switch (mapFile) {
    case MapFile::Image:
        QVERIFY(solidPng(qRgb(0, 0, 255)).save(lower, "PNG"));
        break;
    case MapFile::SameCase:
        QVERIFY(solidPng(qRgb(0, 0, 255)).save(exact, "PNG"));
        break;
    case MapFile::TopAndBottom: {
        QImage halves = solidPng(qRgb(0, 0, 255));
        for (int y = 0; y < halves.height() / 2; ++y)
            for (int x = 0; x < halves.width(); ++x)
                halves.setPixel(x, y, qRgb(255, 0, 0));
        QVERIFY(halves.save(lower, "PNG"));
        break;
    }
    case MapFile::None:
        break;
    case MapFile::Broken:
        QVERIFY(writeFileBytes(lower, QByteArray("\x89PNG\r\n\x1a\n not really", 19)));
        break;
    case MapFile::Folder:
        QVERIFY(QDir(modelFolder.path()).mkdir(QFileInfo(lower).fileName()));
        break;
    case MapFile::Bomb:
        QVERIFY(writeFileBytes(lower, blackPng(30000, 30000, 2)));
        break;
    }

    ModelScene scene;
    QVERIFY(loadFixture(scene, modelFolder, "texturemap"));
    OffscreenTarget target;
    const GLuint ringTexture = setViewState();
    scene.drawFrame(0);
    const QImage picture = target.picture();
    const KeptPicture kept =
        keepImage(picture, QStringLiteral("look-map-%1.png").arg(QTest::currentDataTag()));
    const QRgb inside = picture.pixel(OffscreenTarget::pixelOf(-0.4f, -0.4f));
    const QRgb expected = textured ? qRgb(0, 0, 255) : qRgb(255, 255, 255);
    QVERIFY2(nearColour(inside, expected, 40), qPrintable(describeColour(inside)));
    if (mapFile == MapFile::TopAndBottom) {
        // Texture coordinates count up from the image's bottom row, as in
        // the tools 3DS files come from: v 0.75 lies in its upper half.
        const QRgb upper = picture.pixel(OffscreenTarget::pixelOf(-0.6f, 0.4f));
        QVERIFY2(nearColour(upper, qRgb(255, 0, 0), 40), qPrintable(describeColour(upper)));
    }

    // Drawn again, from the lists: the same.
    OffscreenTarget again;
    setViewState();
    scene.drawFrame(0);
    QCOMPARE(again.picture(), picture);
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    QCOMPARE(GLuint(bound), ringTexture);
    scene.deleteDisplayLists();
}

void TestModelLook::outsideFilesShowTheirOwnMaps_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("maps");
    // The files name their maps in upper case; the images here are spelled
    // otherwise.
    QTest::newRow("cube_with_diffuse_texture") << "cube_with_diffuse_texture.3DS" << 1;
    QTest::newRow("cube_with_specular_texture") << "cube_with_specular_texture.3DS" << 1;
    QTest::newRow("test1") << "test1.3ds" << 3;
    QTest::newRow("cubes_with_alpha: its map is not there") << "cubes_with_alpha.3DS" << 0;
}

void TestModelLook::outsideFilesShowTheirOwnMaps()
{
    QFETCH(QString, file);
    QFETCH(int, maps);
    ModelScene scene;
    QVERIFY(
        loadModel(scene, QFile::encodeName(QDir(outsideModelsDir()).filePath(file)).constData()));
    // Every texture the draw makes is a map of the file's.
    OffscreenTarget target;
    GLuint before = 0;
    glGenTextures(1, &before);
    scene.drawFrame(0);
    GLuint after = 0;
    glGenTextures(1, &after);
    int made = 0;
    for (GLuint name = before + 1; name < after; ++name)
        made += glIsTexture(name) ? 1 : 0;
    QCOMPARE(made, maps);
    scene.deleteDisplayLists();
    for (GLuint name = before + 1; name < after; ++name)
        QVERIFY(!glIsTexture(name));
    glDeleteTextures(1, &before);
    glDeleteTextures(1, &after);
}

// The glass is drawn after the wall behind it although its node comes first,
// mixed with what is behind, and leaves the depth of the wall.
void TestModelLook::seeThroughAfterOpaque()
{
    ModelScene scene;
    QVERIFY(loadFixture(scene, folder, "transparent"));
    const std::vector<FedTriangle> order = drawn(scene, 0);
    QCOMPARE(order.size(), std::size_t(2));
    QVERIFY(modelPoint(order[0][1])[0] > 0.7f); // the wall, 0.8 wide
    QCOMPARE(order[1][0].colour[3], 1.0f - ModelFixtures::glassTransparency);

    OffscreenTarget target;
    scene.drawFrame(0);
    const QImage picture = target.picture();
    const KeptPicture kept = keepImage(picture, QStringLiteral("look-transparent.png"));
    const QPoint both = OffscreenTarget::pixelOf(-0.4f, -0.4f);
    const QPoint wallOnly = OffscreenTarget::pixelOf(0.5f, -0.7f);
    QVERIFY2(nearColour(picture.pixel(wallOnly), qRgb(255, 0, 0), colourTolerance),
             qPrintable(describeColour(picture.pixel(wallOnly))));
    const float t = ModelFixtures::glassTransparency;
    const QRgb mixed = qRgb(qRound(255 * t), qRound(255 * (1 - t)), 0);
    QVERIFY2(nearColour(picture.pixel(both), mixed, colourTolerance),
             qPrintable(describeColour(picture.pixel(both))));
    QVERIFY2(std::abs(target.depth(both.x(), both.y()) - 0.75f) < 1e-3f,
             qPrintable(QString::number(target.depth(both.x(), both.y()))));
}

// Light and eye are in front; the triangle's front faces away. Lit on both
// sides it shows its white; lit on one side only, its back is dark.
void TestModelLook::twoSidedLitFromBehind()
{
    const auto brightness = [&](const char* fixture) {
        ModelScene scene;
        if (!loadFixture(scene, folder, fixture))
            return -1;
        OffscreenTarget target;
        scene.drawFrame(0);
        const QRgb pixel = target.picture().pixel(OffscreenTarget::pixelOf(-0.3f, -0.3f));
        return qGray(pixel);
    };
    const int twoSided = brightness("twosided");
    const int oneSided = brightness("onesided");
    QVERIFY2(twoSided > 200, qPrintable(QString::number(twoSided)));
    QVERIFY2(oneSided >= 0 && oneSided < 60, qPrintable(QString::number(oneSided)));
}

void TestModelLook::viewStateGivenBack_data()
{
    QTest::addColumn<QString>("fixture"); // empty: the shipped knot
    for (const char* name : {"texturemap", "transparent", "twosided", "shininess75", "nokeyframer"})
        QTest::newRow(name) << name;
    QTest::newRow("shipped knot") << QString();
}

void TestModelLook::viewStateGivenBack()
{
    QFETCH(QString, fixture);
    QTemporaryDir modelFolder;
    QVERIFY(
        solidPng(qRgb(0, 0, 255))
            .save(modelFolder.filePath(QString::fromLatin1(ModelFixtures::textureMapFile)), "PNG"));
    ModelScene scene;
    if (fixture.isEmpty())
        QVERIFY(loadModel(
            scene, QFile::encodeName(QDir(sourceDir()).filePath("data/knot3.3DS")).constData()));
    else
        QVERIFY(loadFixture(scene, modelFolder, fixture.toStdString()));
    OffscreenTarget target;
    setViewState();
    const ViewState before = ViewState::read();
    for (int frame : {0, 1, 0}) {
        scene.drawFrame(frame);
        QVERIFY(ViewState::read() == before);
    }
    QCOMPARE(glGetError(), GLenum(GL_NO_ERROR));
    scene.deleteDisplayLists();
}

void TestModelLook::boundsOfWhatIsDrawn()
{
    ModelScene scene;
    QVERIFY(loadFixture(scene, folder, "wheels"));
    const ModelBounds first = sceneBounds(scene.scene, 0);
    QVERIFY(!first.empty);
    // The wheels' triangles reach from 0.05 below and left of their centres
    // to 0.1 above and right.
    const float x = ModelFixtures::wheelX;
    const float y = ModelFixtures::wheelY;
    QVERIFY(std::abs(first.min[0] - (-x - 0.05f)) < 1e-5f &&
            std::abs(first.max[0] - (x + 0.1f)) < 1e-5f);
    QVERIFY(std::abs(first.min[1] - (-y - 0.05f)) < 1e-5f &&
            std::abs(first.max[1] - (y + 0.1f)) < 1e-5f);
    const ModelBounds last = sceneBounds(scene.scene, ModelFixtures::wheelFrames);
    QVERIFY(std::abs(last.centre()[0] - first.centre()[0] - ModelFixtures::bodyTravel) < 1e-5f);

    ModelScene none;
    QVERIFY(loadFixture(none, folder, "hiddenflag"));
    const ModelBounds shown = sceneBounds(none.scene, 0);
    QVERIFY(shown.max[0] < 0.1f); // the flagged triangle at x 0.3 does not count
}

QTEST_MAIN(TestModelLook)
#include "tst_modellook.moc"
