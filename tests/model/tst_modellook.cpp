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
#include "materialtextures.h"
#include "modelfixtures.h"
#include "modelimagereader.h"
#include "modelscene.h"
#include "offscreentarget.h"
#include "pixelcompare.h"
#include "testfiles.h"

#include <QColor>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <GL/gl.h>
#include <lib3ds/file.h>
#include <lib3ds/material.h>
#include <lib3ds/mesh.h>
#include <lib3ds/node.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <functional>
#include <new>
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

float longestSide(const ModelBounds& bounds)
{
    return std::max({bounds.max[0] - bounds.min[0], bounds.max[1] - bounds.min[1],
                     bounds.max[2] - bounds.min[2]});
}

QImage solidPng(QRgb colour)
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

void setViewStateForModel();

// Saves scene (freeing it) into folder as name.3ds and loads it from there
// as the viewer does; the path, empty when it could not be saved or loaded.
// Saves made (freeing it) into folder as name; its path, empty when it
// could not be saved.
QString saveInto(Lib3dsFile* made, const QString& folder, const QString& name)
{
    const QString path = QDir(folder).filePath(name);
    const bool saved = made && ModelFixtures::save(made, QFile::encodeName(path).toStdString());
    if (made)
        lib3ds_file_free(made);
    return saved ? path : QString();
}

QString saveAndLoad(ModelScene& scene, Lib3dsFile* made, const QString& folder,
                    const QString& name = QStringLiteral("model.3ds"))
{
    const QString path = saveInto(made, folder, name);
    return !path.isEmpty() && loadModel(scene, QFile::encodeName(path).constData()) ? path
                                                                                     : QString();
}

// The viewer's own map reader, counting what it is asked and gives.
struct CountedReads {
    int reads = 0;
    int overBudget = 0;
    std::size_t decoded = 0;

    ModelImageReader reader()
    {
        return [this](const std::string& path, std::size_t maxBytes) {
            ModelImage read = readModelImage(path, maxBytes);
            ++reads;
            overBudget += read.status == ModelImage::Status::overBudget ? 1 : 0;
            decoded += read.rgba.size();
            return read;
        };
    }
};

// The picture of scene at frame 0 under OffscreenTarget's view, over clear.
QImage pictureOf(ModelScene& scene, QRgb clear = qRgb(0, 0, 0))
{
    OffscreenTarget target(clear);
    setViewStateForModel();
    scene.drawFrame(0);
    return target.picture();
}

// An uncompressed true-colour TGA of one colour, bottom row first, with the
// footer of TGA 2.0, without which Qt's plugin reads none; Qt does not
// write TGA.
QByteArray tgaOf(int side, QRgb colour)
{
    QByteArray bytes(18, '\0');
    bytes[2] = 2; // uncompressed true colour
    bytes[12] = char(side & 0xff);
    bytes[13] = char(side >> 8);
    bytes[14] = char(side & 0xff);
    bytes[15] = char(side >> 8);
    bytes[16] = 24;
    for (int i = 0; i < side * side; ++i)
        bytes.append(char(qBlue(colour))).append(char(qGreen(colour))).append(char(qRed(colour)));
    bytes.append(QByteArray(8, '\0')); // no extension area, no developer directory
    bytes.append("TRUEVISION-XFILE.", 17).append('\0');
    return bytes;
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

void setViewStateForModel()
{
    setViewState();
}

// How far a pixel may lie from the colour worked out for it: the blend's
// rounding, and the software renderer's.
constexpr int colourTolerance = 12;

// What stands beside a texture-mapped model under its map's name.
enum class MapFile { Image, SameCase, TopAndBottom, None, Broken, Folder, Bomb };

} // namespace

Q_DECLARE_METATYPE(MapFile)
Q_DECLARE_METATYPE(ModelFixtures::MapSlot)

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
    void highlights_data();
    void highlights();
    void normalsAgainstWindingLit_data();
    void normalsAgainstWindingLit();
    void seeThroughKeepsItsColour();
    void colourMaps_data();
    void colourMaps();
    void cubesInTheirDiffuseHues();
    void oneDecodePerImageFile();
    void texturesWithinBudget();
    void allocationFailureRefusesTheFile();
    void folderListedOnce();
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
    QVERIFY(scene.data().nodes.empty());
    // Fed back triangles are clipped to the view: look from far enough.
    const ModelBounds bounds = sceneBounds(scene, 0);
    QVERIFY(!bounds.empty);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    const float half = longestSide(bounds);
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
    scene.deleteGlObjects();
}

