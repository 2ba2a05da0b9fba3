// Models in the formats other than 3DS, made elsewhere, opened as the viewer
// opens them (through the reader process) and drawn for real: as many
// meshes and faces as the Open Asset Import Library's own tool counts, their
// maps beside the file or inside it, both sides of an open surface, and
// animations that move.
#include "ciglwidget.h"
#include "datafiles.h"
#include "gltffixtures.h"
#include "largemodelformats.h"
#include "modelfixtures.h"
#include "glcontext.h"
#include "keptpictures.h"
#include "librarywords.h"
#include "modelbounds.h"
#include "modelclock.h"
#include "modelformats.h"
#include "modelscene.h"
#include "nodefixtures.h"
#include "offscreentarget.h"
#include "outsidetool.h"
#include "readerprocess.h"
#include "scenedescription.h"
#include "testfiles.h"
#include "testfolder.h"
#include "tgafiles.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>

#include <GL/gl.h>
#include <lib3ds/file.h>
#include <lib3ds/material.h>
#include <lib3ds/mesh.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <cstring>

#include <sys/stat.h>

Q_DECLARE_METATYPE(NodeFixtures::Transform)

namespace
{

QString modelPath(const QString& name)
{
    return QDir(sourceDir()).absoluteFilePath(QStringLiteral("tests/data/models/") + name);
}

std::string encoded(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

// A count `assimp info` prints, as "Meshes:   23".
int assimpCount(const QByteArray& output, const char* what)
{
    const QRegularExpression line(QStringLiteral("^%1:\\s+(\\d+)").arg(QLatin1String(what)),
                                  QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = line.match(QString::fromLocal8Bit(output));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// No face a model shows is this colour, lit or not.
constexpr QRgb background = qRgb(0, 0, 255);

void setUpLight()
{
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glEnable(GL_NORMALIZE);
    // The target's view looks along +z: the light comes from behind it.
    const GLfloat position[4] = {0.3f, 0.5f, 1.0f, 0.0f};
    glLightfv(GL_LIGHT0, GL_POSITION, position);
}

// The scene at frame, fitted into the target from the side (y towards the
// viewer after z up), as the view shows it upright; nearer moves it towards
// the viewer, who looks along +z, past the near side of the target's depth.
QImage drawnAt(ModelScene& scene, int frame, float nearer = 0.0f)
{
    OffscreenTarget target(background);
    setUpLight();
    const ModelBounds bounds = sceneBounds(scene, frame);
    if (bounds.empty)
        return target.picture();
    const auto centre = bounds.centre();
    float longest = 1e-6f;
    for (int axis = 0; axis < 3; ++axis)
        longest = std::max(longest, bounds.max[axis] - bounds.min[axis]);
    const float scale = 1.6f / longest;
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(0, 0, -nearer);
    glRotatef(90.0f, 1, 0, 0);
    glScalef(scale, scale, scale);
    glTranslatef(-centre[0], -centre[1], -centre[2]);
    scene.drawFrame(frame);
    return target.picture();
}

int coveredPixels(const QImage& image)
{
    int covered = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            covered += image.pixel(x, y) != background;
    return covered;
}

int differingPixels(const QImage& a, const QImage& b)
{
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            differing += a.pixel(x, y) != b.pixel(x, y);
    return differing;
}

std::size_t triangles(const ModelScene& scene)
{
    std::size_t count = 0;
    for (const Scene::Mesh& mesh : scene.data().meshes)
        count += mesh.faceCount();
    return count;
}

void addFiles()
{
    QTest::addColumn<QString>("file");
    for (const char* file :
         {"obj/spider.obj", "obj/box.obj", "stl/Spider_binary.stl", "stl/Spider_ascii.stl",
          "stl/sphereWithHole.stl", "ply/cube_binary.ply", "ply/Wuson.ply", "gltf/BoxTextured.glb",
          "gltf/BoxTextured/BoxTextured.gltf", "gltf/simple_skin.gltf", "dae/duck.dae",
          "dae/box_nested_animation.dae", "fbx/box.fbx", "fbx/spider.fbx",
          "fbx/animation_with_skeleton.fbx"})
        QTest::newRow(file) << QString::fromLatin1(file);
}

// The box of the model read from bytes written as name in folder, at frame.
ModelBounds boundsOf(TestFolder& folder, const QString& name, const QByteArray& bytes,
                     int frame, std::string& reason)
{
    if (!folder.write(name, bytes)) {
        reason = "cannot write " + name.toStdString();
        return {};
    }
    ModelScene scene;
    if (!loadModel(scene, encoded(folder.filePath(name)).c_str(), &reason))
        return {};
    return sceneBounds(scene, frame);
}

// Boxes alike to a thousandth of the larger one's size; "" when they are,
// else both.
QString boxMismatch(const ModelBounds& actual, const ModelBounds& expected)
{
    float size = 0;
    for (int i = 0; i < 3; ++i)
        size = std::max(size, expected.max[i] - expected.min[i]);
    bool alike = !actual.empty && !expected.empty;
    for (int i = 0; i < 3 && alike; ++i)
        alike = std::abs(actual.min[i] - expected.min[i]) <= size / 1000 &&
                std::abs(actual.max[i] - expected.max[i]) <= size / 1000;
    if (alike)
        return {};
    const auto text = [](const ModelBounds& b) {
        return b.empty ? QStringLiteral("empty")
                       : QStringLiteral("(%1, %2, %3) to (%4, %5, %6)")
                             .arg(b.min[0]).arg(b.min[1]).arg(b.min[2])
                             .arg(b.max[0]).arg(b.max[1]).arg(b.max[2]);
    };
    return "the box " + text(actual) + ", where " + text(expected) + " was expected";
}

// A GLB chunk: its length, its type, and its bytes padded to four with pad.
QByteArray glbChunk(const QByteArray& body, const char* type, char pad)
{
    QByteArray padded = body;
    while (padded.size() % 4)
        padded.append(pad);
    QByteArray chunk;
    const quint32 length = quint32(padded.size());
    chunk.append(reinterpret_cast<const char*>(&length), 4); // little-endian, as GLB is
    chunk.append(type, 4);
    return chunk + padded;
}

quint32 little32(const QByteArray& bytes, qsizetype at)
{
    quint32 value = 0;
    std::memcpy(&value, bytes.constData() + at, 4);
    return value;
}

// The GLB file glb with the picture it holds, its last buffer view, put
// in place by image's bytes; empty where glb is not laid out so.
QByteArray glbWithImage(const QByteArray& glb, const QByteArray& image, const QString& mimeType)
{
    if (glb.size() < 20 || !glb.startsWith("glTF"))
        return {};
    const qsizetype jsonLength = little32(glb, 12);
    QJsonObject json = QJsonDocument::fromJson(glb.mid(20, jsonLength)).object();
    const qsizetype binAt = 20 + jsonLength;
    const QByteArray bin = glb.mid(binAt + 8, little32(glb, binAt));
    QJsonArray images = json["images"].toArray();
    QJsonArray views = json["bufferViews"].toArray();
    if (images.size() != 1 || images[0].toObject()["bufferView"].toInt() != views.size() - 1)
        return {};
    QJsonObject view = views.last().toObject();
    const int offset = view["byteOffset"].toInt();
    view["byteLength"] = int(image.size());
    views[views.size() - 1] = view;
    QJsonObject picture = images[0].toObject();
    picture["mimeType"] = mimeType;
    images[0] = picture;
    QJsonArray buffers = json["buffers"].toArray();
    QJsonObject buffer = buffers[0].toObject();
    buffer["byteLength"] = int(offset + image.size());
    buffers[0] = buffer;
    json["images"] = images;
    json["bufferViews"] = views;
    json["buffers"] = buffers;
    const QByteArray body = glbChunk(QJsonDocument(json).toJson(QJsonDocument::Compact), "JSON", ' ') +
                            glbChunk(bin.left(offset) + image, "BIN\0", '\0');
    QByteArray file("glTF", 4);
    const quint32 header[2] = {2, quint32(12 + body.size())};
    file.append(reinterpret_cast<const char*>(header), 8);
    return file + body;
}

} // namespace

class TestOtherFormats : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void countsAsAssimpSees_data() { addFiles(); }
    void countsAsAssimpSees();
    void maps_data();
    void maps();
    void openSurfaceLitOnBothSides();
    void animationsMove_data();
    void animationsMove();
    void largeModelInEveryFormat_data();
    void largeModelInEveryFormat();
    void rigWithLinesPlaysItsTriangles_data();
    void rigWithLinesPlaysItsTriangles();
    void seedsAreWhatTheReaderWrites();
    void suffixesChooseTheReader_data();
    void suffixesChooseTheReader();
    void readByContent_data();
    void readByContent();
    void onlyRegularFilesRead_data();
    void onlyRegularFilesRead();
    void mapNamedWithAStar_data();
    void mapNamedWithAStar();
    void partsLandWhereTheirNodesPutThem_data();
    void partsLandWhereTheirNodesPutThem();
    void rotationKeysTurnTheShorterWay_data();
    void rotationKeysTurnTheShorterWay();
    void embeddedTgaDrawnTextured_data();
    void embeddedTgaDrawnTextured();

private:
    TestGLContext gl;
};

void TestOtherFormats::initTestCase()
{
    QVERIFY(gl.isValid());
    setReaderCommand({SARVELL_TEST_READER});
}

// The faces of the meshes of primitive kind (triangle, line, point) in
// `assimp info`'s list of meshes, as "3 (name): [84 / 0 / 28 | triangle]".
int listedFaces(const QByteArray& output, const QString& kind)
{
    const QRegularExpression line(QStringLiteral("\\[\\d+ / \\d+ / (\\d+) \\| %1\\]").arg(kind));
    int faces = 0;
    for (const QRegularExpressionMatch& match : line.globalMatch(QString::fromLocal8Bit(output)))
        faces += match.captured(1).toInt();
    return faces;
}

// Meshes and faces (points and lines too) as the reader describes them
// equal what assimp's tool counts when it takes the steps that change
// them as the reader does (faces made triangles, meshes parted by their
// primitives, bad data taken out, instances found, meshes merged); the
// triangles with two corners at one point, which the tool's search for
// them makes lines and points, are left out. The faces drawn are the
// description's triangles.
void TestOtherFormats::countsAsAssimpSees()
{
    QFETCH(QString, file);
    const QString path = modelPath(file);
    QStringList arguments{QStringLiteral("info"), path};
    for (const char* step : {"-vds", "-tri", "-sbpt", "-fid", "-rrm", "-guv", "-lbw", "-fi", "-om"})
        arguments << QString::fromLatin1(step);
    const ToolRun info = runOutsideTool(QStringLiteral("assimp"), arguments);
    QVERIFY2(info.succeeded(), qPrintable(info.report));
    const ToolRun degenerates =
        runOutsideTool(QStringLiteral("assimp"), arguments << QStringLiteral("-fd"));
    QVERIFY2(degenerates.succeeded(), qPrintable(degenerates.report));

    std::string reason;
    const auto bytes = runReader(readerCommand(), encoded(path), {}, reason);
    QVERIFY2(bytes, reason.c_str());
    const auto described = parseSceneDescription(*bytes, &reason);
    QVERIFY2(described, reason.c_str());
    std::size_t otherFaces = 0, triangleFaces = 0;
    for (const DescribedScene::Mesh& mesh : described->meshes)
        (mesh.corners == 3 ? triangleFaces : otherFaces) += mesh.faceCount();
    const QString triangle = QStringLiteral("triangle");
    QCOMPARE(int(described->meshes.size()), assimpCount(info.output, "Meshes"));
    QCOMPARE(int(triangleFaces), listedFaces(degenerates.output, triangle));
    QCOMPARE(int(otherFaces),
             assimpCount(info.output, "Faces") - listedFaces(info.output, triangle));

    ModelScene scene;
    QVERIFY2(loadModel(scene, encoded(path).c_str(), &reason), reason.c_str());
    QCOMPARE(triangles(scene), triangleFaces);
    const QImage picture = drawnAt(scene, 0);
    const KeptPicture kept =
        keepImage(picture, "other-" + QString(file).replace('/', '-') + ".png");
    QVERIFY2(coveredPixels(picture) > 200, qPrintable(kept.path()));
}

void TestOtherFormats::maps_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("OBJ maps beside the file") << QStringLiteral("obj/spider.obj");
    QTest::newRow("glTF map beside the file") << QStringLiteral("gltf/BoxTextured/BoxTextured.gltf");
    QTest::newRow("GLB map inside the file") << QStringLiteral("gltf/BoxTextured.glb");
    QTest::newRow("COLLADA TGA map") << QStringLiteral("dae/duck.dae");
}

// The model drawn with its maps differs from the same model without them.
void TestOtherFormats::maps()
{
    QFETCH(QString, file);
    const std::string path = encoded(modelPath(file));
    ModelScene mapped, plain;
    std::string reason;
    QVERIFY2(loadModel(mapped, path.c_str(), &reason), reason.c_str());
    // Read without an image reader or decoder: in its materials' colours.
    QVERIFY2(loadThroughReader(plain, path, readerCommand(), &reason), reason.c_str());
    const QImage withMaps = drawnAt(mapped, 0);
    const QImage without = drawnAt(plain, 0);
    const KeptPicture kept = keepImage(withMaps, "mapped-" + QString(file).replace('/', '-') + ".png");
    QVERIFY2(differingPixels(withMaps, without) > coveredPixels(without) / 4,
             qPrintable(kept.path()));
}

// Moved towards the viewer, the sphere's near side is cut away by the
// target's depth and its inside shows: lit, as its outside is, not dark.
void TestOtherFormats::openSurfaceLitOnBothSides()
{
    const std::string path = encoded(modelPath(QStringLiteral("stl/sphereWithHole.stl")));
    ModelScene scene;
    std::string reason;
    QVERIFY2(loadModel(scene, path.c_str(), &reason), reason.c_str());
    QVERIFY(!scene.data().materials.empty());
    QVERIFY(scene.data().materials.front().twoSided);
    const QImage inside = drawnAt(scene, 0, 0.6f);
    int lit = 0;
    for (int y = 0; y < inside.height(); ++y)
        for (int x = 0; x < inside.width(); ++x) {
            const QRgb pixel = inside.pixel(x, y);
            lit += pixel != background && qGray(pixel) > 40;
        }
    const KeptPicture kept = keepImage(inside, "sphere-with-hole-inside.png");
    QVERIFY2(lit > coveredPixels(inside) * 3 / 4, qPrintable(kept.path()));
}

void TestOtherFormats::animationsMove_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("COLLADA node animation") << QStringLiteral("dae/box_nested_animation.dae");
    QTest::newRow("glTF skin") << QStringLiteral("gltf/simple_skin.gltf");
}

