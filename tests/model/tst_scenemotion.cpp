// What moves a neutral scene, without a GL context: its tracks played over
// the rest transforms, its skins blended on the processor, and the box
// around what it draws.
#include "scenemotion.h"

#include "geometrytext.h"

#include <QTest>

#include <cmath>
#include <limits>
#include <numbers>

using Vec3 = Scene::Vector;
using Positions = std::vector<Scene::Key<3>>;
using Rotations = std::vector<Scene::Key<4>>;
// QFETCH and addColumn pass values through QVariant, so each type used as a table column must be
// known to the meta-type system. A new column type needs a line here as well.
Q_DECLARE_METATYPE(Vec3)
Q_DECLARE_METATYPE(Scene::Track)
Q_DECLARE_METATYPE(Scene::Matrix)
Q_DECLARE_METATYPE(Scene::Data)

namespace
{

// Coordinates in the tables stay at about 12 or below, where a float's own rounding is near 1e-6.
// The margin leaves room for the errors of sines, square roots and blends that follow one another.
constexpr double tolerance = 1e-4;
// Multiplying by this turns degrees into radians. It is a float so that the angles stay floats all
// the way into std::cos and std::sin.
constexpr float degree = std::numbers::pi_v<float> / 180.0f;

// Written out by hand rather than made of quaternions, so that the player's
// turning is checked against something of another making.
Scene::Matrix placed(Vec3 translation, float degreesAboutZ = 0.0f, float scale = 1.0f)
{
    // The matrix is stored column by column: the images of the x, y and z axes, then the
    // translation. With 90° and scale 2 the x axis becomes (0, 2, 0) and the y axis (-2, 0, 0),
    // while z is just stretched to (0, 0, 2).
    const float c = std::cos(degreesAboutZ * degree), s = std::sin(degreesAboutZ * degree);
    return {c * scale, s * scale, 0, 0, -s * scale, c * scale, 0, 0, 0, 0, scale, 0,
            translation[0], translation[1], translation[2], 1};
}

// The rotation of degrees about z as a quaternion.
Scene::Quaternion aboutZ(float degrees)
{
    // The scalar part comes first and the angle is halved: 90° gives (0.707, 0, 0, 0.707) and 270°
    // gives (-0.707, 0, 0, 0.707). The negative scalar part in the second is what the shorter-arc
    // row depends on.
    return {std::cos(degrees * degree / 2), 0, 0, std::sin(degrees * degree / 2)};
}

QByteArray describeMatrix(const Scene::Matrix& m)
{
    return describe(m);
}

// QVERIFY2 returns from this helper and not from the test that called it. After a mismatch the
// failure is recorded, but the caller goes on with its next statement.
void compareMatrices(const Scene::Matrix& actual, const Scene::Matrix& expected)
{
    QVERIFY2(near(actual, expected, tolerance),
             "got " + describeMatrix(actual) + ", expected " + describeMatrix(expected));
}

// As with the matrices, a mismatch marks the test as failed without stopping the caller, so a test
// comparing two points can report on both.
void comparePoints(const Vec3& actual, const Vec3& expected)
{
    QVERIFY2(near(actual, expected, tolerance),
             "got " + describe(actual) + ", expected " + describe(expected));
}

// One node at rest where given, keyed by track through an animation of
// seconds.
Scene::Data oneNode(const Scene::Matrix& rest, Scene::Track track, float seconds = 2.0f)
{
    // The node has parent -1, so its world matrix is its local one and a test can compare the two
    // directly. Whatever node the track named before is overwritten with 0.
    Scene::Data data;
    data.nodes.push_back({"node", -1, rest, {}, {}, false});
    track.node = 0;
    // The default of two seconds is longer than the keys of the interpolation rows, which end at 1
    // s. That leaves frames 30 to 60 for checking that the last key is held.
    data.animations.push_back({"take", seconds, {std::move(track)}});
    return data;
}

Scene::Pose poseOf(const Scene::Data& data, float frame)
{
    Scene::Pose pose;
    // The motion lives just for this statement while the pose is returned, so the pose has to own
    // its values. Tests that pose the same scene repeatedly keep a motion of their own instead.
    trackMotion(data)->poseAt(frame, pose);
    return pose;
}

// A track keying one of a node's parts.
template <typename Keys>
Scene::Track keyed(Keys Scene::Track::*part, Scene::Interpolation Scene::Track::*interpolationOfPart,
                   Keys keys, Scene::Interpolation interpolation)
{
    // The two member pointers choose which key array and which interpolation setting are filled.
    // The track's other key arrays stay empty, which means those parts come from the node's rest
    // transform.
    Scene::Track track;
    track.*interpolationOfPart = interpolation;
    track.*part = std::move(keys);
    return track;
}

// Each key is a time in seconds followed by x, y and z. The position replaces the rest translation
// and is not added to it.
Scene::Track positions(Positions keys, Scene::Interpolation interpolation = Scene::Interpolation::linear)
{
    return keyed(&Scene::Track::positions, &Scene::Track::positionInterpolation, std::move(keys),
                 interpolation);
}

// Each key is a time in seconds followed by a quaternion, scalar part first. The values go in as
// given, so a row can pass quaternions that are not of unit length.
Scene::Track rotations(Rotations keys, Scene::Interpolation interpolation = Scene::Interpolation::linear)
{
    return keyed(&Scene::Track::rotations, &Scene::Track::rotationInterpolation, std::move(keys),
                 interpolation);
}

// Each key is a time in seconds followed by one factor per axis. The factors replace the rest
// scale.
Scene::Track scalings(Positions keys, Scene::Interpolation interpolation = Scene::Interpolation::linear)
{
    return keyed(&Scene::Track::scalings, &Scene::Track::scaleInterpolation, std::move(keys),
                 interpolation);
}

// The rig of the skinning tests. Node 0 is the root, 1 the joint a at the
// origin, 2 the joint b one unit along x from a (a bone along x), 3 the
// node that shows the mesh, 10 along x. Over one second a rises by 2
// along z and b turns 90° about z.
//   vertex 0 (0, 0, 0): a alone
//   vertex 1 (2, 0, 0): a and b, half each
//   vertex 2 (2, 1, 0): b alone
//   vertex 3 (0, 1, 0): no joint, so it follows node 3
// Every normal is (1, 0, 0).
Scene::Data rig()
{
    // Parents are pushed before their children, since a node's parent is an index into the same
    // array and the player takes a node naming a later one as a root.
    Scene::Data data;
    data.nodes.push_back({"root", -1, Scene::identity, {}, {}, false});
    data.nodes.push_back({"a", 0, Scene::identity, {}, {}, false});
    data.nodes.push_back({"b", 1, placed({1, 0, 0}), {}, {}, false});
    data.nodes.push_back({"shows", 0, placed({10, 0, 0}), {}, {0}, false});
    Scene::Mesh mesh;
    mesh.name = "rigged";
    mesh.positions = {0, 0, 0, 2, 0, 0, 2, 1, 0, 0, 1, 0};
    mesh.normals = {1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0};
    mesh.indices = {0, 1, 2, 0, 2, 3};
    mesh.primitives.push_back({Scene::Primitive::triangles, Scene::noMaterial, 0, 6});
    Scene::Skin skin;
    // Vertices refer to joints by their place in this list and not by node: joint 0 is node 1 (a),
    // joint 1 is node 2 (b).
    skin.joints = {1, 2};
    // Each matrix takes a point from mesh space to its joint's space at binding. b stands at x =
    // 1, so its matrix moves by -1, and at rest world times inverse bind is the identity for both
    // joints.
    skin.inverseBind = {Scene::identity, placed({-1, 0, 0})};
    // Four joint slots per vertex, in step with the weights below. An unused slot says joint 0 but
    // has weight 0, so it adds nothing.
    skin.vertexJoints = {0, 0, 0, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0};
    // Vertex 1 has its halves in slots 0 and 1. Vertex 3 has four zeros, which is how a vertex
    // without a joint is told apart from one bound to joint 0.
    skin.vertexWeights = {1, 0, 0, 0, 0.5f, 0.5f, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0};
    mesh.skin = std::move(skin);
    data.meshes.push_back(std::move(mesh));
    // b is a's child, so this rise lifts b too: at one second b's origin is at (1, 0, 2).
    Scene::Track rise = positions({{0.0f, {0, 0, 0}}, {1.0f, {0, 0, 2}}});
    rise.node = 1;
    // With rotation alone keyed, b keeps its rest translation of one unit along x and turns about
    // its own origin.
    Scene::Track turn = rotations({{0.0f, aboutZ(0)}, {1.0f, aboutZ(90)}});
    turn.node = 2;
    data.animations.push_back({"bend", 1.0f, {rise, turn}});
    return data;
}

// Three floats per vertex: v = 2 reads elements 6, 7 and 8. The array must hold at least 3v + 3
// values, as nothing is checked here.
Vec3 vertexOf(const std::vector<float>& values, int v)
{
    return {values[std::size_t(3 * v)], values[std::size_t(3 * v + 1)],
            values[std::size_t(3 * v + 2)]};
}

// The corners of a box from the origin to size.
Scene::Mesh box(Vec3 size)
{
    Scene::Mesh mesh;
    // The bits of the corner number choose the axes: corner 5 is binary 101, so it lies at (x, 0,
    // z) of size. Corners 0 to 3 form the face at z = 0.
    for (int corner = 0; corner < 8; ++corner)
        for (int axis = 0; axis < 3; ++axis)
            mesh.positions.push_back((corner >> axis) & 1 ? size[std::size_t(axis)] : 0.0f);
    // The indices name just corners 0 to 3, yet the rows of the bounds test expect the full depth
    // of the box. The box around a mesh is thus taken from all its stored positions, once it has
    // something to draw.
    mesh.indices = {0, 1, 2, 1, 3, 2};
    mesh.primitives.push_back({Scene::Primitive::points, Scene::noMaterial, 0, 6});
    return mesh;
}

// One unit box is stored once, and every place becomes a root node showing mesh 0. An empty list
// would leave a mesh that no node shows.
Scene::Data boxShownAt(std::vector<Vec3> places)
{
    Scene::Data data;
    data.meshes.push_back(box({1, 1, 1}));
    for (const Vec3& place : places)
        data.nodes.push_back({"box", -1, placed(place), {}, {0}, false});
    return data;
}

} // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data fills the rows for the slot
// of the same name without the ending. The class has no fields: each test builds its own scene, so
// the order of the tests does not matter.
class TestSceneMotion : public QObject
{
    Q_OBJECT

private slots:
    void interpolation_data();
    void interpolation();
    void hierarchy_data();
    void hierarchy();
    void clockAndMoving_data();
    void clockAndMoving();
    void finiteFromFiniteKeys_data();
    void finiteFromFiniteKeys();
    void poseKeepsItsArrays();
    void skinning_data();
    void skinning();
    void skinningIgnoresWhatIsOutOfRange();
    void skinningKeepsItsArrays();
    void bounds_data();
    void bounds();
};