void TestModelLook::outsideFilesShowTheirOwnMaps_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("maps");
    // The files name their maps in upper case; the images here are spelled
    // otherwise.
    QTest::newRow("cube_with_diffuse_texture") << "cube_with_diffuse_texture.3DS" << 1;
    QTest::newRow("cube_with_specular_texture: a specular map only")
        << "cube_with_specular_texture.3DS" << 0;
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
    scene.deleteGlObjects();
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
// sides whatever its material says, it shows its white.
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
    QVERIFY2(oneSided > 200, qPrintable(QString::number(oneSided)));
}

void TestModelLook::highlights_data()
{
    QTest::addColumn<float>("shininess");
    QTest::addColumn<float>("strength");
    QTest::addColumn<bool>("highlight");
    // Most materials of the files that came out washed out: shininess 0 or
    // 0.05 at strength 0.
    QTest::newRow("strength 0, shininess 0") << 0.0f << 0.0f << false;
    QTest::newRow("strength 0, shininess 0.05") << 0.05f << 0.0f << false;
    QTest::newRow("strength 0, shininess 0.5") << 0.5f << 0.0f << false;
    QTest::newRow("strength 1, shininess 0.5") << 0.5f << 1.0f << true;
    QTest::newRow("strength 0.5, shininess 0.5") << 0.5f << 0.5f << true;
}

// A grey square with a white specular colour, faced by the light: at
// strength 0 no pixel is brighter than the square with no specular colour
// at all; otherwise the highlight brightens it, the more the stronger.
void TestModelLook::highlights()
{
    QFETCH(float, shininess);
    QFETCH(float, strength);
    QFETCH(bool, highlight);
    QTemporaryDir modelFolder;
    ModelScene scene;
    QVERIFY(!saveAndLoad(scene, ModelFixtures::highlight(shininess, strength), modelFolder.path())
                 .isEmpty());
    const QImage picture = pictureOf(scene);
    const KeptPicture kept =
        keepImage(picture, QStringLiteral("look-highlight-%1.png").arg(QTest::currentDataTag()));

    ModelScene plain;
    Lib3dsFile* made = ModelFixtures::highlight(shininess, strength);
    for (float& c : made->materials->specular)
        c = 0.0f;
    QVERIFY(!saveAndLoad(plain, made, modelFolder.path(), QStringLiteral("plain.3ds")).isEmpty());
    const QImage reference = pictureOf(plain);

    int brighter = 0;
    int most = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const int more = qGray(picture.pixel(x, y)) - qGray(reference.pixel(x, y));
            brighter += more > 2 ? 1 : 0;
            most = std::max(most, more);
        }
    const QRgb centre = picture.pixel(OffscreenTarget::pixelOf(0.0f, 0.0f));
    const QRgb plainCentre = reference.pixel(OffscreenTarget::pixelOf(0.0f, 0.0f));
    const QString numbers = QStringLiteral("%1 pixels brighter, by %2 at most; centre %3, without "
                                           "specular %4")
                                .arg(brighter)
                                .arg(most)
                                .arg(describeColour(centre), describeColour(plainCentre));
    if (highlight)
        QVERIFY2(qGray(centre) - qGray(plainCentre) > int(60 * strength), qPrintable(numbers));
    else
        QVERIFY2(brighter == 0, qPrintable(numbers));
}

void TestModelLook::normalsAgainstWindingLit_data()
{
    QTest::addColumn<float>("turn"); // degrees about y
    QTest::newRow("from the front") << 0.0f;
    QTest::newRow("from behind") << 180.0f;
}

// The square's corners' smoothed normals point behind it: lit from either
// side all the same, in its grey.
void TestModelLook::normalsAgainstWindingLit()
{
    QFETCH(float, turn);
    QTemporaryDir modelFolder;
    ModelScene scene;
    QVERIFY(!saveAndLoad(scene, ModelFixtures::normalsAgainstWinding(), modelFolder.path())
                 .isEmpty());
    OffscreenTarget target;
    setViewState();
    glPushMatrix();
    glRotatef(turn, 0.0f, 1.0f, 0.0f);
    scene.drawFrame(0);
    glPopMatrix();
    const QImage picture = target.picture();
    const KeptPicture kept =
        keepImage(picture, QStringLiteral("look-normals-%1.png").arg(QTest::currentDataTag()));
    // Grey 0.7 lit head on: 179.
    for (const auto& [x, y] : {std::pair{0.0f, 0.0f}, {-0.5f, -0.5f}, {0.5f, 0.5f}}) {
        const QRgb pixel = picture.pixel(OffscreenTarget::pixelOf(x, y));
        QVERIFY2(nearColour(pixel, qRgb(179, 179, 179), colourTolerance),
                 qPrintable(describeColour(pixel)));
    }
}