void TestOtherFormats::animationsMove()
{
    QFETCH(QString, file);
    const std::string path = encoded(modelPath(file));
    ModelScene scene;
    std::string reason;
    QVERIFY2(loadModel(scene, path.c_str(), &reason), reason.c_str());
    QVERIFY2(scene.frameCount() > 2, qPrintable(QString::number(scene.frameCount())));
    // An animation may come back to where it began half way through: the
    // frames a quarter, a half and three quarters in are looked at.
    const QImage first = drawnAt(scene, 0);
    int moved = 0;
    QImage most;
    for (int quarter = 1; quarter < 4; ++quarter) {
        const QImage later = drawnAt(scene, scene.frameCount() * quarter / 4);
        const int differing = differingPixels(first, later);
        if (differing >= moved) {
            moved = differing;
            most = later;
        }
    }
    const KeptPicture kept = keepImage(most, "moved-" + QString(file).replace('/', '-') + ".png");
    QVERIFY2(moved > 100, qPrintable(kept.path()));
}

void TestOtherFormats::largeModelInEveryFormat_data()
{
    QTest::addColumn<QString>("suffix");
    for (const char* suffix : {"stl", "ply", "obj", "glb"})
        QTest::newRow(suffix) << QString::fromLatin1(suffix);
}

// The 1,025,312 faces of the benchmarks' model, written in each format,
// open and are all drawn.
void TestOtherFormats::largeModelInEveryFormat()
{
    QFETCH(QString, suffix);
    TestFolder folder;
    const std::string path = encoded(folder.filePath(QStringLiteral("large.") + suffix));
    Lib3dsFile* model = ModelFixtures::largeModel(ModelFixtures::largeMeshCount);
    const bool saved = saveMeshesAs(*model, path);
    lib3ds_file_free(model);
    QVERIFY(saved);
    ModelScene scene;
    std::string reason;
    QVERIFY2(loadModel(scene, path.c_str(), &reason), reason.c_str());
    const std::size_t faces =
        std::size_t(ModelFixtures::largeMeshCount) * ModelFixtures::largeMeshFaces;
    QCOMPARE(triangles(scene), faces);
    QVERIFY(coveredPixels(drawnAt(scene, 0)) > 1000);
    QCOMPARE(scene.facesInBuffers(), faces);
}

