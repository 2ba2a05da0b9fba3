// A reader's description made into the neutral scene: what each field
// becomes, that the large arrays move over rather than being copied, and
// the scenes refused as too large to play.
#include "describedscene.h"

#include "geometrytext.h"

#include <QTest>

#include <cmath>
#include <functional>
#include <limits>

using Colour = Scene::Colour;
using Repeat = std::array<float, 2>;
using Joints = std::array<std::uint16_t, 4>;
using MakeScene = std::function<DescribedScene()>;
// The tests build small scenes by hand, hand them to sceneFromDescription, and check either the
// data it returns or the text of its refusal. The helpers below make the scenes: a material, a
// mesh of a chosen size, a mesh shown many times, a tree of nodes, a run of keys. Most tests are
// driven by a table, its rows added by the function whose name ends in _data, and these
// declarations let the types be columns of such a table. No state passes from one test to another.
Q_DECLARE_METATYPE(DescribedScene::Material)
Q_DECLARE_METATYPE(Colour)
Q_DECLARE_METATYPE(Repeat)
Q_DECLARE_METATYPE(Joints)
Q_DECLARE_METATYPE(Scene::Primitive)
Q_DECLARE_METATYPE(MakeScene)
Q_DECLARE_METATYPE(std::optional<std::string>)

namespace
{

// How far a colour or a skin weight may be from the one expected. Weights are quotients such as
// 0.5 / 1.4, which need not come out the same to the last bit.
constexpr double tolerance = 1e-6;

// Opaque and without a map unless told otherwise. The map's repeat is left at its default, so a
// test of another repeat sets it afterwards.
DescribedScene::Material material(std::array<float, 3> diffuse, float opacity = 1.0f,
                                  std::string map = {})
{
    DescribedScene::Material m;
    m.name = "material";
    m.diffuse = diffuse;
    m.opacity = opacity;
    m.map = std::move(map);
    return m;
}

// A mesh of faces faces of corners corners, every corner at vertex 0 of
// its three.
DescribedScene::Mesh mesh(std::size_t faces, std::uint8_t corners = 3)
{
    DescribedScene::Mesh m;
    m.name = "mesh";
    m.corners = corners;
    m.positions = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    m.normals = {0, 0, 1, 0, 0, 1, 0, 0, 1};
    // One index for each corner: 1024 triangles make 3072 zeros over the same three vertices. The
    // faces have no area but still count as faces, so a large count costs index memory alone.
    m.indices.assign(faces * corners, 0);
    return m;
}

// mesh shown by one node as often as shown says.
DescribedScene shown(DescribedScene::Mesh m, std::size_t times)
{
    DescribedScene scene;
    scene.meshes.push_back(std::move(m));
    DescribedScene::Node node;
    // The node names mesh 0 over and over, so the faces drawn grow without the mesh growing: 1024
    // faces shown 2048 times draw 2,097,152.
    node.meshes.assign(times, 0);
    scene.nodes.push_back(std::move(node));
    return scene;
}

// A flat tree: node 0 keeps its default parent and the others hang directly from it, each parent
// thus coming before its children. With a count of 1 there is just the root.
DescribedScene withNodes(std::size_t count)
{
    DescribedScene scene;
    scene.nodes.resize(count);
    for (std::size_t n = 1; n < count; ++n)
        scene.nodes[n].parent = 0;
    return scene;
}

// One node keyed by positions keys, in as many animations as given.
DescribedScene withKeys(std::size_t keys, std::size_t animations = 1)
{
    DescribedScene scene = withNodes(1);
    for (std::size_t a = 0; a < animations; ++a) {
        DescribedScene::Channel channel;
        channel.positions.resize(keys);
        // Keys a millisecond apart, in rising order. Even at 2,097 seconds, the largest used here,
        // a float still tells neighbouring keys apart.
        for (std::size_t k = 0; k < keys; ++k)
            channel.positions[k].time = float(k) / 1000.0f;
        scene.animations.push_back({"take", 1.0f, {std::move(channel)}});
    }
    return scene;
}

// A failed check returns from this function and not from the test that called it, which goes on to
// its next line although it is already marked as failed.
void comparePoints(const Colour& actual, const Colour& expected)
{
    QVERIFY2(near(actual, expected, tolerance),
             "got " + describe(actual) + ", expected " + describe(expected));
}

} // namespace