// Frames run at 30 a second while keys are in seconds, so frame 15 is 0.5 s and frame 30 is 1 s.
// Each row poses a single root node for one frame and gives the whole matrix expected of it.
void TestSceneMotion::interpolation_data()
{
    QTest::addColumn<Scene::Matrix>("rest");
    QTest::addColumn<Scene::Track>("track");
    QTest::addColumn<float>("frame");
    QTest::addColumn<Scene::Matrix>("expected");

    using Scene::Interpolation;
    const Positions line = {{0.0f, {0, 0, 0}}, {1.0f, {3, 6, 9}}};
    // The first key is at 0.5 s, or frame 15, so frame 3 lies before it and takes its value. Frame
    // 50, about 1.67 s, is past the last key but still within the clock of two seconds.
    const Positions later = {{0.5f, {1, 0, 0}}, {1.0f, {2, 0, 0}}};
    QTest::newRow("linear, midway") << Scene::identity << positions(line) << 15.0f
                                    << placed({1.5f, 3, 4.5f});
    QTest::newRow("linear, a third") << Scene::identity << positions(line) << 10.0f
                                     << placed({1, 2, 3});
    QTest::newRow("before the first key, held") << Scene::identity << positions(later) << 3.0f
                                                << placed({1, 0, 0});
    QTest::newRow("after the last key, held") << Scene::identity << positions(later) << 50.0f
                                              << placed({2, 0, 0});
    // Frame 900 would be 30 s on a clock that ends at 2 s. The last key's value is expected, with
    // nothing carried on along the line and no starting over.
    QTest::newRow("past the clock's end, clamped") << Scene::identity << positions(line) << 900.0f
                                                   << placed({3, 6, 9});
    // A negative frame is taken as frame 0, which is itself before the first key, so that key's
    // value comes out.
    QTest::newRow("before frame 0, clamped") << Scene::identity << positions(later) << -7.0f
                                             << placed({1, 0, 0});
    const Positions steps = {{0.0f, {0, 0, 0}}, {1.0f, {4, 0, 0}}};
    // Frame 29.5 is about 0.98 s. A linear blend would give nearly 4 here, while a step keeps the
    // earlier key's 0 up to the next key's time.
    QTest::newRow("step, just before the key") << Scene::identity
                                               << positions(steps, Interpolation::step) << 29.5f
                                               << placed({0, 0, 0});
    // A key takes effect exactly at its own time. Searching for the last key strictly before the
    // time would give 0 instead of 4.
    QTest::newRow("step, at the key") << Scene::identity << positions(steps, Interpolation::step)
                                      << 30.0f << placed({4, 0, 0});
    // Two keys at 0.5 s: a jump, the second of them holding from then on.
    const Positions jump = {{0.0f, {0, 0, 0}}, {0.5f, {1, 0, 0}}, {0.5f, {5, 0, 0}},
                            {1.0f, {7, 0, 0}}};
    // Frame 7.5 is 0.25 s, halfway from 0 to the first of the equal keys: 0.5. The pair has no
    // length in time, so a blend must not be formed between its two keys.
    QTest::newRow("equal times, just before") << Scene::identity << positions(jump) << 7.5f
                                              << placed({0.5f, 0, 0});
    QTest::newRow("equal times, at them") << Scene::identity << positions(jump) << 15.0f
                                          << placed({5, 0, 0});
    // Frame 22.5 is 0.75 s, halfway from the second equal key to the last one: (5 + 7) / 2 = 6.
    QTest::newRow("equal times, after them") << Scene::identity << positions(jump) << 22.5f
                                             << placed({6, 0, 0});
    // The same keys as in the first row but reversed, with the same result expected. A search that
    // relied on rising times would fail on them.
    const Positions unsorted = {{1.0f, {3, 6, 9}}, {0.0f, {0, 0, 0}}};
    QTest::newRow("keys out of order") << Scene::identity << positions(unsorted) << 15.0f
                                       << placed({1.5f, 3, 4.5f});

    // 0.5 s is half of the quarter turn, 45°. The expected matrix is made of a sine and a cosine
    // and not of the quaternions under test.
    QTest::newRow("slerp, a quarter turn midway")
        << Scene::identity << rotations({{0.0f, aboutZ(0)}, {1.0f, aboutZ(90)}}) << 15.0f
        << placed({0, 0, 0}, 45);
    // 270° one way is 90° the other: the shorter arc goes back.
    QTest::newRow("slerp, the shorter arc")
        << Scene::identity << rotations({{0.0f, aboutZ(0)}, {1.0f, aboutZ(270)}}) << 15.0f
        << placed({0, 0, 0}, -45);
    // The same rotation with every sign turned: still a quarter turn.
    const Scene::Quaternion q = aboutZ(90);
    // The scalar product with the first key is -0.707. Unless one sign is turned, the blend takes
    // the long way of 270° and gives -90° after a third of the time, not 30°.
    QTest::newRow("slerp, a key of the other sign")
        << Scene::identity << rotations({{0.0f, aboutZ(0)}, {1.0f, {-q[0], -q[1], -q[2], -q[3]}}})
        << 10.0f << placed({0, 0, 0}, 30);
    // Made of unit length, the keys are no turn and a half turn about z, so midway is 90°.
    // Blending them as they stand gives (1.5, 0, 0, 1), which is a turn of about 67°.
    QTest::newRow("slerp, keys not of unit length")
        << Scene::identity << rotations({{0.0f, {3, 0, 0, 0}}, {1.0f, {0, 0, 0, 2}}}) << 15.0f
        << placed({0, 0, 0}, 90);
    // Stepping applies to rotations too: at frame 29, just under 1 s, the first key still holds.
    QTest::newRow("rotation, step")
        << Scene::identity
        << rotations({{0.0f, aboutZ(0)}, {1.0f, aboutZ(90)}}, Interpolation::step) << 29.0f
        << placed({0, 0, 0}, 0);
    // The factor is blended in a straight line: halfway from 1 to 3 is 2.
    QTest::newRow("scale, linear")
        << Scene::identity << scalings({{0.0f, {1, 1, 1}}, {1.0f, {3, 3, 3}}}) << 15.0f
        << placed({0, 0, 0}, 0, 2);

    // A node keyed in one part keeps its rest transform's other parts.
    const Scene::Matrix rest = placed({1, 2, 3}, 30, 2);
    // At 1 s the key's 90° stands in place of the rest's 30° and is not added to make 120°. The
    // rest matrix has to be split into translation, rotation and scale for this to work.
    QTest::newRow("only rotation keyed: rest translation and scale kept")
        << rest << rotations({{0.0f, aboutZ(0)}, {1.0f, aboutZ(90)}}) << 30.0f
        << placed({1, 2, 3}, 90, 2);
    // Halfway between the keys is (2, 2, 2), which replaces the rest translation (1, 2, 3).
    QTest::newRow("only position keyed: rest rotation and scale kept")
        << rest << positions({{0.0f, {0, 0, 0}}, {1.0f, {4, 4, 4}}}) << 15.0f
        << placed({2, 2, 2}, 30, 2);
    // A lone key holds at every time, so at frame 15 the scale is 5 in place of the rest's 2.
    QTest::newRow("only scale keyed: rest translation and rotation kept")
        << rest << scalings({{0.0f, {5, 5, 5}}}) << 15.0f << placed({1, 2, 3}, 30, 5);
    // All three parts come from the rest transform here, so splitting it and putting it together
    // again must return the same matrix.
    QTest::newRow("a track of no keys: the rest transform")
        << rest << Scene::Track{} << 15.0f << rest;
}