// Red at transparency 0.2 over cyan: 0.8 of the lit red, 0.2 of the cyan.
void TestModelLook::seeThroughKeepsItsColour()
{
    QTemporaryDir modelFolder;
    ModelScene scene;
    QVERIFY(!saveAndLoad(scene,
                         ModelFixtures::mappedTriangle({}, ModelFixtures::MapSlot::texture1,
                                                       {1.0f, 0.0f, 0.0f}, 0.2f),
                         modelFolder.path())
                 .isEmpty());
    const QImage picture = pictureOf(scene, qRgb(0, 255, 255));
    const KeptPicture kept = keepImage(picture, QStringLiteral("look-see-through-red.png"));
    const QRgb pixel = picture.pixel(OffscreenTarget::pixelOf(-0.4f, -0.4f));
    QVERIFY2(nearColour(pixel, qRgb(204, 51, 51), colourTolerance),
             qPrintable(describeColour(pixel)));
}

void TestModelLook::colourMaps_data()
{
    using Slot = ModelFixtures::MapSlot;
    QTest::addColumn<QString>("mapName"); // as the material names it
    QTest::addColumn<Slot>("slot");
    QTest::addColumn<QString>("file");   // beside the model; empty: none
    QTest::addColumn<QString>("format"); // the file's
    QTest::addColumn<bool>("textured");
    QTest::addColumn<QStringList>("notFound");

    QTest::newRow("DOS path") << "C:\\MAPS\\X.JPG" << Slot::texture1 << "x.jpg" << "JPG" << true
                              << QStringList();
    QTest::newRow("relative folder") << "maps/x.jpg" << Slot::texture1 << "x.jpg" << "JPG" << true
                                     << QStringList();
    QTest::newRow("network share") << "\\\\server\\x.jpg" << Slot::texture1 << "x.jpg" << "JPG"
                                   << true << QStringList();
    QTest::newRow("texture 2 alone") << "X.PNG" << Slot::texture2 << "x.png" << "PNG" << true
                                     << QStringList();
    QTest::newRow("TGA") << "X.TGA" << Slot::texture1 << "x.tga" << "TGA" << true << QStringList();
    QTest::newRow("TIFF") << "X.TIF" << Slot::texture1 << "x.tif" << "TIFF" << true
                          << QStringList();
    QTest::newRow("specular map alone: the material's colour")
        << "X.PNG" << Slot::specular << "x.png" << "PNG" << false << QStringList();
    QTest::newRow("missing: the material's colour, and told")
        << "C:\\MAPS\\IMAGE1.JPG" << Slot::texture1 << "" << "" << false
        << QStringList{"IMAGE1.JPG"};
}

// A blue map over a white material shows blue; a material that shows no
// map is drawn in its own orange, not white.
void TestModelLook::colourMaps()
{
    QFETCH(QString, mapName);
    QFETCH(ModelFixtures::MapSlot, slot);
    QFETCH(QString, file);
    QFETCH(QString, format);
    QFETCH(bool, textured);
    QFETCH(QStringList, notFound);
    QTemporaryDir modelFolder;
    const QRgb blue = qRgb(0, 0, 255);
    if (format == QLatin1String("TGA"))
        QVERIFY(writeFileBytes(modelFolder.filePath(file), tgaOf(8, blue)));
    else if (!file.isEmpty())
        QVERIFY(solidPng(blue).save(modelFolder.filePath(file), qPrintable(format), 100));
    const std::array<float, 3> diffuse =
        textured ? std::array{1.0f, 1.0f, 1.0f} : std::array{1.0f, 0.5f, 0.0f};
    ModelScene scene;
    QVERIFY(!saveAndLoad(scene, ModelFixtures::mappedTriangle(mapName.toStdString(), slot, diffuse),
                         modelFolder.path())
                 .isEmpty());
    const QImage picture = pictureOf(scene);
    const KeptPicture kept =
        keepImage(picture, QStringLiteral("look-colour-map-%1.png").arg(QTest::currentDataTag()));
    const QRgb pixel = picture.pixel(OffscreenTarget::pixelOf(-0.4f, -0.4f));
    QVERIFY2(nearColour(pixel, textured ? blue : qRgb(255, 128, 0), 40),
             qPrintable(describeColour(pixel)));
    QStringList told;
    for (const std::string& name : scene.mapProblems().notFound)
        told << QString::fromStdString(name);
    QCOMPARE(told, notFound);
    QVERIFY(scene.mapProblems().unreadable.empty() && scene.mapProblems().overBudget.empty());
    scene.deleteGlObjects();
}

