// The reader of other formats shut in its model's folder, seen from inside:
// a model naming a file outside its folder (by a path that climbs out, an
// absolute path, a link leading out) or a pipe shows nothing of it, a
// reader taken over cannot open files outside, write, make sockets, start
// programs or processes; the images held in a model are written once each
// and within the viewer's texture budget, and its memory stays bounded.
#include "keptpictures.h"
#include "nodisplayrun.h"
#include "readerprocess.h"
#include "scenedescription.h"
#include "testfiles.h"
#include "testfolder.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTest>

#include <fcntl.h>
#include <linux/landlock.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

namespace
{

QByteArray pngOf(const QColor& colour, int side)
{
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A PNG of random pixels, stored without compression: as many bytes as
// its pixels hold, each one of a kind.
QByteArray noisePngOf(int side, quint32 seed)
{
    QImage image(side, side, QImage::Format_RGB32);
    quint32 state = seed;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            state = state * 1664525u + 1013904223u;
            image.setPixel(x, y, state >> 8);
        }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG", 100);
    return bytes;
}

// A square facing +z with texture coordinates: positions, coordinates and
// indices, as buffer 0's bytes, described by bufferViews 0 to 2.
QByteArray squareBytes()
{
    const float positions[12] = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0};
    const float coordinates[8] = {0, 0, 1, 0, 1, 1, 0, 1};
    const quint16 indices[6] = {0, 1, 2, 0, 2, 3};
    QByteArray bytes(reinterpret_cast<const char*>(positions), sizeof positions);
    bytes += QByteArray(reinterpret_cast<const char*>(coordinates), sizeof coordinates);
    bytes += QByteArray(reinterpret_cast<const char*>(indices), sizeof indices);
    bytes += QByteArray(4, '\0'); // to a multiple of four
    return bytes;
}

QJsonObject bufferView(int buffer, qsizetype offset, qsizetype length)
{
    return QJsonObject{{"buffer", buffer}, {"byteOffset", offset}, {"byteLength", length}};
}

// A glTF of `materials` squares, material m coloured by texture m, texture
// m showing images[m % images.size()]; the square's bytes in buffer 0 at
// its start, then what the caller adds.
struct GltfScene {
    QJsonArray buffers;
    QJsonArray bufferViews;
    QJsonArray images;
    int materials = 1;

    GltfScene(const QJsonValue& squareUri, qsizetype bufferLength)
    {
        QJsonObject square{{"byteLength", bufferLength}};
        if (!squareUri.isNull())
            square["uri"] = squareUri;
        buffers.append(square);
        bufferViews = {bufferView(0, 0, 48), bufferView(0, 48, 32), bufferView(0, 80, 12)};
    }

    QJsonObject json() const
    {
        QJsonArray textures, materialList, primitives;
        for (int m = 0; m < materials; ++m) {
            textures.append(QJsonObject{{"source", m % int(images.size())}});
            materialList.append(
                QJsonObject{{"pbrMetallicRoughness",
                             QJsonObject{{"baseColorTexture", QJsonObject{{"index", m}}}}}});
            primitives.append(
                QJsonObject{{"attributes", QJsonObject{{"POSITION", 0}, {"TEXCOORD_0", 1}}},
                            {"indices", 2},
                            {"material", m}});
        }
        return QJsonObject{{"asset", QJsonObject{{"version", "2.0"}}},
                           {"buffers", buffers},
                           {"bufferViews", bufferViews},
                           {"accessors", QJsonArray{QJsonObject{{"bufferView", 0},
                                                                {"componentType", 5126},
                                                                {"count", 4},
                                                                {"type", "VEC3"},
                                                                {"min", QJsonArray{0, 0, 0}},
                                                                {"max", QJsonArray{1, 1, 0}}},
                                                    QJsonObject{{"bufferView", 1},
                                                                {"componentType", 5126},
                                                                {"count", 4},
                                                                {"type", "VEC2"}},
                                                    QJsonObject{{"bufferView", 2},
                                                                {"componentType", 5123},
                                                                {"count", 6},
                                                                {"type", "SCALAR"}}}},
                           {"images", images},
                           {"textures", textures},
                           {"materials", materialList},
                           {"meshes", QJsonArray{QJsonObject{{"primitives", primitives}}}},
                           {"nodes", QJsonArray{QJsonObject{{"mesh", 0}}}},
                           {"scenes", QJsonArray{QJsonObject{{"nodes", QJsonArray{0}}}}},
                           {"scene", 0}};
    }
};