void TestSceneMotion::interpolation()
{
    QFETCH(Scene::Matrix, rest);
    QFETCH(Scene::Track, track);
    QFETCH(float, frame);
    QFETCH(Scene::Matrix, expected);

    const Scene::Pose pose = poseOf(oneNode(rest, track), frame);
    // QCOMPARE returns on failure, so the element below is read just when it exists.
    QCOMPARE(pose.world.size(), std::size_t(1));
    compareMatrices(pose.world[0], expected);
    // The flags run in step with the nodes, so one node means one flag. The keys in these rows
    // must leave the node shown.
    QCOMPARE(pose.hidden, std::vector<bool>{false});
}

// Each row looks at one node of the scene built in the test itself. The node's origin is enough to
// show whether its parents' transforms were applied, and in which order.
void TestSceneMotion::hierarchy_data()
{
    QTest::addColumn<float>("frame");
    QTest::addColumn<int>("node");
    QTest::addColumn<Vec3>("origin"); // where the node's origin goes

    // The root turns a quarter about z over one second; its child stands
    // one along x from it, and the grandchild one further along x from
    // the child, rising by 3 along z over the second. A fourth node names
    // a parent after itself and stands at the top.
    QTest::newRow("child at rest") << 0.0f << 1 << Vec3{1, 0, 0};
    QTest::newRow("grandchild at rest") << 0.0f << 2 << Vec3{2, 0, 0};
    QTest::newRow("child turned with the root") << 30.0f << 1 << Vec3{0, 1, 0};
    // The grandchild's own position is (1, 0, 3) and the child adds 1 along x, giving (2, 0, 3) in
    // the root's space. The root's quarter turn takes that to (0, 2, 3).
    QTest::newRow("grandchild turned and risen") << 30.0f << 2 << Vec3{0, 2, 3};
    // Half the time gives half the turn, 45°, and half the rise, 1.5. The distance of 2 from the z
    // axis stays, since the turn is blended as an arc.
    QTest::newRow("grandchild midway")
        << 15.0f << 2 << Vec3{2 * std::cos(45 * degree), 2 * std::sin(45 * degree), 1.5f};
    QTest::newRow("a parent after the node: taken as a root") << 30.0f << 3 << Vec3{0, 0, 7};
}

