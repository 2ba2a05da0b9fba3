// A scene description read as it comes rather than whole: cut anywhere it
// is refused, streamed as in a buffer; arriving in pieces of any size it
// is the scene read whole; held to the bound it is read within; and the
// reader writes, a buffer at a time, the very bytes it would have kept.
#include "bytesource.h"
#include "descriptionwriter.h"
#include "readerprocess.h"
#include "scenedescriber.h"
#include "scenedescription.h"
#include "scenedescriptionformat.h"
#include "scenereading.h"

#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <assimp/Importer.hpp>
#include <assimp/scene.h>

#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <optional>

namespace
{

// The bytes of a buffer handed on at most piece at a time, as a pipe hands
// on what has arrived.
class PieceSource final : public ByteSource
{
public:
    PieceSource(std::span<const std::uint8_t> bytes, std::size_t piece)
        : bytes(bytes), piece(piece)
    {
    }

    std::size_t read(std::uint8_t* into, std::size_t most) override
    {
        const std::size_t count = std::min({most, piece, bytes.size() - at});
        std::copy_n(bytes.data() + at, count, into);
        at += count;
        return count;
    }

private:
    std::span<const std::uint8_t> bytes;
    std::size_t piece;
    std::size_t at = 0;
};

void writeIdentity(DescriptionWriter& out)
{
    for (int i = 0; i < 16; ++i)
        out.f32(i % 5 == 0 ? 1.0f : 0.0f);
}

void writeMaterial(DescriptionWriter& out, const std::string& name, const std::string& map,
                   float shade)
{
    out.text(name);
    for (int i = 0; i < 9; ++i)
        out.f32(shade * float(i) / 9.0f);
    out.f32(0.75f);
    out.f32(0.25f);
    out.f32(1.0f);
    out.u8(1);
    out.text(map);
    out.f32(2.0f);
    out.f32(3.0f);
}

// A ring of triangles over vertices vertices, every one textured and
// coloured, each value its own so that a byte out of place shows; skinned
// to the second node.
void writeMesh(DescriptionWriter& out, std::uint32_t vertices)
{
    out.text("ring");
    out.u32(1);
    out.u8(3);
    out.count(vertices);
    out.u8(1);
    out.count(vertices);
    for (std::uint32_t v = 0; v < vertices; ++v)
        for (int axis = 0; axis < 3; ++axis)
            out.f32(float(v) * 0.001f + float(axis));
    for (std::uint32_t v = 0; v < vertices; ++v) {
        out.f32(0.0f);
        out.f32(v % 2 ? 1.0f : -1.0f);
        out.f32(0.0f);
    }
    for (std::uint32_t v = 0; v < vertices; ++v) {
        out.f32(float(v % 7) / 7.0f);
        out.f32(float(v % 11) / 11.0f);
    }
    for (std::uint32_t v = 0; v < vertices; ++v)
        for (int channel = 0; channel < 4; ++channel)
            out.f32(float((v + channel) % 13) / 13.0f);
    out.count(vertices);
    for (std::uint32_t f = 0; f < vertices; ++f)
        for (std::uint32_t corner = 0; corner < 3; ++corner)
            out.u32((f + corner) % vertices);
    out.count(1);
    out.u32(1);
    writeIdentity(out);
    out.count(2);
    out.u32(0);
    out.f32(0.5f);
    out.u32(vertices - 1);
    out.f32(1.0f);
}

void writeAnimation(DescriptionWriter& out)
{
    out.text("turn");
    out.f32(2.0f);
    out.count(1);
    out.u32(1);
    out.u8(1);
    out.u8(1);
    out.u8(0);
    out.count(2);
    for (const float time : {0.0f, 2.0f}) {
        out.f32(time);
        for (int axis = 0; axis < 3; ++axis)
            out.f32(time * float(axis));
    }
    out.count(2);
    for (const float time : {0.0f, 1.5f}) {
        out.f32(time);
        out.f32(1.0f);
        for (int axis = 0; axis < 3; ++axis)
            out.f32(0.0f);
    }
    out.count(1);
    out.f32(0.5f);
    for (int axis = 0; axis < 3; ++axis)
        out.f32(2.0f);
}

// The magic, the version, z up (or down), and the file said incomplete
// when a reason is given.
void writeHeader(DescriptionWriter& out, bool downward = false, const char* incomplete = nullptr)
{
    for (const char c : SceneFormat::magic)
        out.u8(std::uint8_t(c));
    out.u32(SceneFormat::version);
    out.u8(2);
    out.u8(downward ? 1 : 0);
    out.u8(incomplete ? 1 : 0);
    if (incomplete)
        out.text(incomplete);
}

// A description of every part: an image held inside, two materials, the
// ring mesh over vertices vertices, two nodes and an animation; the file
// said to be incomplete, so that its reason is read too.
std::vector<std::uint8_t> description(std::uint32_t vertices)
{
    DescriptionWriter out;
    writeHeader(out, true, "the file names a camera it lacks");
    out.count(1);
    out.text("inside.png");
    std::vector<std::uint8_t> image(3000);
    for (std::size_t i = 0; i < image.size(); ++i)
        image[i] = std::uint8_t(i * 7);
    out.blob(image.data(), image.size());
    out.count(2);
    writeMaterial(out, "held", "*0", 0.5f);
    writeMaterial(out, "beside", "wood.png", 1.0f);
    out.count(1);
    writeMesh(out, vertices);
    out.count(2);
    out.text("root");
    out.i32(-1);
    writeIdentity(out);
    out.count(0);
    out.text("child");
    out.i32(0);
    writeIdentity(out);
    out.count(1);
    out.u32(0);
    out.count(1);
    writeAnimation(out);
    return std::move(out.bytes);
}

// Small: every field, some 900 bytes. Large: its arrays far past the
// parser's own buffer, 1.8 MB.
constexpr std::uint32_t smallVertices = 4;
constexpr std::uint32_t largeVertices = 30000;

std::optional<DescribedScene> streamed(std::span<const std::uint8_t> bytes, std::size_t piece,
                                       std::string* why = nullptr,
                                       std::size_t bound = SceneFormat::maxBytes)
{
    PieceSource source(bytes, piece);
    return parseSceneDescription(source, bound, why);
}

// Where a description is cut: everywhere in a small one, and a few places
// in a large one (inside the header, its image, its arrays of positions,
// normals, colours and indices, and just before the end).
std::vector<std::size_t> cuts(std::size_t size, bool everywhere)
{
    if (everywhere) {
        std::vector<std::size_t> all(size);
        for (std::size_t at = 0; at < size; ++at)
            all[at] = at;
        return all;
    }
    return {0, 9, 2000, size / 8, size / 4, size / 2, 2 * size / 3, 7 * size / 8, size - 5,
            size - 1};
}

// The files the reader reads, beside the test models.
QStringList testModels()
{
    const QDir folder(QDir(sourceDir()).absoluteFilePath("tests/data/models"));
    QStringList models;
    for (const QString& format : folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        for (const QString& name : QDir(folder.filePath(format))
                                       .entryList({"*.dae", "*.fbx", "*.gltf", "*.glb", "*.obj",
                                                   "*.ply", "*.stl"},
                                                  QDir::Files))
            models << format + "/" + name;
    return models;
}

QString modelPath(const QString& model)
{
    return QDir(sourceDir()).absoluteFilePath("tests/data/models/" + model);
}

std::string encoded(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

struct ReadModel {
    const aiScene* scene;
    std::string suffix;
    std::optional<std::string> incomplete;
};

// What a writer of bufferBytes wrote of model to a descriptor, read back
// from it.
std::vector<std::uint8_t> writtenThrough(std::size_t bufferBytes, const ReadModel& model)
{
    const int fd = ::memfd_create("description", MFD_CLOEXEC);
    if (fd < 0)
        return {};
    DescriptionWriter out(fd, bufferBytes);
    describeScene(out, *model.scene, model.suffix, model.incomplete, {});
    std::vector<std::uint8_t> bytes;
    if (out.finish()) {
        bytes.resize(std::size_t(::lseek(fd, 0, SEEK_END)));
        if (::pread(fd, bytes.data(), bytes.size(), 0) != ssize_t(bytes.size()))
            bytes.clear();
    }
    ::close(fd);
    return bytes;
}

} // namespace

class TestDescriptionStream : public QObject
{
    Q_OBJECT

private slots:
    void readWhole();
    void piecesGiveTheWholeScene_data();
    void piecesGiveTheWholeScene();
    void everyPieceSizeOfASmallOne();
    void cutAnywhereRefused_data();
    void cutAnywhereRefused();
    void heldToItsBound();
    void countsBeyondWhatCameCostNothing();
    void writtenAsKept_data();
    void writtenAsKept();
    void readerStreamsTheSameScene_data();
    void readerStreamsTheSameScene();
};

// What the other tests compare with: the description read whole is the
// scene it was written of.
void TestDescriptionStream::readWhole()
{
    std::string why;
    const auto scene = parseSceneDescription(description(largeVertices), &why);
    QVERIFY2(scene, why.c_str());
    QCOMPARE(scene->upAxis, std::uint8_t(2));
    QVERIFY(scene->upNegative);
    QCOMPARE(scene->incomplete, std::optional<std::string>("the file names a camera it lacks"));
    QCOMPARE(scene->images.size(), std::size_t(1));
    QCOMPARE(scene->images[0].bytes.size(), std::size_t(3000));
    QCOMPARE(scene->images[0].bytes[2999], std::uint8_t(2999 * 7));
    QCOMPARE(scene->materials.size(), std::size_t(2));
    QCOMPARE(scene->materials[1].map, std::string("wood.png"));
    QCOMPARE(scene->meshes.size(), std::size_t(1));
    const DescribedScene::Mesh& mesh = scene->meshes[0];
    QCOMPARE(mesh.vertexCount(), std::size_t(largeVertices));
    QCOMPARE(mesh.faceCount(), std::size_t(largeVertices));
    QCOMPARE(mesh.positions[3 * 29999 + 2], 29999 * 0.001f + 2.0f);
    QCOMPARE(mesh.normals[3 * 29999 + 1], 1.0f);
    QCOMPARE(mesh.texels[2 * 29999 + 1], float(29999 % 11) / 11.0f);
    QCOMPARE(mesh.colours[4 * 29999 + 3], float((29999 + 3) % 13) / 13.0f);
    QCOMPARE(mesh.indices.back(), std::uint32_t(1));
    QCOMPARE(mesh.bones[0].weights[1].vertex, largeVertices - 1);
    QCOMPARE(scene->nodes[1].meshes, std::vector<std::uint32_t>{0});
    QCOMPARE(scene->animations[0].channels[0].rotations[1].time, 1.5f);
    QCOMPARE(scene->animations[0].channels[0].scaleInterpolation,
             DescribedScene::Interpolation::step);
}

void TestDescriptionStream::piecesGiveTheWholeScene_data()
{
    QTest::addColumn<int>("piece");
    // About the parser's 64 KiB buffer, a reader's 1 MB writes and the
    // pipe's reads.
    for (const int piece : {1, 3, 4, 5, 4095, 65535, 65536, 65537, 1 << 20, 1 << 22})
        QTest::addRow("pieces of %d bytes", piece) << piece;
}

// A large description arriving in pieces is the scene read whole, and a
// byte past its end is refused as it is in a buffer.
void TestDescriptionStream::piecesGiveTheWholeScene()
{
    QFETCH(int, piece);
    std::vector<std::uint8_t> bytes = description(largeVertices);
    const auto whole = parseSceneDescription(bytes);
    QVERIFY(whole);
    std::string why;
    const auto scene = streamed(bytes, std::size_t(piece), &why);
    QVERIFY2(scene, why.c_str());
    QVERIFY(*scene == *whole);

    bytes.push_back(0);
    QVERIFY(!streamed(bytes, std::size_t(piece), &why));
    QCOMPARE(why, std::string("the description goes on past its end"));
}

// Every size of piece from a byte to more than the whole.
void TestDescriptionStream::everyPieceSizeOfASmallOne()
{
    const std::vector<std::uint8_t> bytes = description(smallVertices);
    const auto whole = parseSceneDescription(bytes);
    QVERIFY(whole);
    for (std::size_t piece = 1; piece <= bytes.size() + 1; ++piece) {
        std::string why;
        const auto scene = streamed(bytes, piece, &why);
        QVERIFY2(scene, qPrintable(QString::number(piece) + ": " + why.c_str()));
        QVERIFY2(*scene == *whole, qPrintable(QString::number(piece)));
    }
}

void TestDescriptionStream::cutAnywhereRefused_data()
{
    QTest::addColumn<bool>("large");
    QTest::addColumn<int>("piece"); // 0: read from a buffer
    QTest::newRow("small, every cut, from a buffer") << false << 0;
    QTest::newRow("small, every cut, streamed a byte at a time") << false << 1;
    QTest::newRow("small, every cut, streamed in large reads") << false << 65536;
    QTest::newRow("large, cuts in every part, from a buffer") << true << 0;
    QTest::newRow("large, cuts in every part, streamed 7 bytes at a time") << true << 7;
    QTest::newRow("large, cuts in every part, streamed in large reads") << true << (1 << 20);
}

// Cut anywhere, a description is refused, however it arrives: a stream
// knows nothing of the length to come, so its counts pass where a buffer's
// would not, and the cut is found where the bytes stop.
void TestDescriptionStream::cutAnywhereRefused()
{
    QFETCH(bool, large);
    QFETCH(int, piece);
    const std::vector<std::uint8_t> bytes = description(large ? largeVertices : smallVertices);
    QVERIFY(parseSceneDescription(bytes));
    for (const std::size_t cut : cuts(bytes.size(), !large)) {
        const std::span<const std::uint8_t> kept(bytes.data(), cut);
        std::string why;
        const auto scene = piece == 0 ? parseSceneDescription(kept, &why)
                                      : streamed(kept, std::size_t(piece), &why);
        QVERIFY2(!scene, qPrintable(QString::number(cut)));
        QVERIFY2(!why.empty(), qPrintable(QString::number(cut)));
        if (piece != 0 && cut >= 12)
            QCOMPARE(why, std::string("the description ends early"));
    }
}

// A stream is read within its bound: a count that would take more than is
// left of it is refused before anything is made of it, and a description
// that fills its bound exactly is read.
void TestDescriptionStream::heldToItsBound()
{
    const std::vector<std::uint8_t> bytes = description(largeVertices);
    std::string why;
    QVERIFY2(streamed(bytes, 65536, &why, bytes.size()), why.c_str());
    QVERIFY(!streamed(bytes, 65536, &why, bytes.size() - 1));
    QVERIFY2(QString::fromStdString(why).startsWith("the description has a bad count of"),
             why.c_str());
    // Past the format's own bound the stream is held to that.
    QVERIFY2(streamed(bytes, 65536, &why, SIZE_MAX), why.c_str());
}

// A few bytes that declare an image of a gigabyte, then end: refused as
// cut short, with no more memory taken than a chunk of what came.
void TestDescriptionStream::countsBeyondWhatCameCostNothing()
{
    DescriptionWriter out;
    writeHeader(out);
    out.count(1);
    out.text("huge.png");
    out.count(std::uint32_t(1) << 30);
    out.u8(7);
    const std::vector<std::uint8_t> bytes = std::move(out.bytes);
    rusage before{};
    ::getrusage(RUSAGE_SELF, &before);
    std::string why;
    QVERIFY(!streamed(bytes, 65536, &why, SceneFormat::maxBytes));
    QCOMPARE(QString::fromStdString(why), QStringLiteral("the description ends early"));
    rusage after{};
    ::getrusage(RUSAGE_SELF, &after);
#ifdef SARVELL_SANITIZED
    qInfo("memory not judged: the sanitizer's shadow of the reserved gigabyte is resident");
#else
    // ru_maxrss is in kilobytes: a gigabyte made and zeroed would show.
    QVERIFY2(after.ru_maxrss - before.ru_maxrss < 64 * 1024,
             qPrintable(QString::number(after.ru_maxrss - before.ru_maxrss)));
#endif
}

void TestDescriptionStream::writtenAsKept_data()
{
    QTest::addColumn<QString>("model");
    for (const QString& model : testModels())
        QTest::newRow(qPrintable(model)) << model;
}

// The reader's description written a buffer at a time, of any size, is the
// one it would have kept whole; and the reader's own output is that, for a
// file it reads with nothing before the library (a glTF's images and steps
// are looked at first).
void TestDescriptionStream::writtenAsKept()
{
    QFETCH(QString, model);
    const std::string path = encoded(modelPath(model));
    Assimp::Importer importer;
    ReadModel read{readScene(importer, path), QFileInfo(model).suffix().toLower().toStdString(),
                   std::nullopt};
    QVERIFY2(read.scene, importer.GetErrorString());
    if (read.scene->mFlags & AI_SCENE_FLAGS_INCOMPLETE)
        read.incomplete = importer.GetErrorString();
    const std::vector<std::uint8_t> kept =
        describeScene(*read.scene, read.suffix, read.incomplete, {});
    QVERIFY(kept.size() > 8);
    for (const std::size_t buffer : {std::size_t(1), std::size_t(100), std::size_t(4096),
                                     std::size_t(1) << 20})
        QVERIFY2(writtenThrough(buffer, read) == kept,
                 qPrintable(QString::number(buffer)));

    if (read.suffix == "gltf" || read.suffix == "glb")
        return;
    std::string why;
    const auto output = runReader({SARVELL_TEST_READER}, path, {}, why);
    QVERIFY2(output, why.c_str());
    QCOMPARE(output->size(), kept.size());
    QVERIFY(*output == kept);
}

void TestDescriptionStream::readerStreamsTheSameScene_data()
{
    writtenAsKept_data();
}

// Each test model read from the reader as it writes is the scene its
// output gives read whole.
void TestDescriptionStream::readerStreamsTheSameScene()
{
    QFETCH(QString, model);
    const std::string path = encoded(modelPath(model));
    std::string why;
    const auto output = runReader({SARVELL_TEST_READER}, path, {}, why);
    QVERIFY2(output, why.c_str());
    const auto whole = parseSceneDescription(*output, &why);
    QVERIFY2(whole, why.c_str());

    std::optional<DescribedScene> scene;
    const ReaderLimits limits;
    const bool read = runReader({SARVELL_TEST_READER}, path, limits, why,
                                [&scene, &limits](ByteSource& stream, std::string& refusal) {
                                    scene = parseSceneDescription(stream, limits.maxOutput,
                                                                  &refusal);
                                    return scene.has_value();
                                });
    QVERIFY2(read, why.c_str());
    QVERIFY(scene);
    QVERIFY(*scene == *whole);
}

QTEST_GUILESS_MAIN(TestDescriptionStream)
#include "tst_descriptionstream.moc"