QByteArray littleEndian(quint32 value)
{
    QByteArray bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = char(value >> (8 * i));
    return bytes;
}

QByteArray glbFrom(const QJsonObject& scene, const QByteArray& binary)
{
    QByteArray json = QJsonDocument(scene).toJson(QJsonDocument::Compact);
    json += QByteArray((4 - json.size() % 4) % 4, ' ');
    const QByteArray chunks = littleEndian(quint32(json.size())) + "JSON" + json +
                              littleEndian(quint32(binary.size())) + QByteArray("BIN\0", 4) +
                              binary;
    return "glTF" + littleEndian(2) + littleEndian(quint32(12 + chunks.size())) + chunks;
}

// A GLB of images each its own buffer view in the binary chunk, after the
// square; `materials` squares show them in turn, as GltfScene does.
QByteArray glbOf(const QList<QByteArray>& pngs, int images, int materials,
                 const QStringList& names = {})
{
    QByteArray binary = squareBytes();
    QList<qsizetype> offsets;
    for (const QByteArray& png : pngs) {
        offsets.append(binary.size());
        binary += png;
        binary += QByteArray((4 - binary.size() % 4) % 4, '\0');
    }
    GltfScene scene(QJsonValue::Null, binary.size());
    for (int p = 0; p < pngs.size(); ++p)
        scene.bufferViews.append(bufferView(0, offsets[p], pngs[p].size()));
    for (int i = 0; i < images; ++i) {
        QJsonObject image{{"bufferView", 3 + i % int(pngs.size())}, {"mimeType", "image/png"}};
        if (!names.value(i).isEmpty())
            image["name"] = names[i];
        scene.images.append(image);
    }
    scene.materials = materials;
    return glbFrom(scene.json(), binary);
}

// A GLB of one grid of side × side points, two triangles a square, with
// normals and texture coordinates, shown by `nodes` nodes side by side.
QByteArray gridGlbOf(int side, int nodes)
{
    std::vector<float> positions, normals, coordinates;
    std::vector<quint32> indices;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            positions.insert(positions.end(), {float(x), float(y), float((x * y) % 7) * 0.1f});
            normals.insert(normals.end(), {0.0f, 0.0f, 1.0f});
            coordinates.insert(coordinates.end(), {float(x) / float(side), float(y) / float(side)});
        }
    for (int y = 0; y + 1 < side; ++y)
        for (int x = 0; x + 1 < side; ++x) {
            const quint32 a = quint32(y * side + x), s = quint32(side);
            indices.insert(indices.end(), {a, a + 1, a + s, a + 1, a + s + 1, a + s});
        }
    QByteArray binary;
    QJsonArray views;
    const auto append = [&](const void* data, std::size_t bytes) {
        views.append(bufferView(0, binary.size(), qsizetype(bytes)));
        binary.append(static_cast<const char*>(data), qsizetype(bytes));
    };
    append(positions.data(), positions.size() * sizeof(float));
    append(normals.data(), normals.size() * sizeof(float));
    append(coordinates.data(), coordinates.size() * sizeof(float));
    append(indices.data(), indices.size() * sizeof(quint32));
    const int points = side * side;
    QJsonArray nodeList, sceneNodes;
    for (int n = 0; n < nodes; ++n) {
        nodeList.append(
            QJsonObject{{"mesh", 0}, {"translation", QJsonArray{n * (side + 10), 0, 0}}});
        sceneNodes.append(n);
    }
    const QJsonObject json{
        {"asset", QJsonObject{{"version", "2.0"}}},
        {"buffers", QJsonArray{QJsonObject{{"byteLength", binary.size()}}}},
        {"bufferViews", views},
        {"accessors",
         QJsonArray{
             QJsonObject{{"bufferView", 0},
                         {"componentType", 5126},
                         {"count", points},
                         {"type", "VEC3"},
                         {"min", QJsonArray{0, 0, 0}},
                         {"max", QJsonArray{side, side, 1}}},
             QJsonObject{
                 {"bufferView", 1}, {"componentType", 5126}, {"count", points}, {"type", "VEC3"}},
             QJsonObject{
                 {"bufferView", 2}, {"componentType", 5126}, {"count", points}, {"type", "VEC2"}},
             QJsonObject{{"bufferView", 3},
                         {"componentType", 5125},
                         {"count", qint64(indices.size())},
                         {"type", "SCALAR"}}}},
        {"meshes",
         QJsonArray{QJsonObject{
             {"primitives",
              QJsonArray{QJsonObject{
                  {"attributes", QJsonObject{{"POSITION", 0}, {"NORMAL", 1}, {"TEXCOORD_0", 2}}},
                  {"indices", 3}}}}}}},
        {"nodes", nodeList},
        {"scenes", QJsonArray{QJsonObject{{"nodes", sceneNodes}}}},
        {"scene", 0}};
    return glbFrom(json, binary);
}

