// The viewer's reading of a reader's scene description: a whole one is
// taken as written, and every kind of damage is refused with its reason.
#include "describedmodel.h"
#include "descriptionwriter.h"
#include "scenedescription.h"
#include "scenedescriptionformat.h"

#include "testfiles.h"

#include <QDir>
#include <QTest>

#include <lib3ds/file.h>
#include <lib3ds/material.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace
{

// What a description is built of, so a row can break one part of it.
struct Parts {
    // Left alone, these defaults make a description the parser accepts; a row changes one field,
    // and description() writes the damaged value with everything else in place.
    std::uint32_t version = SceneFormat::version;
    // Only the count as written: description() puts the data of a single material after it
    // whatever it says, so a larger number promises more than is there.
    std::uint32_t materials = 1;
    std::uint32_t meshMaterial = 0;
    std::uint32_t vertices = 3;
    float firstX = 0.0f;
    // The triangle's third corner. With three vertices the valid indices are 0 to 2.
    std::uint32_t lastIndex = 2;
    std::int32_t secondParent = 0;
    std::uint32_t nodeMesh = 0;
    std::uint32_t channelNode = 1;
    std::string map = "";
    std::uint32_t nodeMeshRepeats = 1; // how often the child node shows the mesh
    bool animated = true;
};

// One material, a triangle with texture coordinates, a root and a child
// node showing it, and an animation of the child.
std::vector<std::uint8_t> description(const Parts& p)
{
    DescriptionWriter out;
    // The magic goes out byte by byte, ahead of the version, so damage to a later part is not
    // mistaken for a file of another kind.
    for (char c : SceneFormat::magic)
        out.u8(static_cast<std::uint8_t>(c));
    out.u32(p.version);
    out.u8(1);
    out.u8(0);
    out.count(0); // images
    // Written raw from the parts rather than fixed at one, so that a row can claim a count the
    // bytes do not back.
    out.u32(p.materials);
    for (int i = 0; i < 3; ++i)
        out.f32(0.5f);
    for (int i = 0; i < 3; ++i)
        out.f32(0.0f);
    out.f32(0.25f);
    out.f32(1.0f);
    out.u8(0);
    out.text(p.map);
    out.count(1); // meshes
    out.u32(p.meshMaterial);
    out.u8(3);
    out.u32(p.vertices);
    out.u8(1);
    // The corners are (firstX, 0, 0), (1, 0, 0) and (0, 1, 0), so firstX puts a NaN or an infinity
    // into the very first coordinate.
    const float positions[9] = {p.firstX, 0, 0, 1, 0, 0, 0, 1, 0};
    // The array holds three vertices, so the claimed count is capped at 3 before it is multiplied.
    // With 0xffffffff the loop still ends at 9; uncapped, it would run far past the array.
    for (std::uint32_t v = 0; v < 3 * std::min<std::uint32_t>(p.vertices, 3); ++v)
        out.f32(positions[v]);
    for (std::uint32_t v = 0; v < std::min<std::uint32_t>(p.vertices, 3); ++v) {
        out.f32(0);
        out.f32(0);
        out.f32(1);
    }
    // Two numbers a vertex, 6 for the triangle, which is the size whole() expects of texels.
    for (std::uint32_t v = 0; v < 2 * std::min<std::uint32_t>(p.vertices, 3); ++v)
        out.f32(0.5f);
    out.count(1);
    out.u32(0);
    out.u32(1);
    out.u32(p.lastIndex);
    out.count(0); // bones
    out.count(2); // nodes
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    // The root has parent -1, meaning none; the child that follows names its parent by index, 0 by
    // default.
    out.i32(-1);
    for (float f : identity)
        out.f32(f);
    out.count(0);
    out.i32(p.secondParent);
    for (float f : identity)
        out.f32(f);
    // The count and the loop below use the same number, so a description with many repeats is
    // still well formed: the parser takes it, and only building the scene can refuse it.
    out.count(p.nodeMeshRepeats);
    for (std::uint32_t r = 0; r < p.nodeMeshRepeats; ++r)
        out.u32(p.nodeMesh);
    out.count(p.animated ? 1 : 0); // animations
    // Without an animation the count of zero is the last thing written, and the description is
    // complete here.
    if (!p.animated)
        return out.bytes;
    out.f32(1.0f);
    out.count(1);
    out.u32(p.channelNode);
    // Two position keys: at time 0 the origin, at time 1 the point (1, 0, 0). whole() reads the 1
    // back from the second key.
    out.count(2);
    out.f32(0.0f);
    out.f32(0);
    out.f32(0);
    out.f32(0);
    out.f32(1.0f);
    out.f32(1);
    out.f32(0);
    out.f32(0);
    // The channel's two remaining lists are empty, so it moves the node by positions alone.
    out.count(0);
    out.count(0);
    return out.bytes;
}

} // namespace