void TestSceneMotion::hierarchy()
{
    QFETCH(float, frame);
    QFETCH(int, node);
    QFETCH(Vec3, origin);

    Scene::Data data;
    data.nodes.push_back({"root", -1, Scene::identity, {}, {}, false});
    data.nodes.push_back({"child", 0, placed({1, 0, 0}), {}, {}, false});
    data.nodes.push_back({"grandchild", 1, placed({1, 0, 0}), {}, {}, false});
    // This node has index 3 and names parent 5, beyond the end of the array. Its world matrix must
    // be its rest transform alone, without reading a matrix that is not there.
    data.nodes.push_back({"stray", 5, placed({0, 0, 7}), {}, {}, false});
    Scene::Track turn = rotations({{0.0f, aboutZ(0)}, {1.0f, aboutZ(90)}});
    turn.node = 0;
    // A keyed position replaces the rest translation, so the keys repeat the rest's x of 1.
    // Without it the grandchild would fall back onto the child.
    Scene::Track rise = positions({{0.0f, {1, 0, 0}}, {1.0f, {1, 0, 3}}});
    rise.node = 2;
    data.animations.push_back({"", 1.0f, {turn, rise}});

    const Scene::Pose pose = poseOf(data, frame);
    QCOMPARE(pose.world.size(), std::size_t(4));
    // The origin goes to the matrix's translation, which for a child already includes all its
    // parents' turning.
    comparePoints(Scene::transformPoint(pose.world[std::size_t(node)], {0, 0, 0}), origin);
}