// A glTF whose one image is the whole of buffer 1, named by uri; the
// square is in the file itself.
QByteArray gltfWithImageBuffer(const QString& uri, qsizetype imageBytes)
{
    const QByteArray square = squareBytes();
    GltfScene scene(
        QString::fromLatin1("data:application/octet-stream;base64," + square.toBase64()),
        square.size());
    scene.buffers.append(QJsonObject{{"uri", uri}, {"byteLength", imageBytes}});
    scene.bufferViews.append(bufferView(1, 0, imageBytes));
    scene.images.append(QJsonObject{{"bufferView", 3}, {"mimeType", "image/png"}});
    return QJsonDocument(scene.json()).toJson();
}

// Pixels of the picture that are plainly red, as the outside image is and
// nothing else the scene shows.
int redPixels(const QImage& picture)
{
    int red = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb pixel = picture.pixel(x, y);
            red += qRed(pixel) > 2 * qGreen(pixel) + 40 && qRed(pixel) > 2 * qBlue(pixel) + 40;
        }
    return red;
}

bool landlockInKernel()
{
    return ::syscall(SYS_landlock_create_ruleset, nullptr, 0, LANDLOCK_CREATE_RULESET_VERSION) > 0;
}

std::optional<DescribedScene> describedBy(const QString& model, std::string& reason)
{
    const auto bytes =
        runReader({SARVELL_READER}, QFile::encodeName(model).toStdString(), {}, reason);
    if (!bytes)
        return std::nullopt;
    return parseSceneDescription(*bytes, &reason);
}

// The most memory the program held at once, in bytes, and how it ended:
// its own peak or that of a process it started and waited for (the
// viewer's reader), whichever is higher.
struct PeakRun {
    int exitStatus = -1;
    qint64 peakBytes = 0;
};

