// The viewer's reading of a reader's scene description: a whole one is
// taken as written, and every kind of damage is refused with its reason.
#include "describedscene.h"
#include "descriptionwriter.h"
#include "modelscene.h"
#include "reasonsingerman.h"
#include "scenedescription.h"
#include "scenedescriptionformat.h"

#include "testfiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QTest>



#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>

namespace
{

// What a description is built of, so a row can break one part of it.
struct Parts {
    std::uint32_t version = SceneFormat::version;
    std::uint32_t materials = 1;
    std::uint32_t meshMaterial = 0;
    std::uint32_t vertices = 3;
    float firstX = 0.0f;
    std::uint32_t lastIndex = 2;
    std::int32_t secondParent = 0;
    std::uint32_t nodeMesh = 0;
    std::uint32_t channelNode = 1;
    std::string map = "";
    std::uint32_t nodeMeshRepeats = 1; // how often the child node shows the mesh
    std::uint32_t faces = 1;           // copies of the mesh's one triangle
    bool animated = true;
};

// One material, a triangle with texture coordinates, a root and a child
// node showing it, and an animation of the child.
std::vector<std::uint8_t> description(const Parts& p)
{
    DescriptionWriter out;
    for (char c : SceneFormat::magic)
        out.u8(static_cast<std::uint8_t>(c));
    out.u32(p.version);
    out.u8(1);
    out.u8(0);
    out.count(0); // images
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
    const float positions[9] = {p.firstX, 0, 0, 1, 0, 0, 0, 1, 0};
    for (std::uint32_t v = 0; v < 3 * std::min<std::uint32_t>(p.vertices, 3); ++v)
        out.f32(positions[v]);
    for (std::uint32_t v = 0; v < std::min<std::uint32_t>(p.vertices, 3); ++v) {
        out.f32(0);
        out.f32(0);
        out.f32(1);
    }
    for (std::uint32_t v = 0; v < 2 * std::min<std::uint32_t>(p.vertices, 3); ++v)
        out.f32(0.5f);
    out.count(p.faces);
    for (std::uint32_t f = 0; f < p.faces; ++f) {
        out.u32(0);
        out.u32(1);
        out.u32(p.lastIndex);
    }
    out.count(0); // bones
    out.count(2); // nodes
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    out.i32(-1);
    for (float f : identity)
        out.f32(f);
    out.count(0);
    out.i32(p.secondParent);
    for (float f : identity)
        out.f32(f);
    out.count(p.nodeMeshRepeats);
    for (std::uint32_t r = 0; r < p.nodeMeshRepeats; ++r)
        out.u32(p.nodeMesh);
    out.count(p.animated ? 1 : 0); // animations
    if (!p.animated)
        return out.bytes;
    out.f32(1.0f);
    out.count(1);
    out.u32(p.channelNode);
    out.count(2);
    out.f32(0.0f);
    out.f32(0);
    out.f32(0);
    out.f32(0);
    out.f32(1.0f);
    out.f32(1);
    out.f32(0);
    out.f32(0);
    out.count(0);
    out.count(0);
    return out.bytes;
}

// The child node showing the mesh repeats times, the mesh holding faces
// copies of its triangle.
Parts shownOften(bool animated, int repeats, int faces)
{
    Parts parts;
    parts.animated = animated;
    parts.nodeMeshRepeats = std::uint32_t(repeats);
    parts.faces = std::uint32_t(faces);
    return parts;
}

// A description's header, of this version, saying z is up.
DescriptionWriter zUpDescription()
{
    DescriptionWriter out;
    for (char c : SceneFormat::magic)
        out.u8(static_cast<std::uint8_t>(c));
    out.u32(SceneFormat::version);
    out.u8(2);
    out.u8(0);
    return out;
}

void writeIdentity(DescriptionWriter& out)
{
    for (int i = 0; i < 16; ++i)
        out.f32(i % 5 == 0 ? 1.0f : 0.0f);
}

// A square's four corners as one mesh of each primitive asked for (3
// triangles, 2 lines, 1 points), every mesh bound to the root's child
// joint, which the animation turns.
std::vector<std::uint8_t> riggedDescription(const std::vector<std::uint8_t>& primitives)
{
    DescriptionWriter out = zUpDescription();
    out.count(0); // images
    out.count(1); // materials
    for (int i = 0; i < 6; ++i)
        out.f32(0.5f);
    out.f32(0.25f);
    out.f32(1.0f);
    out.u8(0);
    out.text("");
    out.count(primitives.size());
    const float square[12] = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0};
    const std::map<std::uint8_t, std::vector<std::uint32_t>> corners = {
        {3, {0, 1, 2, 0, 2, 3}}, {2, {0, 1, 1, 2, 2, 3, 3, 0}}, {1, {0, 1, 2, 3}}};
    for (std::uint8_t primitive : primitives) {
        out.u32(0);
        out.u8(primitive);
        out.count(4);
        out.u8(0);
        for (float f : square)
            out.f32(f);
        for (int v = 0; v < 4; ++v) {
            out.f32(0);
            out.f32(0);
            out.f32(1);
        }
        const std::vector<std::uint32_t>& indices = corners.at(primitive);
        out.count(indices.size() / primitive);
        for (std::uint32_t index : indices)
            out.u32(index);
        out.count(1); // bones
        out.u32(1);
        writeIdentity(out);
        out.count(4);
        for (std::uint32_t v = 0; v < 4; ++v) {
            out.u32(v);
            out.f32(1.0f);
        }
    }
    out.count(2); // nodes: the root shows every mesh, its child is the joint
    out.i32(-1);
    writeIdentity(out);
    out.count(primitives.size());
    for (std::uint32_t m = 0; m < primitives.size(); ++m)
        out.u32(m);
    out.i32(0);
    writeIdentity(out);
    out.count(0);
    out.count(1); // animations
    out.f32(1.0f);
    out.count(1);
    out.u32(1);
    out.count(0);
    out.count(2);
    for (float time : {0.0f, 1.0f}) {
        out.f32(time);
        out.f32(1.0f);
        out.f32(0.0f);
        out.f32(0.0f);
        out.f32(time);
    }
    out.count(0);
    return out.bytes;
}