// A slot with a partner ending in _data runs once for each row the partner adds, fetching the
// row's columns by name; the other slots run once.
class TestSceneDescription : public QObject
{
    Q_OBJECT

private slots:
    void whole();
    void refused_data();
    void refused();
    void everyTruncationRefused();
    void tooLargeToPlay_data();
    void tooLargeToPlay();
    void seedsBuildScenes_data();
    void seedsBuildScenes();
};

void TestSceneDescription::whole()
{
    std::string reason;
    // The unchanged parts must parse. The refusal rows rely on this: were the defaults themselves
    // refused, a row would no longer show that its own change was the cause.
    const auto scene = parseSceneDescription(description({}), &reason);
    QVERIFY2(scene, reason.c_str());
    QCOMPARE(scene->materials.size(), std::size_t(1));
    QCOMPARE(scene->meshes.size(), std::size_t(1));
    QCOMPARE(scene->meshes[0].vertexCount(), std::size_t(3));
    QCOMPARE(scene->meshes[0].faceCount(), std::size_t(1));
    QCOMPARE(scene->meshes[0].texels.size(), std::size_t(6));
    QCOMPARE(scene->nodes.size(), std::size_t(2));
    QCOMPARE(scene->nodes[1].parent, 0);
    QVERIFY(scene->animation);
    QCOMPARE(scene->animation->channels.size(), std::size_t(1));
    QCOMPARE(scene->animation->channels[0].positions.size(), std::size_t(2));
    QCOMPARE(scene->animation->channels[0].positions[1].value[0], 1.0f);
}

// Rows pair a damaged description with a piece of the message expected for it. The parts are reset
// before each change, so that one fault is present at a time and the reason can only be its own.
void TestSceneDescription::refused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");
    const auto row = [](const char* name, const Parts& parts, const char* reason) {
        // QByteArray copies the bytes when given a pointer and a size, so the row outlives this
        // local vector.
        const std::vector<std::uint8_t> bytes = description(parts);
        QTest::newRow(name) << QByteArray(reinterpret_cast<const char*>(bytes.data()),
                                          qsizetype(bytes.size()))
                            << QString::fromLatin1(reason);
    };
    Parts p;
    p.version = 7;
    row("unknown version", p, "of version 7, and this viewer reads version 1");
    p = {};
    // The count claims 0x40000000 materials where the bytes of one follow, and must be refused as
    // a count.
    p.materials = 0x40000000;
    row("bad count of materials", p, "a bad count of materials");
    p = {};
    p.vertices = 0xffffffff;
    row("bad count of vertices", p, "a bad count of vertices");
    p = {};
    // With one material the only valid index is 0, so 1 is the first bad one; the message gives
    // both numbers, "1 of 1".
    p.meshMaterial = 1;
    row("material past the end", p, "an index past the end of its materials (1 of 1)");
    p = {};
    p.lastIndex = 3;
    row("corner past the end", p, "an index past the end of its vertices (3 of 3)");
    p = {};
    p.nodeMesh = 1;
    row("node mesh past the end", p, "an index past the end of its meshes");
    p = {};
    p.channelNode = 2;
    row("channel node past the end", p, "an index past the end of its nodes");
    p = {};
    // Node 1 names itself. A parent must have a smaller index than its child, which also rules out
    // cycles.
    p.secondParent = 1;
    row("node its own parent", p, "parent does not come before it");
    p = {};
    p.firstX = std::numeric_limits<float>::quiet_NaN();
    row("NaN", p, "a number that is not finite");
    p = {};
    p.firstX = std::numeric_limits<float>::infinity();
    row("infinity", p, "a number that is not finite");
    p = {};
    // The star and number refer to image 0 within the description, whose image count is zero.
    p.map = "*0";
    row("map of an image not there", p, "an index past the end of its images");

    // A complete description with one byte more: what follows the last part is refused, not
    // ignored.
    std::vector<std::uint8_t> longer = description({});
    longer.push_back(0);
    QTest::newRow("bytes past the end")
        << QByteArray(reinterpret_cast<const char*>(longer.data()), qsizetype(longer.size()))
        << QStringLiteral("goes on past its end");
    std::vector<std::uint8_t> shorter = description({});
    shorter.resize(shorter.size() - 3);
    QTest::newRow("truncated")
        << QByteArray(reinterpret_cast<const char*>(shorter.data()), qsizetype(shorter.size()))
        << QStringLiteral("the description ends early");
    QTest::newRow("not a description") << QByteArray("Wavefront OBJ\n")
                                       << QStringLiteral("not a scene description");
    // No bytes at all gives the same reason as bytes with the wrong beginning.
    QTest::newRow("empty") << QByteArray() << QStringLiteral("not a scene description");
}