// The viewer keeps the environment the test runs in (in the sanitizer
// build, the runtime it preloads); the reader, which is built without the
// sanitizers, runs without it, as the viewer starts it.
PeakRun peakOf(const QByteArrayList& command, const QString& folder, bool keepPreload)
{
    std::vector<QByteArray> words(command.begin(), command.end());
    std::vector<char*> argv;
    for (QByteArray& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    const QByteArray where = QFile::encodeName(folder);
    const pid_t child = ::fork();
    if (child == 0) {
        ::unsetenv("DISPLAY");
        ::unsetenv("WAYLAND_DISPLAY");
        if (!keepPreload)
            ::unsetenv("LD_PRELOAD");
        // The description or the picture's words are not the test's.
        const int nowhere = ::open("/dev/null", O_WRONLY);
        ::dup2(nowhere, STDOUT_FILENO);
        if (::chdir(where.constData()) == 0)
            ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    PeakRun run;
    int status = 0;
    rusage usage{};
    if (child > 0 && ::wait4(child, &status, 0, &usage) == child) {
        run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.peakBytes = qint64(usage.ru_maxrss) * 1024;
    }
    return run;
}

} // namespace

class TestReaderConfinement : public QObject
{
    Q_OBJECT

private slots:
    void outsideFilesNotShown_data();
    void outsideFilesNotShown();
    void refusedOnceShutIn_data();
    void refusedOnceShutIn();
    void embeddedImageWrittenOnce_data();
    void embeddedImageWrittenOnce();
    void embeddedImageNames_data();
    void embeddedImageNames();
    void imagesBeyondTheBudgetNotWritten();
    void libraryOutOfMemoryTold();
    void manyImagesOnOneViewStaySmall();
    void largeMeshShownManyTimesStaysBounded();
};

void TestReaderConfinement::outsideFilesNotShown_data()
{
    QTest::addColumn<QString>("model");     // the model's file name in its folder
    QTest::addColumn<QString>("outside");   // what it names: a path, or the text of an OBJ
    QTest::addColumn<QString>("placement"); // what the test puts where
    QTest::addColumn<bool>("shown");
    // The same image inside the folder shows: the picture can tell.
    QTest::newRow("glTF buffer in a folder inside: shown") << "scene.gltf"
                                                           << "secret/secret.png"
                                                           << "inside" << true;
    QTest::newRow("glTF buffer ../secret") << "scene.gltf"
                                           << "../secret/secret.png"
                                           << "outside" << false;
    QTest::newRow("glTF buffer sub/../../secret") << "scene.gltf"
                                                  << "sub/../../secret/secret.png"
                                                  << "outside" << false;
    QTest::newRow("glTF buffer by absolute path") << "scene.gltf"
                                                  << "ABSOLUTE"
                                                  << "outside" << false;
    QTest::newRow("glTF buffer a link inside to inside: shown") << "scene.gltf"
                                                                << "link.png"
                                                                << "link to inside" << true;
    QTest::newRow("glTF buffer a link leading out") << "scene.gltf"
                                                    << "link.png"
                                                    << "link to outside" << false;
    QTest::newRow("glTF buffer a FIFO") << "scene.gltf"
                                        << "fifo.png"
                                        << "FIFO" << false;
    QTest::newRow("OBJ material library inside: shown") << "square.obj"
                                                        << "secret/red.mtl"
                                                        << "inside" << true;
    QTest::newRow("OBJ material library ../secret") << "square.obj"
                                                    << "../secret/red.mtl"
                                                    << "outside" << false;
    QTest::newRow("OBJ material library a link leading out") << "square.obj"
                                                             << "link.mtl"
                                                             << "link to outside" << false;
}

// The model shows a red image, or a red material, only where the file
// holding it is in the model's folder: named from outside, it is not read,
// and the snapshot of the model shows no red (or the model is refused).
void TestReaderConfinement::outsideFilesNotShown()
{
    QFETCH(QString, model);
    QFETCH(QString, outside);
    QFETCH(QString, placement);
    QFETCH(bool, shown);
    TestFolder root;
    QVERIFY(root.isReady());
    QVERIFY(QDir(root.path()).mkpath("model/sub") && QDir(root.path()).mkpath("model/secret") &&
            QDir(root.path()).mkpath("secret"));
    const bool obj = model.endsWith(".obj");
    const QByteArray secret =
        obj ? QByteArray("newmtl red\nKd 1 0 0\nKa 1 0 0\n") : pngOf(Qt::red, 16);
    const QString secretName = obj ? "red.mtl" : "secret.png";
    QVERIFY(root.write("secret/" + secretName, secret));
    if (placement == "inside")
        QVERIFY(root.write("model/secret/" + secretName, secret));
    const QString modelFolder = root.filePath("model");
    const QString linkPath = modelFolder + '/' + outside;
    if (placement == "link to outside")
        QVERIFY(QFile::link(root.filePath("secret/" + secretName), linkPath));
    if (placement == "link to inside") {
        QVERIFY(root.write("model/secret/" + secretName, secret));
        QVERIFY(QFile::link("secret/" + secretName, linkPath));
    }
    if (placement == "FIFO")
        QCOMPARE(::mkfifo(QFile::encodeName(linkPath).constData(), 0600), 0);
    if (outside == "ABSOLUTE")
        outside = root.filePath("secret/" + secretName);
    const QByteArray text =
        obj ? "mtllib " + outside.toUtf8() +
                  "\nv 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nusemtl red\nf 1 2 3\nf 1 3 4\n"
            : gltfWithImageBuffer(outside, secret.size());
    QVERIFY(root.write("model/" + model, text));

    QElapsedTimer took;
    took.start();
    const NoDisplayRun run = runWithoutDisplay(
        SARVELL_BINARY,
        {"--snapshot", "shot.png", "--size", "160x160", "--frame-model", "--hide-ring", model},
        modelFolder);
    QVERIFY2(took.elapsed() < 15000, qPrintable(QString::number(took.elapsed())));
    QVERIFY2(run.exitCode == 0 || (!shown && run.exitCode == 1), qPrintable(run.err));
    if (run.exitCode == 1) {
        // Refused as a whole: the reader could not find what the model
        // needs, and said so.
        QVERIFY2(run.err.contains(model), qPrintable(run.err));
        return;
    }
    const QImage shot(QDir(modelFolder).filePath("shot.png"));
    QVERIFY(!shot.isNull());
    const KeptPicture kept = keepImage(
        shot,
        "confined-" +
            QString(QTest::currentDataTag()).replace(QRegularExpression("[^A-Za-z0-9]+"), "-") +
            ".png");
    const QString said = QString::number(redPixels(shot)) + " red pixels; see " + kept.path();
    QVERIFY2(shown ? redPixels(shot) > 1000 : redPixels(shot) == 0, qPrintable(said));
}

void TestReaderConfinement::refusedOnceShutIn_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("refusal");
    // Landlock's word; the other refusals are the system-call filter's.
    QTest::newRow("a file outside the folder") << "read-outside"
                                               << "Permission denied";
    QTest::newRow("a file for writing") << "write-inside"
                                        << "Operation not permitted";
    QTest::newRow("a socket") << "socket"
                              << "Operation not permitted";
    QTest::newRow("a program") << "exec"
                               << "Operation not permitted";
    QTest::newRow("a process") << "fork"
                               << "Operation not permitted";
}