// Qt Test runs the slots in the order declared. One with a _data partner runs once for each row
// that the partner adds, the others once.
class TestDescribedScene : public QObject
{
    Q_OBJECT

private slots:
    void materials_data();
    void materials();
    void meshes_data();
    void meshes();
    void arraysMoveOver();
    void nodes();
    void skins_data();
    void skins();
    void animations();
    void upAxis_data();
    void upAxis();
    void incomplete_data();
    void incomplete();
    void refusals_data();
    void refusals();
};

void TestDescribedScene::materials_data()
{
    // Column names and types must match those of the QFETCH lines in materials(), or the fetch
    // fails when the test runs.
    QTest::addColumn<DescribedScene::Material>("described");
    QTest::addColumn<Colour>("diffuse");
    QTest::addColumn<QString>("map"); // empty for none
    QTest::addColumn<Repeat>("repeat");

    // The opacity becomes the alpha of the diffuse colour. Where no map is expected the repeat is
    // a mere filler, as materials() returns before comparing it.
    QTest::newRow("colours and opacity") << material({0.2f, 0.4f, 0.6f}, 0.5f)
                                         << Colour{0.2f, 0.4f, 0.6f, 0.5f} << QString() << Repeat{};
    // Each channel is clamped on its own: 2.0 becomes 1, -1.0 becomes 0 and 0.5 stays. The alpha
    // of 1 is the default opacity.
    QTest::newRow("colours out of range, clamped")
        << material({2.0f, -1.0f, 0.5f}) << Colour{1, 0, 0.5f, 1} << QString() << Repeat{};
    // Every ordered comparison with NaN is false, so an ordinary clamp to 0 and 1 can let it
    // through. It is expected to come out as 0, the other channels untouched.
    QTest::newRow("a colour that is not a number")
        << material({std::numeric_limits<float>::quiet_NaN(), 1, 1}) << Colour{0, 1, 1, 1}
        << QString() << Repeat{};
    // The folder, the backslashes and the spaces all have to survive, as well as the length.
    const std::string longName = "C:\\Users\\someone\\textures of the model\\"
                                 "wood grain, a name longer than sixty-three bytes.png";
    DescribedScene::Material tiled = material({1, 1, 1}, 1.0f, longName);
    tiled.mapRepeat = {2.0f, 3.5f};
    QTest::newRow("a map's name kept whole, with its repeat")
        << tiled << Colour{1, 1, 1, 1} << QString::fromStdString(longName) << Repeat{2.0f, 3.5f};
    // A star and a number refer to an image held in the file, and the name is passed on as it is.
    // The repeat of 1, 1 is what a material that sets none gets.
    QTest::newRow("an image inside the file") << material({1, 1, 1}, 1.0f, "*12")
                                              << Colour{1, 1, 1, 1} << "*12" << Repeat{1, 1};
    // A lone star is here the name of a real file, so it gains "./" in front and no longer begins
    // with the star that marks an image inside the file.
    QTest::newRow("a file named by a star alone")
        << material({1, 1, 1}, 1.0f, "*") << Colour{1, 1, 1, 1} << "./*" << Repeat{1, 1};
    // The star is not at the front of the whole name, so nothing is put before it.
    QTest::newRow("a star's file in a folder")
        << material({1, 1, 1}, 1.0f, "maps/*x.png") << Colour{1, 1, 1, 1} << "maps/*x.png"
        << Repeat{1, 1};
}

void TestDescribedScene::materials()
{
    QFETCH(DescribedScene::Material, described);
    QFETCH(Colour, diffuse);
    QFETCH(QString, map);
    QFETCH(Repeat, repeat);

    // Deliberately not black, so that the check for a black ambient below shows that the described
    // value is dropped and not merely that none was given.
    described.ambient = {0.9f, 0.8f, 0.7f};
    described.specular = {1.0f, 0.5f, 0.0f};
    described.specularStrength = 0.3f;
    described.shininess = 0.7f;
    described.twoSided = true;
    // A scene of materials alone, with no mesh and no node, has to be accepted too.
    DescribedScene scene;
    scene.materials = {described};
    const SceneFromDescription made = sceneFromDescription(std::move(scene));
    QVERIFY(made.data);
    QCOMPARE(made.data->materials.size(), std::size_t(1));
    const Scene::Material& m = made.data->materials[0];
    QCOMPARE(m.name, std::string("material"));
    comparePoints(m.diffuse, diffuse);
    // Black whatever the file says, as a 3DS file's materials are.
    comparePoints(m.ambient, {0, 0, 0, 1});
    // The alpha is 1 even in the row whose opacity is 0.5: opacity goes into the diffuse colour
    // and not into this one.
    comparePoints(m.specular, {1.0f, 0.5f, 0.0f, 1.0f});
    QCOMPARE(m.specularStrength, 0.3f);
    QCOMPARE(m.shininess, 0.7f);
    QVERIFY(m.twoSided);
    // A material without a map has an empty list, not one entry with an empty name.
    if (map.isEmpty()) {
        QVERIFY(m.colourMaps.empty());
        return;
    }
    QCOMPARE(m.colourMaps.size(), std::size_t(1));
    QCOMPARE(QString::fromStdString(m.colourMaps[0].name), map);
    QCOMPARE(m.colourMaps[0].repeat, repeat);
}