// Each cube of cubes_with_alpha in the hue of its material's diffuse
// colour, the see-through one too; none takes its specular colour's.
void TestModelLook::cubesInTheirDiffuseHues()
{
    ModelScene scene;
    QVERIFY(loadModel(
        scene,
        QFile::encodeName(QDir(outsideModelsDir()).filePath("cubes_with_alpha.3DS")).constData()));
    const ModelBounds bounds = sceneBounds(scene, 0);
    QVERIFY(!bounds.empty);
    OffscreenTarget target(qRgb(0, 255, 255));
    setViewState();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    const float half = longestSide(bounds);
    const std::array<float, 3> c = bounds.centre();
    glOrtho(-half, half, -half, half, -4 * half, 4 * half);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glRotatef(-60.0f, 1.0f, 0.0f, 0.0f); // Z up, seen from above the front
    glRotatef(30.0f, 0.0f, 0.0f, 1.0f);
    glTranslatef(-c[0], -c[1], -c[2]);
    scene.drawFrame(0);
    const QImage picture = target.picture();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    const KeptPicture kept = keepImage(picture, QStringLiteral("look-cubes-with-alpha.png"));
    for (const Scene::Material& material : scene.data().materials) {
        const Scene::Material* m = &material;
        const QColor wanted = QColor::fromRgbF(m->diffuse[0], m->diffuse[1], m->diffuse[2]);
        const int shown = countPixels(picture, [&](QRgb pixel) {
            const QColor colour(pixel);
            const int apart = std::abs(colour.hslHue() - wanted.hslHue());
            return colour.hslSaturation() > 100 && colour.lightness() > 10 &&
                   std::min(apart, 360 - apart) < 12;
        });
        QVERIFY2(shown > 30, qPrintable(QStringLiteral("%1: %2 pixels of hue %3")
                                            .arg(QString::fromStdString(m->name))
                                            .arg(shown)
                                            .arg(wanted.hslHue())));
    }
    scene.deleteGlObjects();
}

namespace
{

// The names of the GL textures made between two fresh names.
int texturesMadeBy(const std::function<void()>& draw)
{
    GLuint before = 0;
    glGenTextures(1, &before);
    draw();
    GLuint after = 0;
    glGenTextures(1, &after);
    int made = 0;
    for (GLuint name = before + 1; name < after; ++name)
        made += glIsTexture(name) ? 1 : 0;
    glDeleteTextures(1, &before);
    glDeleteTextures(1, &after);
    return made;
}

} // namespace

// 40 materials naming one 4096 x 4096 image: read once, one texture.
void TestModelLook::oneDecodePerImageFile()
{
    QTemporaryDir modelFolder;
    QVERIFY(writeFileBytes(
        modelFolder.filePath(QString::fromStdString(ModelFixtures::mapNameOf(0, false))),
        blackPng(4096, 4096, 2)));
    CountedReads counted;
    ModelScene scene;
    scene.setImageReader(counted.reader());
    const QString path =
        saveInto(ModelFixtures::manyMapped(40, false), modelFolder.path(), "shared.3ds");
    QVERIFY(scene.load(QFile::encodeName(path).constData()));
    QCOMPARE(counted.reads, 1);
    QCOMPARE(counted.decoded, std::size_t(4096) * 4096 * 4);
    OffscreenTarget target;
    QCOMPARE(texturesMadeBy([&] { scene.drawFrame(0); }), 1);
    QCOMPARE(counted.reads, 1);
    QVERIFY(scene.mapProblems().empty());
    scene.deleteGlObjects();
}