// The reader, shut in, tries what a file that took it over would: each is
// refused by the kernel, and the reader says so (status 4) rather than
// having done it (status 5).
void TestReaderConfinement::refusedOnceShutIn()
{
    QFETCH(QString, how);
    QFETCH(QString, refusal);
    if (how == "read-outside" && !landlockInKernel())
        QSKIP("this kernel has no Landlock: files outside the folder are kept out by the reader's "
              "file access alone");
    TestFolder root;
    QVERIFY(root.isReady());
    QVERIFY(QDir(root.path()).mkpath("model"));
    QVERIFY(root.copy(QDir(sourceDir()).absoluteFilePath("tests/data/models/obj/box.obj"),
                      "model/box.obj"));
    // There to be read by anyone else.
    QVERIFY(root.write("outside.txt", "not for the model\n"));
    QVERIFY(QFile(root.filePath("outside.txt")).open(QIODevice::ReadOnly));

    // As the viewer starts it: with nothing in its environment, so also
    // without the sanitizers' runtime a sanitized test run preloads.
    QProcess reader;
    reader.setProcessEnvironment(QProcessEnvironment());
    reader.start(SARVELL_MISBEHAVING_READER, {"--misbehave", how, root.filePath("model/box.obj")});
    QVERIFY(reader.waitForFinished(10000));
    const QString said = QString::fromLocal8Bit(reader.readAllStandardError());
    QCOMPARE(reader.exitStatus(), QProcess::NormalExit);
    QVERIFY2(reader.exitCode() == 4, qPrintable(said));
    QVERIFY2(said.startsWith("refused: ") && said.contains(refusal), qPrintable(said));
    QVERIFY(!QFile::exists(root.filePath("model/written.txt")));
}

void TestReaderConfinement::embeddedImageWrittenOnce_data()
{
    QTest::addColumn<int>("distinct"); // images of their own bytes
    QTest::addColumn<int>("images");   // the file's images, on distinct buffer views in turn
    QTest::addColumn<int>("materials");
    QTest::newRow("one image, one material") << 1 << 1 << 1;
    QTest::newRow("1000 images on one buffer view") << 1 << 1000 << 1000;
    QTest::newRow("1000 images on two buffer views") << 2 << 1000 << 1000;
    // Images no material shows are not drawn: not written either.
    QTest::newRow("1000 images, one shown") << 1 << 1000 << 1;
}