void TestOtherFormats::rigWithLinesPlaysItsTriangles_data()
{
    QTest::addColumn<int>("lineSegments");
    QTest::newRow("a few helper lines") << 4;
    QTest::newRow("1,000 line segments") << 1000;
}

// A skinned, animated rig whose mesh also has lines and points, as rigged
// files with helper lines have: its two triangles play, turned by the
// joint, and the lines and points are left out.
void TestOtherFormats::rigWithLinesPlaysItsTriangles()
{
    QFETCH(int, lineSegments);
    TestFolder folder;
    QVERIFY(folder.write(QStringLiteral("rig.gltf"), riggedSquareWithLines(lineSegments)));
    const std::string path = encoded(folder.filePath(QStringLiteral("rig.gltf")));
    ModelScene scene;
    std::string reason;
    QVERIFY2(loadModel(scene, path.c_str(), &reason), reason.c_str());
    QCOMPARE(triangles(scene), std::size_t(2));
    const std::vector<Scene::Mesh>& meshes = scene.data().meshes;
    QVERIFY(std::any_of(meshes.begin(), meshes.end(),
                        [](const Scene::Mesh& mesh) { return mesh.skin.has_value(); }));
    QVERIFY(scene.frameCount() > 2);
    const QImage first = drawnAt(scene, 0);
    const QImage last = drawnAt(scene, scene.frameCount() - 1);
    QVERIFY(coveredPixels(first) > 1000);
    QVERIFY(coveredPixels(last) > 1000);
}