void TestDescribedScene::meshes_data()
{
    QTest::addColumn<int>("corners");
    QTest::addColumn<int>("faces");
    QTest::addColumn<int>("materialIndex");
    QTest::addColumn<Scene::Primitive>("kind");
    QTest::addColumn<std::uint32_t>("material");
    // Triangles alone count as faces, so the rows of lines and points expect 0 here although they
    // have 5 and 7 primitives.
    QTest::addColumn<int>("triangles"); // as the scene counts them

    QTest::newRow("triangles") << 3 << 4 << 1 << Scene::Primitive::triangles << 1u << 4;
    QTest::newRow("lines") << 2 << 5 << 0 << Scene::Primitive::lines << 0u << 0;
    QTest::newRow("points") << 1 << 7 << 0 << Scene::Primitive::points << 0u << 0;
    // The test gives the scene two materials, 0 and 1, so index 2 is the first that is not there.
    // It becomes noMaterial and the mesh is still taken.
    QTest::newRow("a material that is not there")
        << 3 << 2 << 2 << Scene::Primitive::triangles << Scene::noMaterial << 2;
}

void TestDescribedScene::meshes()
{
    QFETCH(int, corners);
    QFETCH(int, faces);
    QFETCH(int, materialIndex);
    QFETCH(Scene::Primitive, kind);
    QFETCH(std::uint32_t, material);
    QFETCH(int, triangles);

    DescribedScene scene = shown(mesh(std::size_t(faces), std::uint8_t(corners)), 2);
    scene.materials.resize(2);
    scene.meshes[0].material = std::uint32_t(materialIndex);
    // Has vertices but no indices, and no node shows it: the node made by shown() names mesh 0
    // alone.
    scene.meshes.push_back(mesh(0, std::uint8_t(corners)));
    scene.meshes[1].name = "an empty part";
    const SceneFromDescription made = sceneFromDescription(std::move(scene));
    QVERIFY2(made.data, made.refusal.c_str());
    QCOMPARE(made.data->meshes.size(), std::size_t(2));
    const Scene::Mesh& m = made.data->meshes[0];
    QCOMPARE(m.primitives.size(), std::size_t(1));
    QCOMPARE(m.primitives[0].kind, kind);
    QCOMPARE(m.primitives[0].material, material);
    QCOMPARE(m.primitives[0].firstIndex, 0u);
    QCOMPARE(m.primitives[0].indexCount, std::uint32_t(faces * corners));
    QCOMPARE(m.faceCount(), std::size_t(triangles));
    // Shown twice by the one node.
    QCOMPARE(made.data->drawnFaceCount(), std::size_t(2 * triangles));
    // An empty part is kept, drawing nothing, and refuses nothing.
    QCOMPARE(made.data->meshes[1].name, std::string("an empty part"));
    // The mesh keeps its place in the list with no set at all, rather than one of zero indices.
    // Dropping it would shift the indices of any meshes after it.
    QVERIFY(made.data->meshes[1].primitives.empty());
}