// Each image's bytes are in the description once, the same bytes as the
// file holds, with every material that shows it naming it.
void TestReaderConfinement::embeddedImageWrittenOnce()
{
    QFETCH(int, distinct);
    QFETCH(int, images);
    QFETCH(int, materials);
    QList<QByteArray> pngs;
    for (int p = 0; p < distinct; ++p)
        pngs.append(pngOf(p == 0 ? Qt::red : Qt::green, 8 + p));
    TestFolder folder;
    QVERIFY(folder.write("many.glb", glbOf(pngs, images, materials)));
    std::string reason;
    const auto scene = describedBy(folder.filePath("many.glb"), reason);
    QVERIFY2(scene, reason.c_str());

    QCOMPARE(int(scene->images.size()), distinct);
    for (int p = 0; p < distinct; ++p) {
        const QByteArray written(reinterpret_cast<const char*>(scene->images[p].bytes.data()),
                                 qsizetype(scene->images[p].bytes.size()));
        QCOMPARE(QCryptographicHash::hash(written, QCryptographicHash::Sha256),
                 QCryptographicHash::hash(pngs[p], QCryptographicHash::Sha256));
    }
    // The library may fold materials that are alike into one.
    QVERIFY(!scene->materials.empty() && int(scene->materials.size()) <= materials + 1);
    QSet<QString> maps;
    for (const DescribedScene::Material& material : scene->materials)
        maps.insert(QString::fromStdString(material.map));
    maps.remove(QString());
    QCOMPARE(maps.size(), distinct);
    for (int p = 0; p < distinct; ++p)
        QVERIFY(maps.contains('*' + QString::number(p)));
}

void TestReaderConfinement::embeddedImageNames_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QStringList>("names"); // the file's, by image
    QTest::addColumn<QStringList>("written");
    QTest::newRow("GLB, named") << "named.glb" << QStringList{"GridGrey.png"}
                                << QStringList{"GridGrey.png"};
    QTest::newRow("GLB, unnamed") << "unnamed.glb" << QStringList{} << QStringList{""};
    QTest::newRow("GLB, the second of two alike named")
        << "second.glb" << QStringList{"", "Second.png"} << QStringList{"Second.png"};
    QTest::newRow("GLB, a name with escapes")
        << "escaped.glb" << QStringList{"a\"\\b.png"} << QStringList{"a\"\\b.png"};
    QTest::newRow("GLB, 1000 alike, the last named")
        << "last.glb" << (QStringList(999, QString()) << "Last.png") << QStringList{"Last.png"};
    QTest::newRow("glTF, its image in a buffer file beside")
        << "beside.gltf" << QStringList{"Beside.png"} << QStringList{"Beside.png"};
}

// The description names an image held in the file as the file names it,
// so that the viewer can say which, also where images of the same bytes
// are written as one.
void TestReaderConfinement::embeddedImageNames()
{
    QFETCH(QString, model);
    QFETCH(QStringList, names);
    QFETCH(QStringList, written);
    const QByteArray png = pngOf(Qt::red, 8);
    TestFolder folder;
    if (model.endsWith(".glb")) {
        QVERIFY(folder.write(model, glbOf({png}, std::max<int>(1, int(names.size())), 1, names)));
    } else {
        QVERIFY(folder.write("image.bin", png));
        QJsonObject json =
            QJsonDocument::fromJson(gltfWithImageBuffer("image.bin", png.size())).object();
        QJsonArray images = json["images"].toArray();
        QJsonObject image = images[0].toObject();
        image["name"] = names[0];
        images[0] = image;
        json["images"] = images;
        QVERIFY(folder.write(model, QJsonDocument(json).toJson()));
    }
    std::string reason;
    const auto scene = describedBy(folder.filePath(model), reason);
    QVERIFY2(scene, reason.c_str());
    QStringList got;
    for (const DescribedScene::Image& image : scene->images) {
        QVERIFY(!image.bytes.empty());
        got.append(QString::fromStdString(image.name));
    }
    QCOMPARE(got, written);
}