// The fuzzer's seeds are the reader's descriptions of the test models as it
// writes them now: a change of the format brings new ones.
void TestOtherFormats::seedsAreWhatTheReaderWrites()
{
    const QDir seeds(QDir(sourceDir()).absoluteFilePath(QStringLiteral("tests/fuzz/descriptions")));
    const QDir models(modelPath(QString()));
    int compared = 0;
    for (const QString& name : seeds.entryList({QStringLiteral("*.scene")}, QDir::Files)) {
        // "duck-dae.scene" is dae/duck.dae.
        QString model = name.chopped(6);
        const int dash = model.lastIndexOf('-');
        const QString suffix = model.mid(dash + 1);
        model = model.left(dash) + '.' + suffix;
        QString path = models.filePath(suffix == "glb" ? "gltf/" + model : suffix + '/' + model);
        if (!QFile::exists(path))
            path = models.filePath("gltf/BoxTextured/" + model);
        QVERIFY2(QFile::exists(path), qPrintable(path));
        std::string reason;
        const auto bytes = runReader(readerCommand(), encoded(path), {}, reason);
        QVERIFY2(bytes, reason.c_str());
        QVERIFY2(QByteArray(reinterpret_cast<const char*>(bytes->data()), qsizetype(bytes->size())) ==
                     fileBytes(seeds.filePath(name)),
                 qPrintable(name + " differs from what the reader writes of " + path));
        ++compared;
    }
    QVERIFY(compared >= 10);
}

