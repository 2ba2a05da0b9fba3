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
#include <optional>

namespace
{

// What a description is built of, so a row can break one part of it.
struct Parts {
    std::uint32_t version = SceneFormat::version;
    std::uint8_t incomplete = 0;
    std::string incompleteReason = "";
    std::uint32_t materials = 1;
    float specularStrength = 1.0f;
    std::uint32_t meshMaterial = 0;
    std::uint8_t primitive = 3;
    std::uint32_t vertices = 3;
    std::uint32_t colours = 0; // how many vertex colours, each of colour
    float colour = 0.5f;
    float firstX = 0.0f;
    std::uint32_t lastIndex = 2;
    std::uint32_t bones = 0; // each weighing weight on weightVertex
    std::uint32_t weightVertex = 0;
    float weight = 1.0f;
    std::int32_t secondParent = 0;
    std::uint32_t nodeMesh = 0;
    std::uint32_t channelNode = 1;
    std::uint8_t interpolation = 1;
    std::string map = "";
    std::uint32_t nodeMeshRepeats = 1; // how often the child node shows the mesh
    std::uint32_t faces = 1;           // copies of the mesh's one triangle
    std::uint32_t animations = 1;      // each the same turn of the child
};

void writeHeader(DescriptionWriter& out, std::uint32_t version, std::uint8_t upAxis)
{
    for (char c : SceneFormat::magic)
        out.u8(static_cast<std::uint8_t>(c));
    out.u32(version);
    out.u8(upAxis);
    out.u8(0);
}

void writeIdentity(DescriptionWriter& out)
{
    for (int i = 0; i < 16; ++i)
        out.f32(i % 5 == 0 ? 1.0f : 0.0f);
}

void writeMaterial(DescriptionWriter& out, const std::string& map, float specularStrength = 1.0f)
{
    out.text("grey");
    for (int i = 0; i < 3; ++i)
        out.f32(0.1f); // ambient
    for (int i = 0; i < 3; ++i)
        out.f32(0.5f); // diffuse
    for (int i = 0; i < 3; ++i)
        out.f32(0.0f); // specular
    out.f32(specularStrength);
    out.f32(0.25f);
    out.f32(1.0f);
    out.u8(0);
    out.text(map);
    out.f32(2.0f);
    out.f32(3.0f);
}

// A mesh's vertices, all lying in z = 0 with normals along z, with texture
// coordinates when textured and the first colours of them coloured.
void writeVertices(DescriptionWriter& out, const std::vector<float>& positions, bool textured,
                   std::uint32_t colours = 0, float colour = 0.5f)
{
    const std::size_t vertices = positions.size() / 3;
    out.u8(textured ? 1 : 0);
    out.u32(colours);
    for (float f : positions)
        out.f32(f);
    for (std::size_t v = 0; v < vertices; ++v)
        for (float f : {0.0f, 0.0f, 1.0f})
            out.f32(f);
    if (textured)
        for (std::size_t v = 0; v < 2 * vertices; ++v)
            out.f32(0.5f);
    for (std::uint32_t c = 0; c < std::min<std::size_t>(colours, vertices); ++c)
        for (float f : {colour, 0.25f, 0.75f, 1.0f})
            out.f32(f);
}

void writeNode(DescriptionWriter& out, const char* name, std::int32_t parent,
               const std::vector<std::uint32_t>& meshes)
{
    out.text(name);
    out.i32(parent);
    writeIdentity(out);
    out.count(meshes.size());
    for (std::uint32_t mesh : meshes)
        out.u32(mesh);
}

// Two keys of node, at 0 and 1 s, of positions or (turning about x) rotations.
void writeChannel(DescriptionWriter& out, std::uint32_t node, bool turns,
                  std::uint8_t interpolation = 1)
{
    out.u32(node);
    for (int track = 0; track < 3; ++track)
        out.u8(interpolation);
    out.count(turns ? 0 : 2);
    if (!turns)
        for (float time : {0.0f, 1.0f})
            for (float f : {time, time, 0.0f, 0.0f})
                out.f32(f);
    out.count(turns ? 2 : 0);
    if (turns)
        for (float time : {0.0f, 1.0f})
            for (float f : {time, 1.0f, 0.0f, 0.0f, time})
                out.f32(f);
    out.count(0);
}

// One material, a triangle with texture coordinates, a root and a child
// node showing it, and animations of the child.
std::vector<std::uint8_t> description(const Parts& p)
{
    DescriptionWriter out;
    writeHeader(out, p.version, 1);
    out.u8(p.incomplete);
    if (p.incomplete)
        out.text(p.incompleteReason);
    out.count(0); // images
    out.u32(p.materials);
    writeMaterial(out, p.map, p.specularStrength);
    out.count(1); // meshes
    out.text("triangle");
    out.u32(p.meshMaterial);
    out.u8(p.primitive);
    out.u32(p.vertices);
    const std::vector<float> positions = {p.firstX, 0, 0, 1, 0, 0, 0, 1, 0};
    writeVertices(out, {positions.begin(), positions.begin() + 3 * std::min<std::uint32_t>(p.vertices, 3)},
                  true, p.colours, p.colour);
    out.count(p.faces);
    for (std::uint32_t f = 0; f < p.faces; ++f)
        for (std::uint32_t index : {0u, 1u, p.lastIndex})
            out.u32(index);
    out.count(p.bones);
    for (std::uint32_t b = 0; b < p.bones; ++b) {
        out.u32(1);
        writeIdentity(out);
        out.count(1);
        out.u32(p.weightVertex);
        out.f32(p.weight);
    }
    out.count(2); // nodes
    writeNode(out, "root", -1, {});
    writeNode(out, "child", p.secondParent, std::vector<std::uint32_t>(p.nodeMeshRepeats, p.nodeMesh));
    out.count(p.animations);
    for (std::uint32_t a = 0; a < p.animations; ++a) {
        out.text("move " + std::to_string(a));
        out.f32(1.0f);
        out.count(1);
        writeChannel(out, p.channelNode, false, p.interpolation);
    }
    return out.bytes;
}

// The child node showing the mesh repeats times, the mesh holding faces
// copies of its triangle.
Parts shownOften(bool animated, int repeats, int faces)
{
    Parts parts;
    parts.animations = animated ? 1 : 0;
    parts.nodeMeshRepeats = std::uint32_t(repeats);
    parts.faces = std::uint32_t(faces);
    return parts;
}

// A description's header, of this version, saying z is up and the file
// whole.
DescriptionWriter zUpDescription()
{
    DescriptionWriter out;
    writeHeader(out, SceneFormat::version, 2);
    out.u8(0);
    return out;
}

// A square's four corners as one mesh of each primitive asked for (3
// triangles, 2 lines, 1 points), every mesh bound to the root's child
// joint, which the animation turns.
std::vector<std::uint8_t> riggedDescription(const std::vector<std::uint8_t>& primitives)
{
    DescriptionWriter out = zUpDescription();
    out.count(0); // images
    out.count(1); // materials
    writeMaterial(out, "");
    out.count(primitives.size());
    const std::map<std::uint8_t, std::vector<std::uint32_t>> corners = {
        {3, {0, 1, 2, 0, 2, 3}}, {2, {0, 1, 1, 2, 2, 3, 3, 0}}, {1, {0, 1, 2, 3}}};
    for (std::uint8_t primitive : primitives) {
        out.text("square");
        out.u32(0);
        out.u8(primitive);
        out.count(4);
        writeVertices(out, {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0}, false);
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
    std::vector<std::uint32_t> all(primitives.size());
    for (std::uint32_t m = 0; m < all.size(); ++m)
        all[m] = m;
    writeNode(out, "root", -1, all);
    writeNode(out, "joint", 0, {});
    out.count(1); // animations
    out.text("turn");
    out.f32(1.0f);
    out.count(1);
    writeChannel(out, 1, true);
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
    for (std::size_t m = 0; m < names.size(); ++m)
        writeMaterial(out, "*" + std::to_string(m));
    out.count(1); // meshes
    out.text("");
    out.u32(0);
    out.u8(3);
    out.count(3);
    writeVertices(out, {0, 0, 0, 1, 0, 0, 0, 1, 0}, false);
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
    void wholeOfEveryField();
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
    QVERIFY(scene->meshes[0].colours.empty());
    QCOMPARE(scene->nodes.size(), std::size_t(2));
    QCOMPARE(scene->nodes[1].parent, 0);
    QVERIFY(!scene->animations.empty());
    QCOMPARE(scene->animations.front().channels.size(), std::size_t(1));
    QCOMPARE(scene->animations.front().channels[0].positions.size(), std::size_t(2));
    QCOMPARE(scene->animations.front().channels[0].positions[1].value[0], 1.0f);
    QVERIFY(!scene->incomplete);
}

// What the second version added comes back as written: names, the
// material's ambient colour, strength and tiling, vertex colours, each
// track's interpolation, every animation, and the word for an incomplete file.
void TestSceneDescription::wholeOfEveryField()
{
    Parts parts;
    parts.incomplete = 1;
    parts.incompleteReason = "no geometry but cameras";
    parts.specularStrength = 0.5f;
    parts.colours = 3;
    parts.colour = 0.125f;
    parts.bones = 1;
    parts.weightVertex = 2;
    parts.weight = 0.75f;
    parts.interpolation = 0;
    parts.animations = 3;
    std::string reason;
    const auto scene = parseSceneDescription(description(parts), &reason);
    QVERIFY2(scene, reason.c_str());
    QCOMPARE(scene->incomplete, std::optional<std::string>("no geometry but cameras"));
    const DescribedScene::Material& material = scene->materials[0];
    QCOMPARE(material.name, std::string("grey"));
    QCOMPARE(material.ambient, (std::array<float, 3>{0.1f, 0.1f, 0.1f}));
    QCOMPARE(material.specularStrength, 0.5f);
    QCOMPARE(material.mapRepeat, (std::array<float, 2>{2.0f, 3.0f}));
    const DescribedScene::Mesh& mesh = scene->meshes[0];
    QCOMPARE(mesh.name, std::string("triangle"));
    QCOMPARE(mesh.colours.size(), std::size_t(12));
    QCOMPARE(mesh.colours[8], 0.125f);
    QCOMPARE(mesh.colours[11], 1.0f);
    QCOMPARE(mesh.bones.size(), std::size_t(1));
    QCOMPARE(mesh.bones[0].weights[0].vertex, 2u);
    QCOMPARE(mesh.bones[0].weights[0].weight, 0.75f);
    QCOMPARE(scene->nodes[1].name, std::string("child"));
    QCOMPARE(scene->animations.size(), std::size_t(3));
    QCOMPARE(scene->animations[2].name, std::string("move 2"));
    const DescribedScene::Channel& channel = scene->animations[2].channels[0];
    QCOMPARE(channel.positionInterpolation, DescribedScene::Interpolation::step);
    QCOMPARE(channel.rotationInterpolation, DescribedScene::Interpolation::step);
    QCOMPARE(channel.scaleInterpolation, DescribedScene::Interpolation::step);

    parts = {};
    parts.incomplete = 1;
    const auto unexplained = parseSceneDescription(description(parts), &reason);
    QVERIFY2(unexplained, reason.c_str());
    QCOMPARE(unexplained->incomplete, std::optional<std::string>(""));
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
    row("unknown version", p, "of version 7, and this viewer reads version 2");
    p.version = 1;
    row("the first version", p, "of version 1, and this viewer reads version 2");
    p = {};
    p.incomplete = 2;
    row("incomplete neither 0 nor 1", p, "a flag that is neither 0 nor 1");
    p = {};
    p.specularStrength = 1.5f;
    row("specular strength above 1", p, "a material value outside 0 to 1");
    p = {};
    p.primitive = 0;
    row("primitive kind 0", p, "a face of 0 corners");
    p.primitive = 4;
    row("primitive kind 4", p, "a face of 4 corners");
    p = {};
    p.colours = 2;
    row("fewer colours than vertices", p, "a bad count of colours (2)");
    p.colours = 4;
    row("more colours than vertices", p, "a bad count of colours (4)");
    p = {};
    p.colours = 3;
    p.colour = 1.25f;
    row("colour above 1", p, "a vertex colour outside 0 to 1");
    p.colour = -0.25f;
    row("negative colour", p, "a vertex colour outside 0 to 1");
    p.colour = std::numeric_limits<float>::quiet_NaN();
    row("colour not a number", p, "a number that is not finite");
    p = {};
    p.bones = 1;
    p.weight = 1.5f;
    row("weight above 1", p, "a weight outside 0 to 1");
    p.weight = -0.5f;
    row("negative weight", p, "a weight outside 0 to 1");
    p.weight = std::numeric_limits<float>::infinity();
    row("infinite weight", p, "a number that is not finite");
    p.weight = 1.0f;
    p.weightVertex = 3;
    row("weight on a vertex past the end", p, "an index past the end of its vertices (3 of 3)");
    p = {};
    p.interpolation = 2;
    row("interpolation of no kind", p, "a way between keys that does not exist");
    p = {};
    p.animations = std::uint32_t(SceneFormat::maxAnimations) + 1;
    row("more animations than a description holds", p, "a bad count of animations (1025)");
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
    // Only a part of the message is compared, so its wording around that part may change freely.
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
        << false << 120 << 70000
        << "ihre Knoten zeichnen 8.400.000 Flächen, mehr als die 8.388.608";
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
    QTest::addColumn<int>("faces");
    QTest::addColumn<QString>("reason");
    QTest::newRow("still, a draw for every showing") << false << 17000 << 1 << "meshes to draw";
    QTest::newRow("animated, a draw for every showing") << true << 17000 << 1 << "meshes to draw";
    QTest::newRow("still, shown often, within bounds") << false << 9000 << 1 << "";
    QTest::newRow("animated, shown often, within bounds") << true << 1000 << 1 << "";
    // 120 showings of 70,000 faces: 8,400,000 drawn, just past 2^23.
    QTest::newRow("still, more faces drawn than the viewer draws")
        << false << 120 << 70000 << "its nodes draw 8,400,000 faces, more than the 8,388,608";
    QTest::newRow("animated, more faces drawn than the viewer draws")
        << true << 120 << 70000 << "its nodes draw 8,400,000 faces";
    QTest::newRow("many faces, drawn within bounds") << true << 119 << 70000 << "";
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
    parts.animations = 0;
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
    // A moved or emptied directory would otherwise leave the test with no seeds and nothing to
    // report.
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