// A clock counts both ends: one second at 30 frames a second is 31 frames, two seconds are 61.
// Whether anything moves is told separately, so a scene can have many frames and still stand
// still.
void TestSceneMotion::clockAndMoving_data()
{
    QTest::addColumn<Scene::Data>("data");
    QTest::addColumn<int>("frames");
    QTest::addColumn<bool>("moves");

    const Positions twoPlaces = {{0.0f, {0, 0, 0}}, {1.0f, {1, 0, 0}}};
    Scene::Data still;
    still.nodes.push_back({"node", -1, Scene::identity, {}, {}, false});
    // Without an animation there is one frame, the rest pose.
    QTest::newRow("no animation") << still << 1 << false;
    QTest::newRow("two keys apart") << oneNode(Scene::identity, positions(twoPlaces), 1.0f) << 31
                                    << true;
    QTest::newRow("one key") << oneNode(Scene::identity, positions({{0.5f, {1, 0, 0}}}), 1.0f)
                             << 31 << false;
    // Comparing the number of keys is not enough, as two keys may hold the same value. The values
    // decide.
    QTest::newRow("one value at two times")
        << oneNode(Scene::identity, positions({{0.0f, {1, 0, 0}}, {1.0f, {1, 0, 0}}}), 1.0f) << 31
        << false;
    QTest::newRow("two values at one time")
        << oneNode(Scene::identity, positions({{0.5f, {1, 0, 0}}, {0.5f, {2, 0, 0}}}), 1.0f) << 31
        << false;
    QTest::newRow("turning") << oneNode(Scene::identity,
                                        rotations({{0.0f, aboutZ(0)}, {2.0f, aboutZ(10)}}), 2.0f)
                             << 61 << true;
    // The keys differ, but just frame 0 exists, so there is no second frame in which the node
    // could be elsewhere.
    QTest::newRow("a clock of no length") << oneNode(Scene::identity, positions(twoPlaces), 0.0f)
                                          << 1 << false;
    // The scene has node 0 alone, so a track of node 4 moves nothing and must not be used to index
    // the nodes. The frame count still follows the animation's length.
    Scene::Data stray = oneNode(Scene::identity, positions(twoPlaces), 1.0f);
    stray.animations[0].tracks[0].node = 4;
    QTest::newRow("a track of a node that is not there") << stray << 31 << false;
    // Only the first track of a node moves it.
    Scene::Data second = oneNode(Scene::identity, positions({{0.0f, {1, 0, 0}}}), 1.0f);
    // Appending an element of a vector to the vector itself is allowed: push_back has to work even
    // when it reallocates. The copy is then given keys that would move the node if it were used.
    second.animations[0].tracks.push_back(second.animations[0].tracks[0]);
    second.animations[0].tracks[1].positions = twoPlaces;
    QTest::newRow("a second track of the node") << second << 31 << false;
}

void TestSceneMotion::clockAndMoving()
{
    QFETCH(Scene::Data, data);
    QFETCH(int, frames);
    QFETCH(bool, moves);

    const std::unique_ptr<Scene::Motion> motion = trackMotion(data);
    QCOMPARE(motion->frameCount(), frames);
    QCOMPARE(motion->moves(), moves);
}