void TestOtherFormats::suffixesChooseTheReader_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("reader");
    QTest::newRow("3ds") << "knot.3ds" << false;
    QTest::newRow("3DS") << "KNOT.3DS" << false;
    QTest::newRow("no suffix") << "model" << false;
    QTest::newRow("folder with a dot") << "models.obj/knot" << false;
    QTest::newRow("obj") << "spider.obj" << true;
    QTest::newRow("OBJ") << "SPIDER.OBJ" << true;
    QTest::newRow("glb") << "box.glb" << true;
    QTest::newRow("zae") << "duck.zae" << true;
    QTest::newRow("fbx") << "a.b/spider.FBX" << true;
}

void TestOtherFormats::suffixesChooseTheReader()
{
    QFETCH(QString, name);
    QFETCH(bool, reader);
    QCOMPARE(readsThroughReader(name.toStdString()), reader);
}

void TestOtherFormats::readByContent_data()
{
    QTest::addColumn<QString>("source"); // what is copied, or a kind of file made here
    QTest::addColumn<QString>("name");   // under this name
    QTest::addColumn<QString>("reason"); // empty: it opens as source does under its own name
    const QString test1 = QDir(outsideModelsDir()).filePath("test1.3ds");
    const QString notRead =
        QStringLiteral("it is not a model file Sarvell reads (3DS, OBJ, STL, PLY, glTF, COLLADA, FBX)");
    QTest::newRow("3DS renamed .bin") << test1 << "test1.bin" << QString();
    QTest::newRow("3DS of no suffix") << test1 << "test1" << QString();
    QTest::newRow("OBJ renamed .bin") << modelPath("obj/box.obj") << "box.bin" << QString();
    QTest::newRow("OBJ of no suffix") << modelPath("obj/spider.obj") << "spider" << QString();
    QTest::newRow("ASCII STL renamed .model")
        << modelPath("stl/Spider_ascii.stl") << "spider.model" << QString();
    // A binary STL begins with 80 bytes of anything: nothing says what it is.
    QTest::newRow("binary STL renamed .model")
        << modelPath("stl/Spider_binary.stl") << "spider.model" << notRead;
    QTest::newRow("zipped COLLADA") << QStringLiteral(SARVELL_ZAE_MODEL) << "duck.zae" << QString();
    QTest::newRow("zipped COLLADA, upper case")
        << QStringLiteral(SARVELL_ZAE_MODEL) << "DUCK.ZAE" << QString();
    QTest::newRow("random bytes .bin") << "random" << "noise.bin" << notRead;
    QTest::newRow("random bytes of no suffix") << "random" << "noise" << notRead;
    QTest::newRow("an empty file of no suffix") << "empty" << "nothing" << notRead;
    QTest::newRow("a picture named .dat") << QDir(sourceDir()).filePath("data/Texture.png")
                                          << "Texture.dat" << notRead;
    // A suffix the formats know is taken at its word.
    QTest::newRow("a picture named .3ds") << QDir(sourceDir()).filePath("data/Texture.png")
                                          << "Texture.3ds"
                                          << "it does not begin with a 3DS main chunk";
    QTest::newRow("a pipe of no suffix") << "FIFO" << "pipe" << "it is not a regular file";
    QTest::newRow("missing, of no suffix")
        << "missing" << "gone" << "it cannot be opened (No such file or directory)";
}