void TestDescribedScene::arraysMoveOver()
{
    DescribedScene scene = shown(mesh(1000), 1);
    DescribedScene::Mesh& described = scene.meshes[0];
    described.name = std::string(300, 'n');
    described.texels = {0, 0, 1, 0, 0, 1};
    described.colours = {1, 0, 0, 1, 0, 1, 0, 1, 0, 0, 1, 0.5f};
    // The addresses are taken after the last change to the arrays, which could reallocate them,
    // and before the scene is moved from. A vector that is moved keeps its buffer, so an equal
    // address afterwards proves that nothing was copied.
    const float* positions = described.positions.data();
    const float* normals = described.normals.data();
    const float* texels = described.texels.data();
    const float* colours = described.colours.data();
    const std::uint32_t* indices = described.indices.data();
    scene.images.push_back({"inside.png", std::vector<std::uint8_t>(4096, 7)});
    const std::uint8_t* imageBytes = scene.images[0].bytes.data();

    const SceneFromDescription made = sceneFromDescription(std::move(scene));
    QVERIFY(made.data);
    const Scene::Mesh& m = made.data->meshes[0];
    QCOMPARE(m.name, std::string(300, 'n'));
    // Both sides are pointers, so this compares addresses and not the numbers behind them.
    QCOMPARE(m.positions.data(), positions);
    QCOMPARE(m.normals.data(), normals);
    QCOMPARE(m.texels.data(), texels);
    QCOMPARE(m.colours.data(), colours);
    QCOMPARE(m.indices.data(), indices);
    QCOMPARE(m.indices.size(), std::size_t(3000));
    QVERIFY(m.coloured());
    // Four floats a vertex: element 11 is 4 * 2 + 3, the alpha of the third vertex, the one alpha
    // that is not 1.
    QCOMPARE(m.colours[11], 0.5f);
    QCOMPARE(made.data->images[0].name, std::string("inside.png"));
    QCOMPARE(made.data->images[0].bytes.data(), imageBytes);
}

void TestDescribedScene::nodes()
{
    DescribedScene scene;
    scene.meshes.push_back(mesh(1));
    DescribedScene::Node root;
    root.name = "root";
    // Row-major: a translation by (7, 8, 9) after x and y swapped.
    root.transform = {0, 1, 0, 7, 1, 0, 0, 8, 0, 0, 1, 9, 0, 0, 0, 1};
    DescribedScene::Node child;
    child.name = "a child's name, longer than the sixty-three bytes a 3DS node's name holds";
    child.parent = 0;
    child.transform = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    // The same mesh named twice must stay twice, as each mention is drawn.
    child.meshes = {0, 0};
    // Copies, so that child.name can still be compared after the scene has been moved away.
    scene.nodes = {root, child};

    const SceneFromDescription made = sceneFromDescription(std::move(scene));
    QVERIFY(made.data);
    const std::vector<Scene::Node>& nodes = made.data->nodes;
    QCOMPARE(nodes.size(), std::size_t(2));
    QCOMPARE(nodes[0].name, std::string("root"));
    QCOMPARE(nodes[0].parent, -1);
    // The transpose of what was described: the translation goes from elements 3, 7 and 11 to 12,
    // 13 and 14. The swap of x and y is symmetric and looks the same either way.
    const Scene::Matrix columnMajor = {0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 7, 8, 9, 1};
    QCOMPARE(nodes[0].transform, columnMajor);
    // Worked through: x and y of (1, 2, 3) swap to (2, 1, 3), then (7, 8, 9) is added, giving (9,
    // 9, 12). Translating before swapping would give (10, 8, 12).
    QCOMPARE(Scene::transformPoint(nodes[0].transform, {1, 2, 3}), (Scene::Vector{9, 9, 12}));
    QCOMPARE(nodes[1].name, child.name);
    QCOMPARE(nodes[1].parent, 0);
    QCOMPARE(nodes[1].meshes, (std::vector<std::uint32_t>{0, 0}));
    // The description sets no pivot, hidden flag or mesh frame, so these must come out neutral: a
    // zero pivot, a node that shows and an identity matrix.
    QCOMPARE(nodes[1].pivot, (Scene::Vector{0, 0, 0}));
    QVERIFY(!nodes[1].hidden);
    QCOMPARE(made.data->meshes[0].frameInverse, Scene::identity);
}