// Two images each as large as the viewer's whole budget once decoded (by
// their headers): the first is written, the second is named without bytes,
// which the viewer tells as a map it could not read.
void TestReaderConfinement::imagesBeyondTheBudgetNotWritten()
{
    QList<QByteArray> pngs;
    for (int p = 0; p < 2; ++p) {
        QByteArray png = pngOf(p == 0 ? Qt::red : Qt::green, 4);
        // IHDR's width and height, 8192 each: 256 MB of pixels.
        const char side[4] = {0, 0, 0x20, 0};
        png.replace(16, 4, side, 4);
        png.replace(20, 4, side, 4);
        pngs.append(png);
    }
    TestFolder folder;
    QVERIFY(folder.write("large.glb", glbOf(pngs, 2, 2)));
    std::string reason;
    const auto scene = describedBy(folder.filePath("large.glb"), reason);
    QVERIFY2(scene, reason.c_str());
    QCOMPARE(scene->images.size(), std::size_t(2));
    QCOMPARE(scene->images[0].bytes.size(), std::size_t(pngs[0].size()));
    QVERIFY(scene->images[1].bytes.empty());
}

// A PLY declaring 400 million vertices in a file of a few bytes: the
// library's allocation fails within the reader's memory, which the library
// catches; the reader tells it as its own.
void TestReaderConfinement::libraryOutOfMemoryTold()
{
    TestFolder folder;
    QVERIFY(folder.write("big.ply",
                         "ply\nformat binary_little_endian 1.0\nelement vertex 400000000\n"
                         "property float x\nproperty float y\nproperty float z\nend_header\n" +
                             QByteArray(1200, '\0')));
    ReaderLimits limits;
    limits.memoryBytes = std::uint64_t(1) << 30;
    std::string reason;
    const auto bytes =
        runReader({SARVELL_READER}, QFile::encodeName(folder.filePath("big.ply")).toStdString(),
                  limits, reason);
    QVERIFY(!bytes);
    QVERIFY2(QString::fromStdString(reason).startsWith("the reader ran out of memory"),
             reason.c_str());
}

// 1,000 images on one 750 KB buffer view: the reader and the viewer each
// peak under 400 MB, measured from outside as their resident memory.
void TestReaderConfinement::manyImagesOnOneViewStaySmall()
{
    const QByteArray png = noisePngOf(500, 7);
    QVERIFY2(png.size() > 700000, qPrintable(QString::number(png.size())));
    TestFolder folder;
    QVERIFY(folder.write("many.glb", glbOf({png}, 1000, 1000)));
    constexpr qint64 bound = qint64(400) << 20;

    const PeakRun reader = peakOf({SARVELL_READER, "many.glb"}, folder.path(), false);
    QCOMPARE(reader.exitStatus, 0);
    QVERIFY2(reader.peakBytes < bound, qPrintable(QString::number(reader.peakBytes >> 20) + " MB"));
    const PeakRun viewer =
        peakOf({SARVELL_BINARY, "--snapshot", "shot.png", "--frame-model", "many.glb"},
               folder.path(), true);
    QCOMPARE(viewer.exitStatus, 0);
#if !defined(__SANITIZE_ADDRESS__)
    // The sanitizers' shadow memory and quarantine are no part of the
    // viewer's own: its peak is measured in the plain build.
    QVERIFY2(viewer.peakBytes < bound, qPrintable(QString::number(viewer.peakBytes >> 20) + " MB"));
#endif
    QVERIFY(!QImage(folder.filePath("shot.png")).isNull());
}

// One mesh of 2 million faces, a million points with normals and texture
// coordinates, shown by 16 nodes (a 56 MB GLB): the reader peaks under 1 GB.
void TestReaderConfinement::largeMeshShownManyTimesStaysBounded()
{
    TestFolder folder;
    QVERIFY(folder.write("large.glb", gridGlbOf(1000, 16)));
    const PeakRun reader = peakOf({SARVELL_READER, "large.glb"}, folder.path(), false);
    QCOMPARE(reader.exitStatus, 0);
    QVERIFY2(reader.peakBytes < qint64(1) << 30,
             qPrintable(QString::number(reader.peakBytes >> 20) + " MB"));
}

QTEST_MAIN(TestReaderConfinement)
#include "tst_readerconfinement.moc"