// Each row has finite keys, or a frame, for which the plain formula overflows or divides by zero.
// The result's values are left open; they just have to be finite.
void TestSceneMotion::finiteFromFiniteKeys_data()
{
    QTest::addColumn<Scene::Track>("track");
    QTest::addColumn<float>("frame");

    // From -max to max the difference overflows to infinity, so a + (b - a) * t is not finite.
    // Weighting each end first, as in a * (1 - t) + b * t, gives 0 midway.
    const float huge = std::numeric_limits<float>::max();
    QTest::newRow("positions at the ends of the floats")
        << positions({{0.0f, {-huge, huge, huge}}, {1.0f, {huge, -huge, huge}}}) << 15.0f;
    // The gap between the keys is the smallest positive float. Its reciprocal overflows to
    // infinity, and infinity times a time of 0 is not a number.
    QTest::newRow("keys a hair apart")
        << positions({{0.0f, {0, 0, 0}}, {std::numeric_limits<float>::denorm_min(), {1, 1, 1}}})
        << 0.0f;
    // Making a quaternion of length 0 into one of unit length divides 0 by 0 unless that case is
    // caught first.
    QTest::newRow("a rotation of no length") << rotations({{0.0f, {0, 0, 0, 0}}, {1.0f, {0, 0, 0, 0}}})
                                             << 15.0f;
    // Both keys are the same rotation with opposite signs. Whether or not a sign is turned, the
    // sine of the angle between them is 0 or close to it, and the usual formula divides by it.
    QTest::newRow("opposite rotations")
        << rotations({{0.0f, {1, 0, 0, 0}}, {1.0f, {-1, 0, 0, 0}}}) << 15.0f;
    QTest::newRow("a scale of 0") << scalings({{0.0f, {0, 0, 0}}, {1.0f, {0, 0, 0}}}) << 15.0f;
    // Comparisons with NaN are false, so a clamp made of them lets NaN through. The frame has to
    // be tested for it before it becomes a time or an index.
    QTest::newRow("a frame that is not a number")
        << positions({{0.0f, {0, 0, 0}}, {1.0f, {1, 1, 1}}})
        << std::numeric_limits<float>::quiet_NaN();
}

// The rest matrix below also has a z axis of length 0, so taking it apart must not divide by an
// axis length unchecked. Parts without keys come from it, which brings the hard matrix into every
// row.
void TestSceneMotion::finiteFromFiniteKeys()
{
    QFETCH(Scene::Track, track);
    QFETCH(float, frame);

    // A rest transform that a shear and a mirror make hard to take apart.
    const Scene::Matrix rest = {-1, 0.5f, 0, 0, 0.25f, 1, 0, 0, 0, 0, 0, 0, 1, 2, 3, 1};
    const Scene::Pose pose = poseOf(oneNode(rest, track, 1.0f), frame);
    for (float element : pose.world[0])
        QVERIFY2(std::isfinite(element), describeMatrix(pose.world[0]).constData());
}

// A pose is filled anew for each frame that is played. Passing the same one again must reuse its
// memory, so the address of the matrices has to stay the same between two different frames.
void TestSceneMotion::poseKeepsItsArrays()
{
    const Scene::Data data = rig();
    const std::unique_ptr<Scene::Motion> motion = trackMotion(data);
    Scene::Pose pose;
    motion->poseAt(3.0f, pose);
    const Scene::Matrix* world = pose.world.data();
    motion->poseAt(20.0f, pose);
    QCOMPARE(pose.world.data(), world);
    QCOMPARE(pose.world.size(), data.nodes.size());
    QCOMPARE(pose.hidden.size(), data.nodes.size());
}

// World positions of the rig's vertices at the start, middle and end. Vertices bound to joints do
// not get the showing node's 10 along x: vertex 0 stays at x = 0, while the unbound vertex 3 goes
// from (0, 1, 0) to (10, 1, 0).
void TestSceneMotion::skinning_data()
{
    QTest::addColumn<float>("frame");
    QTest::addColumn<int>("vertex");
    QTest::addColumn<Vec3>("position");
    QTest::addColumn<Vec3>("normal");

    const float c = std::cos(45 * degree);
    QTest::newRow("at rest, a") << 0.0f << 0 << Vec3{0, 0, 0} << Vec3{1, 0, 0};
    QTest::newRow("at rest, a and b") << 0.0f << 1 << Vec3{2, 0, 0} << Vec3{1, 0, 0};
    QTest::newRow("at rest, b") << 0.0f << 2 << Vec3{2, 1, 0} << Vec3{1, 0, 0};
    QTest::newRow("at rest, no joint") << 0.0f << 3 << Vec3{10, 1, 0} << Vec3{1, 0, 0};
    // Half a second: a has risen 1, b has turned 45° about (1, 0, 1).
    QTest::newRow("midway, a") << 15.0f << 0 << Vec3{0, 0, 1} << Vec3{1, 0, 0};
    // Half (2, 0, 1) and half (1 + c, c, 1); the normals' blend (1 + c, c)
    // made of unit length.
    const float blendLength = std::hypot(1 + c, c);
    // In numbers: a gives (2, 0, 1) and b gives (1.707, 0.707, 1), so half of each is (1.854,
    // 0.354, 1). The normal comes out as (0.924, 0.383, 0), halfway between 0° and 45°.
    QTest::newRow("midway, a and b") << 15.0f << 1 << Vec3{(3 + c) / 2, c / 2, 1}
                                     << Vec3{(1 + c) / blendLength, c / blendLength, 0};
    // (1, 1) from b's origin turned 45° is (0, 2c).
    QTest::newRow("midway, b") << 15.0f << 2 << Vec3{1, 2 * c, 1} << Vec3{c, c, 0};
    QTest::newRow("midway, no joint") << 15.0f << 3 << Vec3{10, 1, 0} << Vec3{1, 0, 0};
    // One second: a has risen 2, b has turned 90°.
    QTest::newRow("at the end, a") << 30.0f << 0 << Vec3{0, 0, 2} << Vec3{1, 0, 0};
    // a carries the vertex to (2, 0, 2), and b turns it about (1, 0, 2) to (1, 1, 2); the mean is
    // (1.5, 0.5, 2). The normals (1, 0, 0) and (0, 1, 0) blend to 45° once made of unit length.
    QTest::newRow("at the end, a and b") << 30.0f << 1 << Vec3{1.5f, 0.5f, 2}
                                         << Vec3{c, c, 0};
    // From b's origin the vertex is at (1, 1), which a quarter turn takes to (-1, 1). Adding b's
    // place (1, 0, 2) gives (0, 1, 2).
    QTest::newRow("at the end, b") << 30.0f << 2 << Vec3{0, 1, 2} << Vec3{0, 1, 0};
    QTest::newRow("at the end, no joint") << 30.0f << 3 << Vec3{10, 1, 0} << Vec3{1, 0, 0};
}