void TestDescribedScene::skins_data()
{
    QTest::addColumn<std::uint32_t>("vertex");
    // Indices of bones, heaviest first. Vertex 0 has weights of 0.5, 0.4, 0.3 and 0.2 from bones
    // 1, 3, 4 and 2. The fifth, 0.1 from bone 0, is dropped, and the rest are divided by their sum
    // of 1.4.
    QTest::addColumn<Joints>("joints");
    QTest::addColumn<Colour>("weights"); // four a vertex

    // The bones of the table in skins(), each of a node of its own.
    QTest::newRow("five weights: the four heaviest, summing to 1")
        << 0u << Joints{1, 3, 4, 2} << Colour{0.5f / 1.4f, 0.4f / 1.4f, 0.3f / 1.4f, 0.2f / 1.4f};
    // 0.3 and 0.3 sum to 0.6, so each becomes 0.5. Of two equal weights the lower bone is expected
    // first.
    QTest::newRow("two weights that do not sum to 1") << 1u << Joints{0, 2, 0, 0}
                                                      << Colour{0.5f, 0.5f, 0, 0};
    QTest::newRow("one weight") << 2u << Joints{4, 0, 0, 0} << Colour{1, 0, 0, 0};
    QTest::newRow("no joint") << 3u << Joints{0, 0, 0, 0} << Colour{0, 0, 0, 0};
    // All three are left out before the weights are scaled, so the vertex ends like one that no
    // bone names, with no NaN from dividing by a sum of 0.
    QTest::newRow("weights of 0, below 0 and not a number: no joint")
        << 4u << Joints{0, 0, 0, 0} << Colour{0, 0, 0, 0};
}