// A triangle, and a material for each image held inside the model, the
// image being its map; every image's bytes are no picture.
std::vector<std::uint8_t> ownImagesDescription(const std::vector<std::string>& names)
{
    DescriptionWriter out = zUpDescription();
    out.count(names.size());
    const std::uint8_t junk[4] = {'j', 'u', 'n', 'k'};
    for (const std::string& name : names) {
        out.text(name);
        out.blob(junk, sizeof junk);
    }
    out.count(names.size());
    for (std::size_t m = 0; m < names.size(); ++m) {
        for (int i = 0; i < 6; ++i)
            out.f32(0.5f);
        out.f32(0.25f);
        out.f32(1.0f);
        out.u8(0);
        out.text("*" + std::to_string(m));
    }
    out.count(1); // meshes
    out.u32(0);
    out.u8(3);
    out.count(3);
    out.u8(0);
    for (float f : {0, 0, 0, 1, 0, 0, 0, 1, 0})
        out.f32(f);
    for (int v = 0; v < 3; ++v)
        for (float f : {0, 0, 1})
            out.f32(f);
    out.count(1);
    for (std::uint32_t v = 0; v < 3; ++v)
        out.u32(v);
    out.count(0); // bones
    out.count(0); // nodes
    out.count(0); // animations
    return out.bytes;
}

std::size_t facesBuilt(const Scene::Data& data)
{
    std::size_t faces = 0;
    for (const Scene::Mesh& mesh : data.meshes)
        faces += mesh.faceCount();
    return faces;
}

SceneFromDescription sceneOf(const std::optional<DescribedScene>& described)
{
    DescribedScene copy = *described;
    return sceneFromDescription(std::move(copy));
}

} // namespace

class TestSceneDescription : public QObject
{
    Q_OBJECT

private slots:
    void whole();
    void refused_data();
    void refused();
    void refusedInGerman_data() { refused_data(); }
    void refusedInGerman();
    void tooLargeInGerman_data();
    void tooLargeInGerman();
    void everyTruncationRefused();
    void tooLargeToPlay_data();
    void tooLargeToPlay();
    void meshShownOftenKeptOnce();
    void skinnedPrimitives_data();
    void skinnedPrimitives();
    void ownImagesToldByName_data();
    void ownImagesToldByName();
    void seedsBuildScenes_data();
    void seedsBuildScenes();
};