void TestSceneMotion::skinning()
{
    QFETCH(float, frame);
    QFETCH(int, vertex);
    QFETCH(Vec3, position);
    QFETCH(Vec3, normal);

    const Scene::Data data = rig();
    const Scene::Pose pose = poseOf(data, frame);
    std::vector<float> positions, normals;
    // The mesh is left as it is and the results go to the two arrays. The matrix of node 3 is
    // passed because unbound vertices follow the node that shows the mesh.
    skinVertices(data.meshes[0], pose, pose.world[3], positions, normals);
    QCOMPARE(positions.size(), std::size_t(12));
    QCOMPARE(normals.size(), std::size_t(12));
    comparePoints(vertexOf(positions, vertex), position);
    comparePoints(vertexOf(normals, vertex), normal);
}

// A bad influence is dropped and the remaining weights are scaled to a sum of 1. Without the
// scaling vertex 0 would come out at half of (0, 0, 2), which is (0, 0, 1). A vertex with no
// usable influence follows the showing node, as vertex 2 does from (2, 1, 0) to (12, 1, 0).
void TestSceneMotion::skinningIgnoresWhatIsOutOfRange()
{
    Scene::Data data = rig();
    Scene::Skin& skin = *data.meshes[0].skin;
    // Vertex 0: half on a, half on a joint index past the joints. Vertex 1:
    // half on a, half on b, but b now names a node the scene lacks. Vertex
    // 2: a weight that is not a number. Vertex 3's arrays are cut off.
    skin.vertexJoints = {0, 9, 0, 0, 0, 1, 0, 0, 1, 0, 0, 0};
    skin.vertexWeights = {0.5f, 0.5f, 0, 0, 0.5f, 0.5f, 0, 0,
                          std::numeric_limits<float>::quiet_NaN(), 0, 0, 0};
    // The joint index 1 is still within the list, but the node it leads to is not in the scene.
    // Both steps of the lookup therefore need their own check.
    skin.joints[1] = 40;
    data.meshes[0].normals.clear();

    const Scene::Pose pose = poseOf(data, 30.0f);
    // The old contents must go: a mesh without normals has to leave an empty array, or a caller
    // would use stale values.
    std::vector<float> positions, normals = {1, 2, 3};
    skinVertices(data.meshes[0], pose, pose.world[3], positions, normals);
    QCOMPARE(normals.size(), std::size_t(0));
    comparePoints(vertexOf(positions, 0), {0, 0, 2});  // a alone
    comparePoints(vertexOf(positions, 1), {2, 0, 2});  // a alone
    comparePoints(vertexOf(positions, 2), {12, 1, 0}); // no joint
    comparePoints(vertexOf(positions, 3), {10, 1, 0}); // no joint
}

// Skinning runs again for every frame, so calling it with the same arrays must not allocate anew.
// Unchanged addresses show that the memory was reused.
void TestSceneMotion::skinningKeepsItsArrays()
{
    const Scene::Data data = rig();
    const std::unique_ptr<Scene::Motion> motion = trackMotion(data);
    Scene::Pose pose;
    motion->poseAt(0.0f, pose);
    std::vector<float> positions, normals;
    skinVertices(data.meshes[0], pose, pose.world[3], positions, normals);
    const float* positionData = positions.data();
    const float* normalData = normals.data();
    motion->poseAt(30.0f, pose);
    skinVertices(data.meshes[0], pose, pose.world[3], positions, normals);
    QCOMPARE(positions.data(), positionData);
    QCOMPARE(normals.data(), normalData);
    // Equal addresses alone would also pass if the second call did nothing. Vertex 2 was at (2, 1,
    // 0) after the first call, so this shows that the values were replaced.
    comparePoints(vertexOf(positions, 2), {0, 1, 2});
}