void TestSceneDescription::refused()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    std::string why;
    const auto scene = parseSceneDescription(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()), bytes.size()), &why);
    QVERIFY(!scene);
    // Only a part of the message is compared, so its wording around that part may change freely.
    QVERIFY2(QString::fromStdString(why).contains(reason), why.c_str());
}

// Cut anywhere, a description is refused, never read past its end.
void TestSceneDescription::everyTruncationRefused()
{
    const std::vector<std::uint8_t> bytes = description({});
    // Lengths run from 0 to one byte short of the whole, since the full length is the valid
    // description. The failing length is shown as the message.
    for (std::size_t size = 0; size < bytes.size(); ++size) {
        std::string why;
        QVERIFY2(!parseSceneDescription(std::span(bytes.data(), size), &why),
                 qPrintable(QString::number(size)));
        QVERIFY(!why.empty());
    }
}

void TestSceneDescription::tooLargeToPlay_data()
{
    QTest::addColumn<bool>("animated");
    QTest::addColumn<int>("repeats");
    QTest::addColumn<QString>("reason");
    // Without an animation 9000 showings must pass the bound on meshes; with one, 17000 must pass
    // the bound on nodes. An empty reason marks a row that has to build. The numbers depend on the
    // builder's limits and must move with them.
    QTest::newRow("a mesh copied for every showing") << false << 9000 << "meshes to draw";
    QTest::newRow("a node for every showing") << true << 17000 << "nodes";
    QTest::newRow("shown often, within bounds") << true << 1000 << "";
}

// A few bytes that name one mesh many times would make a scene without end:
// read, they are refused once the scene would pass its bounds.
void TestSceneDescription::tooLargeToPlay()
{
    QFETCH(bool, animated);
    QFETCH(int, repeats);
    QFETCH(QString, reason);
    Parts parts;
    parts.animated = animated;
    parts.nodeMeshRepeats = std::uint32_t(repeats);
    std::string why;
    const auto scene = parseSceneDescription(description(parts), &why);
    // Reading has to succeed even for the rows that end in refusal, which shows that the limit is
    // applied by buildDescribedModel and not by the parser.
    QVERIFY2(scene, why.c_str());
    const DescribedModel model = buildDescribedModel(*scene);
    if (reason.isEmpty()) {
        QVERIFY2(model.file, model.refusal.c_str());
        // The built file belongs to the caller and is freed here; a refused model has a null file
        // and nothing to free.
        lib3ds_file_free(model.file);
        return;
    }
    QVERIFY(!model.file);
    QVERIFY2(QString::fromStdString(model.refusal).contains(reason), model.refusal.c_str());
}

void TestSceneDescription::seedsBuildScenes_data()
{
    QTest::addColumn<QString>("path");
    const QDir seeds(QDir(sourceDir()).absoluteFilePath(QStringLiteral("tests/fuzz/descriptions")));
    const QStringList names = seeds.entryList({QStringLiteral("*.scene")}, QDir::Files);
    // A moved or emptied directory would otherwise leave the test with no seeds and nothing to
    // report.
    QVERIFY(names.size() >= 10);
    for (const QString& name : names)
        QTest::newRow(qPrintable(name)) << seeds.filePath(name);
}

// The fuzzer's seeds, which the reader wrote of the test models, are read
// and built into scenes with faces to draw.
void TestSceneDescription::seedsBuildScenes()
{
    QFETCH(QString, path);
    const QByteArray bytes = fileBytes(path);
    std::string why;
    const auto scene = parseSceneDescription(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()), bytes.size()), &why);
    QVERIFY2(scene, why.c_str());
    const DescribedModel model = buildDescribedModel(*scene);
    QVERIFY(model.file);
    QVERIFY(model.file->meshes);
    std::size_t materials = 0;
    // lib3ds keeps materials as a linked list, so they are counted by walking it to the null at
    // its end.
    for (const Lib3dsMaterial* m = model.file->materials; m; m = m->next)
        ++materials;
    QCOMPARE(materials, scene->materials.size());
    // More than one frame is expected exactly when the description has an animation with at least
    // one channel; an animation without channels counts as a still scene.
    QCOMPARE(model.file->frames > 1, scene->animation && !scene->animation->channels.empty());
    lib3ds_file_free(model.file);
}

QTEST_APPLESS_MAIN(TestSceneDescription)
#include "tst_scenedescription.moc"