// A file whose suffix the formats do not know, or that has none, is read by
// what it holds: a 3DS main chunk by lib3ds, anything else by the reader,
// which finds its format itself.
void TestOtherFormats::readByContent()
{
    QFETCH(QString, source);
    QFETCH(QString, name);
    QFETCH(QString, reason);
    TestFolder dir;
    QVERIFY(dir.isReady());
    const QString path = dir.filePath(name);
    if (source == "random") {
        std::mt19937 noise(37);
        QByteArray bytes(4096, 0);
        for (char& byte : bytes)
            byte = static_cast<char>(noise());
        bytes[0] = 1; // no 3DS main chunk's id
        QVERIFY(dir.write(name, bytes));
    } else if (source == "empty") {
        QVERIFY(dir.write(name, QByteArray()));
    } else if (source == "FIFO") {
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (source != "missing") {
        QVERIFY(dir.copy(source, name));
        // What an OBJ names beside it comes too.
        if (source.endsWith(QLatin1String("spider.obj")))
            for (const QString& beside : QDir(modelPath("obj")).entryList(QDir::Files))
                if (!beside.endsWith(QLatin1String(".obj")))
                    QVERIFY(dir.copy(modelPath("obj/" + beside), beside));
    }

    ModelScene scene;
    std::string why;
    QElapsedTimer took;
    took.start();
    const bool loaded = loadModel(scene, encoded(path).c_str(), &why);
    QVERIFY2(took.elapsed() < 10000, qPrintable(QString::number(took.elapsed())));
    if (!reason.isEmpty()) {
        QVERIFY(!loaded);
        // The library's own words, if any, are the details behind it.
        QCOMPARE(QString::fromStdString(sentenceOf(why)), reason);
        QVERIFY(!scene.sceneData());
        return;
    }
    QVERIFY2(loaded, why.c_str());
    ModelScene original;
    QVERIFY2(loadModel(original, encoded(source).c_str(), &why), why.c_str());
    const auto meshes = [](const ModelScene& model) { return model.data().meshes.size(); };
    QVERIFY(meshes(scene) > 0u);
    QCOMPARE(meshes(scene), meshes(original));
    QCOMPARE(sceneBounds(scene, 0).empty, false);
}

void TestOtherFormats::onlyRegularFilesRead_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    // A pipe nobody writes would hold the reader until its time ran out.
    QTest::newRow("FIFO") << "FIFO"
                          << "it is not a regular file";
    QTest::newRow("folder") << "folder"
                            << "it is not a regular file";
    QTest::newRow("link to an endless device") << "link to /dev/zero"
                                               << "it is not a regular file";
    QTest::newRow("link to itself") << "link to itself"
                                    << "it cannot be opened";
    QTest::newRow("missing") << "missing"
                             << "it cannot be opened";
}

void TestOtherFormats::onlyRegularFilesRead()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    TestFolder dir;
    const QString path = dir.filePath("model.obj");
    const QByteArray name = QFile::encodeName(path);
    if (kind == "FIFO")
        QCOMPARE(::mkfifo(name.constData(), 0600), 0);
    else if (kind == "folder")
        QVERIFY(QDir().mkdir(path));
    else if (kind == "link to /dev/zero")
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
    else if (kind == "link to itself")
        QVERIFY(QFile::link(path, path));

    ModelScene scene;
    std::string why;
    QElapsedTimer took;
    took.start();
    QVERIFY(!loadThroughReader(scene, name.toStdString(), readerCommand(), &why));
    QVERIFY2(QString::fromStdString(why).startsWith(reason), why.c_str());
    QVERIFY2(took.elapsed() < 5000, qPrintable(QString::number(took.elapsed())));
    QVERIFY(!scene.sceneData());
}