// The expected corners are in the view's space, where z points up. The hidden node is set by the
// test after posing, because these scenes have nothing that hides one.
void TestSceneMotion::bounds_data()
{
    QTest::addColumn<Scene::Data>("data");
    QTest::addColumn<float>("frame");
    QTest::addColumn<bool>("empty");
    QTest::addColumn<Vec3>("min");
    QTest::addColumn<Vec3>("max");
    QTest::addColumn<int>("hiddenNode"); // hidden in the pose, or -1

    QTest::newRow("one node") << boxShownAt({{1, 2, 3}}) << 0.0f << false << Vec3{1, 2, 3}
                              << Vec3{2, 3, 4} << -1;
    // The box must cover both places: x from 0 to 5 + 1, and z from -2 up to the first box's 1.
    QTest::newRow("a mesh shown by two nodes") << boxShownAt({{0, 0, 0}, {5, 0, -2}}) << 0.0f
                                               << false << Vec3{0, 0, -2} << Vec3{6, 1, 1} << -1;
    Scene::Data yUp;
    // Sides of 2, 3 and 4 make a swapped axis show in the result. The y side of 3 becomes the
    // height, and the z side of 4 runs from 0 down to -4 along the view's y.
    yUp.meshes.push_back(box({2, 3, 4}));
    yUp.nodes.push_back({"box", -1, Scene::identity, {}, {0}, false});
    yUp.up = {1, false};
    // The file's y is the view's z, its z the view's −y.
    QTest::newRow("y up") << yUp << 0.0f << false << Vec3{0, -4, 0} << Vec3{2, 0, 3} << -1;
    Scene::Data xDown = yUp;
    // The first value is the axis and the second says that its negative end is up. So the file's x
    // from 0 to 2 becomes the view's z from 0 to -2.
    xDown.up = {0, true};
    // The file's y is the view's x, its z the view's −y, its x the view's −z.
    QTest::newRow("x down") << xDown << 0.0f << false << Vec3{0, -4, -2} << Vec3{3, 0, 0} << -1;
    // With no nodes the pose has no matrices, so the mesh counts once with its positions as
    // stored.
    Scene::Data unplaced;
    unplaced.meshes.push_back(box({1, 2, 3}));
    QTest::newRow("no nodes: where the mesh is stored") << unplaced << 0.0f << false
                                                        << Vec3{0, 0, 0} << Vec3{1, 2, 3} << -1;
    // The pivot is subtracted from the vertices before the node places them: 0 to 1 along x and y
    // becomes -1 to 0.
    Scene::Data pivoted = boxShownAt({{0, 0, 0}});
    pivoted.nodes[0].pivot = {1, 1, 0};
    QTest::newRow("the pivot taken off") << pivoted << 0.0f << false << Vec3{-1, -1, 0}
                                         << Vec3{0, 0, 1} << -1;
    // The mesh's own matrix is applied to its points as well as the node's: z from 0 to 1 moves to
    // -10 to -9.
    Scene::Data framed = boxShownAt({{0, 0, 0}});
    framed.meshes[0].frameInverse = placed({0, 0, -10});
    QTest::newRow("the mesh's frame undone") << framed << 0.0f << false << Vec3{0, 0, -10}
                                             << Vec3{1, 1, -9} << -1;
    // The positions stay and just the primitives go, so the result must be empty although there
    // are points that could be measured.
    Scene::Data empty = boxShownAt({{0, 0, 0}});
    empty.meshes[0].primitives.clear();
    QTest::newRow("a hidden node left out") << boxShownAt({{0, 0, 0}, {5, 0, 0}}) << 0.0f << false
                                            << Vec3{0, 0, 0} << Vec3{1, 1, 1} << 1;
    QTest::newRow("a mesh that draws nothing") << empty << 0.0f << true << Vec3{} << Vec3{} << -1;
    QTest::newRow("nothing at all") << Scene::Data{} << 0.0f << true << Vec3{} << Vec3{} << -1;
    Scene::Data moving = boxShownAt({{0, 0, 0}});
    // Frame 15 is half of the second, so the box has moved 2 of the 4 units along y and covers 2
    // to 3.
    Scene::Track slide = positions({{0.0f, {0, 0, 0}}, {1.0f, {0, 4, 0}}});
    moving.animations.push_back({"", 1.0f, {slide}});
    QTest::newRow("moved by its track") << moving << 15.0f << false << Vec3{0, 2, 0}
                                        << Vec3{1, 3, 1} << -1;
    // The rig's points at the end: (0, 0, 2), (1.5, 0.5, 2), (0, 1, 2)
    // and the unbound (10, 1, 0).
    QTest::newRow("skinned") << rig() << 30.0f << false << Vec3{0, 0, 0} << Vec3{10, 1, 2} << -1;
    // The turn to the view's axes comes after skinning: y from 0 to 1 becomes the height, and z
    // from 0 to 2 becomes y from 0 to -2.
    Scene::Data riggedYUp = rig();
    riggedYUp.up = {1, false};
    QTest::newRow("skinned, y up") << riggedYUp << 30.0f << false << Vec3{0, -2, 0}
                                   << Vec3{10, 0, 1} << -1;
}

void TestSceneMotion::bounds()
{
    QFETCH(Scene::Data, data);
    QFETCH(float, frame);
    QFETCH(bool, empty);
    QFETCH(Vec3, min);
    QFETCH(Vec3, max);
    QFETCH(int, hiddenNode);

    Scene::Pose pose = poseOf(data, frame);
    // The flag is changed in the pose and not in the scene, so the row also shows that the box
    // follows the pose's flags.
    if (hiddenNode >= 0)
        pose.hidden[std::size_t(hiddenNode)] = true;
    const Scene::Bounds bounds = boundsOf(data, pose);
    QCOMPARE(bounds.empty, empty);
    // An empty box has no corners that mean anything, so min and max are left uncompared.
    if (empty)
        return;
    comparePoints(bounds.min, min);
    comparePoints(bounds.max, max);
}

// The tests need no application object, so main makes none. The moc output is included below it
// because the class with Q_OBJECT is declared in a source file and not in a header.
QTEST_APPLESS_MAIN(TestSceneMotion)
#include "tst_scenemotion.moc"