void TestSceneDescription::whole()
{
    std::string reason;
    const auto scene = parseSceneDescription(description({}), &reason);
    QVERIFY2(scene, reason.c_str());
    QCOMPARE(scene->materials.size(), std::size_t(1));
    QCOMPARE(scene->meshes.size(), std::size_t(1));
    QCOMPARE(scene->meshes[0].vertexCount(), std::size_t(3));
    QCOMPARE(scene->meshes[0].faceCount(), std::size_t(1));
    QCOMPARE(scene->meshes[0].texels.size(), std::size_t(6));
    QCOMPARE(scene->nodes.size(), std::size_t(2));
    QCOMPARE(scene->nodes[1].parent, 0);
    QVERIFY(!scene->animations.empty());
    QCOMPARE(scene->animations.front().channels.size(), std::size_t(1));
    QCOMPARE(scene->animations.front().channels[0].positions.size(), std::size_t(2));
    QCOMPARE(scene->animations.front().channels[0].positions[1].value[0], 1.0f);
}

void TestSceneDescription::refused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");
    const auto row = [](const char* name, const Parts& parts, const char* reason) {
        const std::vector<std::uint8_t> bytes = description(parts);
        QTest::newRow(name) << QByteArray(reinterpret_cast<const char*>(bytes.data()),
                                          qsizetype(bytes.size()))
                            << QString::fromLatin1(reason);
    };
    Parts p;
    p.version = 7;
    row("unknown version", p, "of version 7, and this viewer reads version 1");
    p = {};
    p.materials = 0x40000000;
    row("bad count of materials", p, "a bad count of materials");
    p = {};
    p.vertices = 0xffffffff;
    row("bad count of vertices", p, "a bad count of vertices");
    p = {};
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
    p.secondParent = 1;
    row("node its own parent", p, "parent does not come before it");
    p = {};
    p.firstX = std::numeric_limits<float>::quiet_NaN();
    row("NaN", p, "a number that is not finite");
    p = {};
    p.firstX = std::numeric_limits<float>::infinity();
    row("infinity", p, "a number that is not finite");
    p = {};
    p.map = "*0";
    row("map of an image not there", p, "an index past the end of its images");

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
    QVERIFY2(QString::fromStdString(why).contains(reason), why.c_str());
}

// Every refusal of a description reaches a German user in German: no
// sentence, nor word put into one, stays as the English one.
void TestSceneDescription::refusedInGerman()
{
    QFETCH(QByteArray, bytes);
    const std::span span(reinterpret_cast<const std::uint8_t*>(bytes.constData()), bytes.size());
    std::string english;
    QVERIFY(!parseSceneDescription(span, &english));
    std::string german;
    {
        const ReasonsInGerman inGerman(QStringLiteral(SARVELL_TEST_TRANSLATIONS));
        QVERIFY(inGerman.isLoaded());
        QVERIFY(!parseSceneDescription(span, &german));
    }
    QVERIFY2(german != english, german.c_str());
    QVERIFY2(!QString::fromStdString(german).contains(QStringLiteral("description")),
             german.c_str());
}

void TestSceneDescription::tooLargeInGerman_data()
{
    QTest::addColumn<bool>("animated");
    QTest::addColumn<int>("repeats");
    QTest::addColumn<int>("faces");
    QTest::addColumn<QString>("reason");
    QTest::newRow("too many meshes drawn") << true << 17000 << 1
                                           << "sie enthält mehr als 16384 Netze zum Zeichnen";
    QTest::newRow("too many faces drawn, counted as German counts")
        << false << 30 << 70000
        << "ihre Knoten zeichnen 2.100.000 Flächen, mehr als die 2.097.152";
}