// 200 materials, each naming an image of its own of 2048 x 2048 (16 MB
// decoded): 16 fit the 256 MB budget, the others are left plain, and told.
void TestModelLook::texturesWithinBudget()
{
    QTemporaryDir modelFolder;
    const QByteArray image = blackPng(2048, 2048, 2);
    for (int i = 0; i < 200; ++i)
        QVERIFY(writeFileBytes(
            modelFolder.filePath(QString::fromStdString(ModelFixtures::mapNameOf(i, true))),
            image));
    CountedReads counted;
    ModelScene scene;
    scene.setImageReader(counted.reader());
    const QString path =
        saveInto(ModelFixtures::manyMapped(200, true), modelFolder.path(), "many.3ds");
    QVERIFY(scene.load(QFile::encodeName(path).constData()));
    QCOMPARE(counted.decoded, MaterialTextures::budgetBytes);
    QCOMPARE(counted.overBudget, 184);
    QCOMPARE(scene.mapProblems().overBudget.size(), std::size_t(184));
    OffscreenTarget target;
    QCOMPARE(texturesMadeBy([&] { scene.drawFrame(0); }), 16);
    scene.deleteGlObjects();
}

// Memory running out while the maps are read refuses the model, with the
// reason, and holds no scene; the next model loads as ever.
void TestModelLook::allocationFailureRefusesTheFile()
{
    QTemporaryDir modelFolder;
    QVERIFY(solidPng(qRgb(0, 0, 255))
                .save(modelFolder.filePath(QString::fromLatin1(ModelFixtures::textureMapFile)),
                      "PNG"));
    const QString path =
        saveInto(ModelFixtures::fixture("texturemap"), modelFolder.path(), "texturemap.3ds");
    QVERIFY(!path.isEmpty());

    ModelScene scene;
    scene.setImageReader([](const std::string&, std::size_t) -> ModelImage {
        throw std::bad_alloc();
    });
    std::string reason;
    QVERIFY(!scene.load(QFile::encodeName(path).constData(), &reason));
    QCOMPARE(reason, std::string("there is not enough memory for its textures"));
    QCOMPARE(scene.sceneData(), nullptr);
    QCOMPARE(scene.frameCount(), 0);

    QVERIFY(loadModel(scene, QFile::encodeName(path).constData()));
    QVERIFY(scene.sceneData() != nullptr);
}

// 1,000 materials, each naming a map that is not there, beside 100,000
// files: the folder is listed once, and each name told once.
void TestModelLook::folderListedOnce()
{
    QTemporaryDir modelFolder;
    const QByteArray folder = QFile::encodeName(modelFolder.path());
    for (int i = 0; i < 100000; ++i) {
        const std::string name = folder.toStdString() + "/f" + std::to_string(i);
        const int fd = ::open(name.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
        QVERIFY(fd >= 0);
        ::close(fd);
    }
    int listings = 0;
    ModelScene scene;
    scene.setImageReader(readModelImage);
    scene.setFolderLister([&](const std::string& where) {
        ++listings;
        return MaterialTextures::listFolder(where);
    });
    const QString path =
        saveInto(ModelFixtures::manyMapped(1000, true), modelFolder.path(), "missing.3ds");
    QElapsedTimer clock;
    clock.start();
    QVERIFY(scene.load(QFile::encodeName(path).constData()));
    QCOMPARE(listings, 1);
    QCOMPARE(scene.mapProblems().notFound.size(), std::size_t(1000));
    qInfo("loaded in %lld ms", clock.elapsed());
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
    scene.deleteGlObjects();
}

void TestModelLook::boundsOfWhatIsDrawn()
{
    ModelScene scene;
    QVERIFY(loadFixture(scene, folder, "wheels"));
    const ModelBounds first = sceneBounds(scene, 0);
    QVERIFY(!first.empty);
    // The wheels' triangles reach from 0.05 below and left of their centres
    // to 0.1 above and right.
    const float x = ModelFixtures::wheelX;
    const float y = ModelFixtures::wheelY;
    QVERIFY(std::abs(first.min[0] - (-x - 0.05f)) < 1e-5f &&
            std::abs(first.max[0] - (x + 0.1f)) < 1e-5f);
    QVERIFY(std::abs(first.min[1] - (-y - 0.05f)) < 1e-5f &&
            std::abs(first.max[1] - (y + 0.1f)) < 1e-5f);
    const ModelBounds last = sceneBounds(scene, ModelFixtures::wheelFrames);
    QVERIFY(std::abs(last.centre()[0] - first.centre()[0] - ModelFixtures::bodyTravel) < 1e-5f);

    ModelScene none;
    QVERIFY(loadFixture(none, folder, "hiddenflag"));
    const ModelBounds shown = sceneBounds(none, 0);
    QVERIFY(shown.max[0] < 0.1f); // the flagged triangle at x 0.3 does not count
}

QTEST_MAIN(TestModelLook)
#include "tst_modellook.moc"
