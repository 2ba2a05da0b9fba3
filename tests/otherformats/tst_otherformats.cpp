// Models in the formats other than 3DS, made elsewhere, opened as the viewer
// opens them (through the reader process) and drawn for real: as many
// meshes and faces as the Open Asset Import Library's own tool counts, their
// maps beside the file or inside it, both sides of an open surface, and
// animations that move.
#include "ciglwidget.h"
#include "datafiles.h"
#include "glcontext.h"
#include "keptpictures.h"
#include "modelbounds.h"
#include "modelformats.h"
#include "modelscene.h"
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
#include <cstring>

#include <sys/stat.h>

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
    for (Lib3dsMesh* mesh = scene.scene->meshes; mesh; mesh = mesh->next)
        count += scene.arraysOf(mesh) ? scene.arraysOf(mesh)->faceCount() : mesh->faces;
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
    void seedsAreWhatTheReaderWrites();
    void suffixesChooseTheReader_data();
    void suffixesChooseTheReader();
    void onlyRegularFilesRead_data();
    void onlyRegularFilesRead();
    void mapNamedWithAStar_data();
    void mapNamedWithAStar();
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

// Meshes and faces (points and lines too) as the reader describes them
// equal what assimp's tool counts; the faces drawn are its triangles.
void TestOtherFormats::countsAsAssimpSees()
{
    QFETCH(QString, file);
    const QString path = modelPath(file);
    const ToolRun info = runOutsideTool(QStringLiteral("assimp"), {QStringLiteral("info"), path});
    QVERIFY2(info.succeeded(), qPrintable(info.report));

    std::string reason;
    const auto bytes = runReader(readerCommand(), encoded(path), {}, reason);
    QVERIFY2(bytes, reason.c_str());
    const auto described = parseSceneDescription(*bytes, &reason);
    QVERIFY2(described, reason.c_str());
    std::size_t faces = 0, triangleFaces = 0;
    for (const DescribedScene::Mesh& mesh : described->meshes) {
        faces += mesh.faceCount();
        if (mesh.corners == 3)
            triangleFaces += mesh.faceCount();
    }
    QCOMPARE(int(described->meshes.size()), assimpCount(info.output, "Meshes"));
    QCOMPARE(int(faces), assimpCount(info.output, "Faces"));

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
    QVERIFY(scene.scene->materials);
    QVERIFY(scene.scene->materials->two_sided);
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
    QTest::newRow("fbx") << "a.b/spider.FBX" << true;
}

void TestOtherFormats::suffixesChooseTheReader()
{
    QFETCH(QString, name);
    QFETCH(bool, reader);
    QCOMPARE(readsThroughReader(name.toStdString()), reader);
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
    QVERIFY(!scene.scene);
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