// The described model's refusals in German, their counts grouped as
// German groups them.
void TestSceneDescription::tooLargeInGerman()
{
    QFETCH(bool, animated);
    QFETCH(int, repeats);
    QFETCH(int, faces);
    QFETCH(QString, reason);
    const auto scene = parseSceneDescription(description(shownOften(animated, repeats, faces)));
    QVERIFY(scene);
    const ReasonsInGerman inGerman(QStringLiteral(SARVELL_TEST_TRANSLATIONS));
    QVERIFY(inGerman.isLoaded());
    const SceneFromDescription model = sceneOf(scene);
    QVERIFY(!model.data);
    QVERIFY2(QString::fromStdString(model.refusal).contains(reason), model.refusal.c_str());
}

// Cut anywhere, a description is refused, never read past its end.
void TestSceneDescription::everyTruncationRefused()
{
    const std::vector<std::uint8_t> bytes = description({});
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
    QTest::addColumn<int>("faces");
    QTest::addColumn<QString>("reason");
    QTest::newRow("still, a draw for every showing") << false << 17000 << 1 << "meshes to draw";
    QTest::newRow("animated, a draw for every showing") << true << 17000 << 1 << "meshes to draw";
    QTest::newRow("still, shown often, within bounds") << false << 9000 << 1 << "";
    QTest::newRow("animated, shown often, within bounds") << true << 1000 << 1 << "";
    // 30 showings of 70,000 faces: 2,100,000 drawn, just past 2^21.
    QTest::newRow("still, more faces drawn than the viewer draws")
        << false << 30 << 70000 << "its nodes draw 2,100,000 faces, more than the 2,097,152";
    QTest::newRow("animated, more faces drawn than the viewer draws")
        << true << 30 << 70000 << "its nodes draw 2,100,000 faces";
    QTest::newRow("many faces, drawn within bounds") << true << 29 << 70000 << "";
}

// A few bytes that name one mesh many times would make a scene without end:
// read, they are refused once the scene would pass its bounds.
void TestSceneDescription::tooLargeToPlay()
{
    QFETCH(bool, animated);
    QFETCH(int, repeats);
    QFETCH(int, faces);
    QFETCH(QString, reason);
    std::string why;
    const auto scene =
        parseSceneDescription(description(shownOften(animated, repeats, faces)), &why);
    QVERIFY2(scene, why.c_str());
    const SceneFromDescription model = sceneOf(scene);
    if (reason.isEmpty()) {
        QVERIFY2(model.data, model.refusal.c_str());
        return;
    }
    QVERIFY(!model.data);
    QVERIFY2(QString::fromStdString(model.refusal).contains(reason), model.refusal.c_str());
}

// A still scene that shows one mesh from many places holds its faces
// once, as a 3DS file's instances are, each node drawing them where it
// stands: the scene, and the buffers the player draws it from.
void TestSceneDescription::meshShownOftenKeptOnce()
{
    Parts parts;
    parts.animated = false;
    parts.nodeMeshRepeats = 500;
    parts.faces = 100;
    std::string why;
    const auto scene = parseSceneDescription(description(parts), &why);
    QVERIFY2(scene, why.c_str());
    const SceneFromDescription model = sceneOf(scene);
    QVERIFY2(model.data, model.refusal.c_str());
    QCOMPARE(model.data->meshes.size(), std::size_t(1));
    QCOMPARE(facesBuilt(*model.data), std::size_t(100));
    std::size_t showing = 0;
    for (const Scene::Node& node : model.data->nodes)
        showing += std::size_t(std::count(node.meshes.begin(), node.meshes.end(), 0u));
    QCOMPARE(showing, std::size_t(500));
    QCOMPARE(model.data->drawnFaceCount(), std::size_t(500 * 100));
    ModelScene played;
    QVERIFY2(played.loadDescription(description(parts), &why), why.c_str());
    QCOMPARE(played.frameCount(), 1);
}

void TestSceneDescription::skinnedPrimitives_data()
{
    QTest::addColumn<QByteArray>("primitives");
    QTest::addColumn<int>("triangles");
    QTest::newRow("triangles") << QByteArray("\3") << 2;
    QTest::newRow("lines") << QByteArray("\2") << 0;
    QTest::newRow("points") << QByteArray("\1") << 0;
    QTest::newRow("triangles, then lines") << QByteArray("\3\2") << 2;
    QTest::newRow("lines, then triangles") << QByteArray("\2\3") << 2;
    QTest::newRow("points, lines and triangles twice") << QByteArray("\1\2\3\3") << 4;
}