void TestDescribedScene::skins()
{
    QFETCH(std::uint32_t, vertex);
    QFETCH(Joints, joints);
    QFETCH(Colour, weights);

    // bone:      0    1    2    3    4
    // vertex 0: 0.1  0.5  0.2  0.4  0.3
    // vertex 1: 0.3   -   0.3   -    -
    // vertex 2:  -    -    -    -   0.6
    // vertex 4: 0    -0.5  NaN  -    -
    const std::vector<std::vector<DescribedScene::Weight>> byBone = {
        {{0, 0.1f}, {1, 0.3f}, {4, 0.0f}},
        {{0, 0.5f}, {4, -0.5f}},
        {{0, 0.2f}, {1, 0.3f}, {4, std::numeric_limits<float>::quiet_NaN()}},
        {{0, 0.4f}},
        {{0, 0.3f}, {2, 0.6f}, {99, 1.0f}}};
    // Node 0 is the root and nodes 1 to 5 carry one bone each.
    DescribedScene scene = withNodes(6);
    DescribedScene::Mesh rigged = mesh(1);
    // Five vertices, so that vertex 3, which no bone names, and vertex 4 exist. The last bone also
    // weighs vertex 99, which does not: that weight must be passed over without the scene being
    // refused.
    rigged.positions.resize(3 * 5, 0.0f);
    for (std::size_t b = 0; b < byBone.size(); ++b) {
        DescribedScene::Bone bone;
        // Bone b sits on node b + 1, so the two numberings differ and a mix-up of them would show.
        bone.node = std::uint32_t(b + 1);
        // Row-major, with the bone's number as its translation along x in element 3. Each bone's
        // matrix can thus be told from the others.
        bone.offset = {1, 0, 0, float(b), 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        bone.weights = byBone[b];
        rigged.bones.push_back(bone);
    }
    scene.meshes.push_back(std::move(rigged));
    scene.nodes[1].meshes = {0};

    const SceneFromDescription made = sceneFromDescription(std::move(scene));
    QVERIFY(made.data);
    const Scene::Mesh& m = made.data->meshes[0];
    QVERIFY(m.skin);
    const Scene::Skin& skin = *m.skin;
    // The skin's joints are nodes, whereas vertexJoints holds positions in this list: a vertex
    // joint of 3 means node 4.
    QCOMPARE(skin.joints, (std::vector<std::uint32_t>{1, 2, 3, 4, 5}));
    QCOMPARE(skin.inverseBind.size(), std::size_t(5));
    // Column-major: bone 3's translation along x.
    QCOMPARE(skin.inverseBind[3][12], 3.0f);
    QCOMPARE(skin.inverseBind[3][3], 0.0f);
    // Four slots for each of the five vertices, used or not. Vertex 99 has added none.
    QCOMPARE(skin.vertexJoints.size(), std::size_t(20));
    QCOMPARE(skin.vertexWeights.size(), std::size_t(20));
    for (std::size_t i = 0; i < 4; ++i) {
        const std::size_t at = 4 * vertex + i;
        QVERIFY2(near(skin.vertexWeights[at], weights[i], tolerance),
                 QByteArray::number(skin.vertexWeights[at]).constData());
        // A slot of weight 0 has no effect, so whatever joint it names is accepted.
        if (weights[i] > 0)
            QCOMPARE(skin.vertexJoints[at], joints[i]);
    }
}

void TestDescribedScene::animations()
{
    DescribedScene scene = withNodes(2);
    DescribedScene::Channel channel;
    channel.node = 1;
    channel.positionInterpolation = DescribedScene::Interpolation::step;
    channel.rotationInterpolation = DescribedScene::Interpolation::linear;
    channel.scaleInterpolation = DescribedScene::Interpolation::step;
    // Out of order on purpose: times 2, 0, 1 must come out as 0, 1, 2. The x of each value equals
    // its time, so the loop below also shows that values travel with their keys.
    channel.positions = {{2.0f, {2, 0, 0}}, {0.0f, {0, 0, 0}}, {1.0f, {1, 0, 0}}};
    channel.rotations = {{0.5f, {0, 0, 0, 1}}};
    channel.scalings = {{1.0f, {2, 2, 2}}, {0.0f, {1, 1, 1}}};
    scene.animations.push_back({"walk", 2.0f, {channel}});
    // An animation without channels is kept, with its name and length.
    scene.animations.push_back({"run", 0.5f, {}});

    const SceneFromDescription made = sceneFromDescription(std::move(scene));
    QVERIFY(made.data);
    const std::vector<Scene::Animation>& animations = made.data->animations;
    QCOMPARE(animations.size(), std::size_t(2));
    QCOMPARE(animations[0].name, std::string("walk"));
    QCOMPARE(animations[0].seconds, 2.0f);
    QCOMPARE(animations[1].name, std::string("run"));
    QCOMPARE(animations[1].seconds, 0.5f);
    QCOMPARE(animations[0].tracks.size(), std::size_t(1));
    const Scene::Track& track = animations[0].tracks[0];
    QCOMPARE(track.node, 1u);
    QCOMPARE(track.positionInterpolation, Scene::Interpolation::step);
    QCOMPARE(track.rotationInterpolation, Scene::Interpolation::linear);
    QCOMPARE(track.scaleInterpolation, Scene::Interpolation::step);
    QCOMPARE(track.positions.size(), std::size_t(3));
    for (std::size_t k = 0; k < 3; ++k) {
        QCOMPARE(track.positions[k].time, float(k));
        QCOMPARE(track.positions[k].value[0], float(k));
    }
    QCOMPARE(track.rotations.size(), std::size_t(1));
    QCOMPARE(track.rotations[0].value, (std::array<float, 4>{0, 0, 0, 1}));
    // The two scalings were described last first, so they too must have been sorted: time 0 leads,
    // and the value of 2 follows with time 1.
    QCOMPARE(track.scalings[0].time, 0.0f);
    QCOMPARE(track.scalings[1].value[0], 2.0f);
}

void TestDescribedScene::upAxis_data()
{
    QTest::addColumn<int>("axis");
    QTest::addColumn<bool>("negative");

    QTest::newRow("x") << 0 << false;
    QTest::newRow("y") << 1 << false;
    QTest::newRow("z") << 2 << false;
    QTest::newRow("-y") << 1 << true;
}

void TestDescribedScene::upAxis()
{
    QFETCH(int, axis);
    QFETCH(bool, negative);

    DescribedScene scene;
    scene.upAxis = std::uint8_t(axis);
    scene.upNegative = negative;
    const SceneFromDescription made = sceneFromDescription(std::move(scene));
    QVERIFY(made.data);
    QCOMPARE(int(made.data->up.axis), axis);
    QCOMPARE(made.data->up.negative, negative);
}

void TestDescribedScene::incomplete_data()
{
    // An optional, since absent and empty differ: absent means the scene is whole, while an empty
    // string means it is incomplete for no stated reason.
    QTest::addColumn<std::optional<std::string>>("incomplete");
    QTest::addColumn<QString>("reason");

    QTest::newRow("whole") << std::optional<std::string>() << QString();
    QTest::newRow("the library's reason")
        << std::optional<std::string>("Collada: no geometry in the scene")
        << "Collada: no geometry in the scene";
    // Gets a stock reason, because an empty incompleteReason is what a whole scene has and the two
    // could not be told apart.
    QTest::newRow("no reason given") << std::optional<std::string>("")
                                     << "the file is incomplete";
}

void TestDescribedScene::incomplete()
{
    QFETCH(std::optional<std::string>, incomplete);
    QFETCH(QString, reason);

    DescribedScene scene = shown(mesh(1), 1);
    scene.incomplete = incomplete;
    const SceneFromDescription made = sceneFromDescription(std::move(scene));
    // Being incomplete is no ground for refusal: the data is made, mesh included, and carries the
    // reason with it.
    QVERIFY(made.data);
    QCOMPARE(QString::fromStdString(made.data->incompleteReason), reason);
    QCOMPARE(made.data->meshes.size(), std::size_t(1));
}

void TestDescribedScene::refusals_data()
{
    // A function and not a scene, so that each large scene is built when its row runs. Otherwise
    // all of them would be in memory at once while the table is filled.
    QTest::addColumn<MakeScene>("make");
    QTest::addColumn<QString>("refusal"); // empty where it is taken

    // 2,097,152 faces at most, a mesh counting once each time it is shown.
    QTest::newRow("faces at the bound") << MakeScene([] { return shown(mesh(1024), 2048); })
                                        << QString();
    // 1024 * 2049 = 2,098,176: one more showing of the mesh than the bound allows.
    QTest::newRow("faces past the bound")
        << MakeScene([] { return shown(mesh(1024), 2049); })
        << "its nodes draw 2,098,176 faces, more than the 2,097,152 the viewer draws";
    // Without nodes each mesh counts once: 1,048,576 + 1,048,577 = 2,097,153, one past the bound,
    // though either mesh alone would be taken.
    QTest::newRow("faces past the bound, no nodes")
        << MakeScene([] {
               DescribedScene scene;
               scene.meshes = {mesh(1 << 20), mesh((1 << 20) + 1)};
               return scene;
           })
        << "its nodes draw 2,097,153 faces, more than the 2,097,152 the viewer draws";
    // Lines and points have a bound of their own, twice that of faces: 4096 * 1024 = 4,194,304.
    QTest::newRow("lines at the bound") << MakeScene([] { return shown(mesh(4096, 2), 1024); })
                                        << QString();
    QTest::newRow("lines past the bound")
        << MakeScene([] { return shown(mesh(4096, 2), 1025); })
        << "its nodes draw 4,198,400 points and lines, more than the 4,194,304 the viewer draws";
    QTest::newRow("points past the bound")
        << MakeScene([] { return shown(mesh((1 << 22) + 1, 1), 1); })
        << "its nodes draw 4,194,305 points and lines, more than the 4,194,304 the viewer draws";
    // The mesh is empty, so the bounds on faces and lines play no part. What is counted is each
    // time a mesh is shown, not the meshes in the list, of which there is one.
    QTest::newRow("meshes shown at the bound") << MakeScene([] { return shown(mesh(0), 16384); })
                                               << QString();
    QTest::newRow("meshes shown past the bound")
        << MakeScene([] { return shown(mesh(0), 16385); })
        << "it holds more than 16384 meshes to draw";
    QTest::newRow("nodes at the bound") << MakeScene([] { return withNodes(16384); }) << QString();
    QTest::newRow("nodes past the bound") << MakeScene([] { return withNodes(16385); })
                                          << "it holds more than 16384 nodes";
    // 1 << 21 is 2,097,152 keys, the most that is taken.
    QTest::newRow("keys at the bound") << MakeScene([] { return withKeys(1 << 21); }) << QString();
    QTest::newRow("keys past the bound") << MakeScene([] { return withKeys((1 << 21) + 1); })
                                         << "its animation has more than 2097152 keys";
    // Each animation is well within the bound, but keys are summed over all of them: 2 * 1,048,577
    // = 2,097,154.
    QTest::newRow("keys of two animations past the bound")
        << MakeScene([] { return withKeys((1 << 20) + 1, 2); })
        << "its animation has more than 2097152 keys";
}

void TestDescribedScene::refusals()
{
    QFETCH(MakeScene, make);
    QFETCH(QString, refusal);

    const SceneFromDescription made = sceneFromDescription(make());
    // Compared first, so that a failure prints the refusal. The next line then holds that data is
    // missing exactly when a refusal is given.
    QCOMPARE(QString::fromStdString(made.refusal), refusal);
    QCOMPARE(!made.data, !refusal.isEmpty());
}

// Makes a main() without an application object, as nothing here needs an event loop or a window.
QTEST_APPLESS_MAIN(TestDescribedScene)
#include "tst_describedscene.moc"