// Images held inside a file are named "*N" in the description; a model
// whose map is a file of a name beginning so is still a model with a map.
void TestOtherFormats::mapNamedWithAStar_data()
{
    QTest::addColumn<QString>("map");
    QTest::addColumn<bool>("fileThere");
    QTest::newRow("*0, no such file: the model in its colours") << "*0" << false;
    QTest::newRow("*0, a file of that name: mapped") << "*0" << true;
    QTest::newRow("*wood.png beside the model: mapped") << "*wood.png" << true;
}

void TestOtherFormats::mapNamedWithAStar()
{
    QFETCH(QString, map);
    QFETCH(bool, fileThere);
    TestFolder dir;
    QVERIFY(dir.write("m.mtl", "newmtl a\nKd 1 0 0\nmap_Kd " + map.toUtf8() + "\n"));
    QVERIFY(dir.write("s.obj", "mtllib m.mtl\nv 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0 0\nvt 1 0\n"
                               "vt 0 1\nusemtl a\nf 1/1 2/2 3/3\n"));
    if (fileThere) {
        QImage wood(4, 4, QImage::Format_RGB32);
        wood.fill(Qt::darkYellow);
        QVERIFY(wood.save(dir.filePath(map), "PNG"));
    }

    ModelScene scene;
    std::string reason;
    QVERIFY2(loadModel(scene, encoded(dir.filePath("s.obj")).c_str(), &reason), reason.c_str());
    const std::vector<std::string> missing =
        fileThere ? std::vector<std::string>{} : std::vector<std::string>{map.toStdString()};
    QCOMPARE(scene.mapProblems().notFound, missing);
    QVERIFY(scene.mapProblems().unreadable.empty());
}

void TestOtherFormats::partsLandWhereTheirNodesPutThem_data()
{
    using NodeFixtures::Transform;
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<Transform>("parent");
    QTest::addColumn<Transform>("child");
    const Transform moved{{3, -1, 0.5}, {{0, 0, 1}, 0}};
    const Transform turned{{0, 0, 0}, {{0, 0, 1}, 90}};
    const Transform tilted{{0, 0, 0}, {{1, 0, 0}, -60}};
    const Transform movedUp{{0, 2, 0}, {{0, 0, 1}, 0}};
    for (const char* suffix : {"gltf", "dae"}) {
        const QByteArray format = suffix == QByteArray("gltf") ? "glTF" : "COLLADA";
        QTest::addRow("%s: a parent's translation, a child's rotation", format.constData())
            << suffix << moved << turned;
        QTest::addRow("%s: a parent's rotation, a child's translation", format.constData())
            << suffix << tilted << movedUp;
    }
}

// A still model of a part under two nodes lands where the same part does
// whose points were stored where those nodes put them.
void TestOtherFormats::partsLandWhereTheirNodesPutThem()
{
    QFETCH(QString, suffix);
    QFETCH(NodeFixtures::Transform, parent);
    QFETCH(NodeFixtures::Transform, child);
    const bool gltf = suffix == "gltf";
    const QByteArray nested = gltf ? NodeFixtures::gltfNested(parent, child)
                                   : NodeFixtures::colladaNested(parent, child);
    const std::vector<NodeFixtures::Vec3> world = NodeFixtures::placed(parent, child);
    const QByteArray baked = gltf ? NodeFixtures::gltfBaked(world) : NodeFixtures::colladaBaked(world);
    TestFolder folder;
    std::string reason;
    const ModelBounds placed = boundsOf(folder, "nested." + suffix, nested, 0, reason);
    QVERIFY2(!placed.empty, reason.c_str());
    const ModelBounds expected = boundsOf(folder, "baked." + suffix, baked, 0, reason);
    QVERIFY2(!expected.empty, reason.c_str());
    const QString mismatch = boxMismatch(placed, expected);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
}

void TestOtherFormats::rotationKeysTurnTheShorterWay_data()
{
    QTest::addColumn<bool>("negated");
    QTest::newRow("keys q and q'") << false;
    QTest::newRow("keys q and -q'") << true;
}