// Lines and points bound to joints come beside the triangles, each kept
// as its kind, none of them walked as if it had three corners.
void TestSceneDescription::skinnedPrimitives()
{
    QFETCH(QByteArray, primitives);
    QFETCH(int, triangles);
    const std::vector<std::uint8_t> kinds(primitives.begin(), primitives.end());
    std::string why;
    const auto scene = parseSceneDescription(riggedDescription(kinds), &why);
    QVERIFY2(scene, why.c_str());
    const SceneFromDescription model = sceneOf(scene);
    QVERIFY2(model.data, model.refusal.c_str());
    QCOMPARE(facesBuilt(*model.data), std::size_t(triangles));
    std::size_t sets = 0;
    for (const Scene::Mesh& mesh : model.data->meshes) {
        QVERIFY(mesh.skin.has_value());
        for (const Scene::PrimitiveSet& set : mesh.primitives) {
            QCOMPARE(set.indexCount % std::uint32_t(set.kind), 0u);
            QVERIFY(std::size_t(set.firstIndex) + set.indexCount <= mesh.indices.size());
            ++sets;
        }
        for (std::uint32_t index : mesh.indices)
            QVERIFY(index < mesh.vertexCount());
    }
    QCOMPARE(sets, std::size_t(primitives.size()));
}

void TestSceneDescription::ownImagesToldByName_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("told");
    QTest::newRow("a name with a folder of another machine")
        << QStringList{"..\\Primitives\\GridGrey.tga"}
        << QStringList{"GridGrey.tga inside the file"};
    QTest::newRow("no name") << QStringList{""} << QStringList{"an image inside the file"};
    QTest::newRow("two of one name, and one of none")
        << QStringList{"wood.png", "textures/wood.png", ""}
        << QStringList{"wood.png inside the file", "wood.png inside the file",
                       "an image inside the file"};
}

// A map held inside the model that cannot be shown is told by the name the
// file gives it, never by the number it has in the description.
void TestSceneDescription::ownImagesToldByName()
{
    QFETCH(QStringList, names);
    QFETCH(QStringList, told);
    std::vector<std::string> imageNames;
    for (const QString& name : names)
        imageNames.push_back(name.toStdString());
    ModelScene scene;
    scene.setImageDecoder(
        [](const std::vector<std::uint8_t>&, std::size_t) { return ModelImage(); });
    std::string why;
    QVERIFY2(scene.loadDescription(ownImagesDescription(imageNames), &why), why.c_str());
    QStringList unreadable;
    for (const std::string& name : scene.mapProblems().unreadable)
        unreadable << QString::fromStdString(name);
    QCOMPARE(unreadable, told);
    QVERIFY(scene.mapProblems().notFound.empty());
}

void TestSceneDescription::seedsBuildScenes_data()
{
    QTest::addColumn<QString>("path");
    const QDir seeds(QDir(sourceDir()).absoluteFilePath(QStringLiteral("tests/fuzz/descriptions")));
    const QStringList names = seeds.entryList({QStringLiteral("*.scene")}, QDir::Files);
    QVERIFY(names.size() >= 10);
    for (const QString& name : names)
        QTest::newRow(qPrintable(name)) << seeds.filePath(name);
}

// The fuzzer's seeds, which the reader wrote of the test models, are read
// and made into scenes with something to draw.
void TestSceneDescription::seedsBuildScenes()
{
    QFETCH(QString, path);
    const QByteArray bytes = fileBytes(path);
    std::string why;
    const auto scene = parseSceneDescription(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()), bytes.size()), &why);
    QVERIFY2(scene, why.c_str());
    const bool animated = !scene->animations.empty() && !scene->animations.front().channels.empty();
    const std::size_t materials = scene->materials.size();
    ModelScene played;
    QVERIFY2(played.loadDescription(
                 std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()), bytes.size()),
                 &why),
             why.c_str());
    QVERIFY(!played.data().meshes.empty());
    QCOMPARE(played.data().materials.size(), materials);
    QCOMPARE(played.frameCount() > 1, animated);
}

QTEST_GUILESS_MAIN(TestSceneDescription)
#include "tst_scenedescription.moc"