// Two rotation keys, the second given as q' or as -q' (the same rotation):
// half way between them the part has turned half the shorter way, as a
// still model turned by that rotation stands.
void TestOtherFormats::rotationKeysTurnTheShorterWay()
{
    QFETCH(bool, negated);
    using namespace NodeFixtures;
    const Transform parent{{2, 0, -1}, {{0, 0, 1}, 0}};
    const Vec3 axis{0, 0, 1};
    const Quaternion from = Rotation{axis, 20}.quaternion();
    const Quaternion to = Rotation{axis, 100}.quaternion();
    Quaternion keyed = to;
    if (negated)
        for (double& c : keyed)
            c = -c;
    const Quaternion midway = slerp(from, to, 0.5);
    // The midway quaternion as the axis and angle a still node is given.
    const Transform halfTurned{{0, 0, 0}, {axis, 2 * std::acos(midway[3]) * 180 / std::numbers::pi}};
    TestFolder folder;
    std::string reason;
    ModelScene turning;
    QVERIFY(folder.write("turning.gltf", gltfTurning(parent, from, keyed, 1.0)));
    QVERIFY2(loadModel(turning, encoded(folder.filePath("turning.gltf")).c_str(), &reason),
             reason.c_str());
    const int half = int(ModelClock::framesPerSecond) / 2;
    QCOMPARE(turning.frameCount(), 2 * half + 1);
    const ModelBounds atHalf = sceneBounds(turning, half);
    const ModelBounds expected =
        boundsOf(folder, "halfturned.gltf", gltfNested(parent, halfTurned), 0, reason);
    QVERIFY2(!expected.empty, reason.c_str());
    const QString mismatch = boxMismatch(atHalf, expected);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
}

Q_DECLARE_METATYPE(TgaStorage)

void TestOtherFormats::embeddedTgaDrawnTextured_data()
{
    QTest::addColumn<TgaStorage>("storage");
    QTest::addColumn<bool>("footer");
    QTest::addColumn<QString>("mimeType");
    QTest::newRow("RLE, TGA 2.0") << TgaStorage::trueColourRle << true << "image/png";
    QTest::newRow("RLE, old-style") << TgaStorage::trueColourRle << false << "image/png";
    QTest::newRow("uncompressed, TGA 2.0") << TgaStorage::trueColour << true << "image/png";
    QTest::newRow("uncompressed, old-style") << TgaStorage::trueColour << false << "image/png";
    QTest::newRow("colour-mapped, old-style, named a TGA")
        << TgaStorage::colourMapped << false << "image/x-tga";
}

// A GLB whose map inside it is a TGA of its PNG's picture draws as the
// original does, pixel for pixel: the map comes with no name, and is read
// by its bytes alone.
void TestOtherFormats::embeddedTgaDrawnTextured()
{
    QFETCH(TgaStorage, storage);
    QFETCH(bool, footer);
    QFETCH(QString, mimeType);
    const QString original = modelPath("gltf/BoxTextured.glb");
    const QImage logo(modelPath("gltf/BoxTextured/CesiumLogoFlat.png"));
    QVERIFY(!logo.isNull());
    QImage map = logo.convertToFormat(QImage::Format_ARGB32);
    if (storage == TgaStorage::colourMapped) // of at most 256 colours
        map = logo.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither)
                  .convertToFormat(QImage::Format_ARGB32);
    TestFolder dir;
    const QByteArray glb = glbWithImage(fileBytes(original), tgaFile(map, storage, footer), mimeType);
    QVERIFY(!glb.isEmpty());
    QVERIFY(dir.write("box.glb", glb));
    QVERIFY(dir.write("reference.glb", glbWithImage(fileBytes(original), [&map] {
                          QByteArray png;
                          QBuffer buffer(&png);
                          buffer.open(QIODevice::WriteOnly);
                          map.save(&buffer, "PNG");
                          return png;
                      }(), "image/png")));

    ModelScene withTga, reference;
    std::string reason;
    QVERIFY2(loadModel(withTga, encoded(dir.filePath("box.glb")).c_str(), &reason), reason.c_str());
    QVERIFY(withTga.mapProblems().unreadable.empty());
    QVERIFY(withTga.mapProblems().notFound.empty());
    QVERIFY2(loadModel(reference, encoded(dir.filePath("reference.glb")).c_str(), &reason),
             reason.c_str());
    const QImage drawn = drawnAt(withTga, 0);
    const QImage expected = drawnAt(reference, 0);
    const KeptPicture kept = keepImage(drawn, "embedded-tga.png");
    QVERIFY(coveredPixels(drawn) > 1000);
    QCOMPARE(differingPixels(drawn, expected), 0);
}

QTEST_MAIN(TestOtherFormats)
#include "tst_otherformats.moc"
