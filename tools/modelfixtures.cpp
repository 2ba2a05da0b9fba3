/*
 * Builds small lib3ds scenes in memory, each made to show one feature or edge case of a 3DS model.
 * A maker fills a SceneBuilder with materials, meshes, nodes and keys, and returns the file that
 * finish() gives. Objects are tied together by name: a face names its material and an object node
 * names its mesh, so a wrong or absent name is itself a case to build. Two tables map fixture
 * names to makers, one for scenes that play and one for scenes that cannot. The public lookups
 * call the maker they find, so two requests for one name give two separate scenes, while the name
 * lists are made once from the same tables.
 */
#include "modelfixtures.h"

#include "modelfixtures_builder.h"

#include <lib3ds/file.h>
#include <lib3ds/material.h>
#include <lib3ds/mesh.h>
#include <lib3ds/node.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <utility>

namespace
{

using NodeType = SceneBuilder::NodeType;

// A small right triangle with its corner at (x, y), facing +z.
std::vector<Vec3> triangleAt(float x, float y)
{
    // The points run counter-clockwise seen from +z, which is what makes the face look that way.
    // The legs are 0.08 long, so triangles placed 0.11 apart, as in hierarchy(), leave a gap of
    // 0.03.
    return {{x, y, 0.0f}, {x + 0.08f, y, 0.0f}, {x, y + 0.08f, 0.0f}};
}

// Fits any mesh whose first three points are its triangle. The empty name means no material, and
// the last value is the smoothing group.
const std::vector<BuilderFace> oneFace{{{0, 1, 2}, "", 1}};

// One triangle, one object node of the same name.
void addTriangleObject(SceneBuilder& scene, const std::string& name, float x,
                       const std::string& material = "", Lib3dsNode* parent = nullptr)
{
    // Mesh and node must have the same name: lib3ds finds the mesh of an object node by looking
    // its name up, as the node holds no pointer to it.
    scene.addMesh(name, triangleAt(x, 0.0f), {{{0, 1, 2}, material, 1}});
    scene.addNode(NodeType::object, name, parent);
}

// No keys are added, so the scenes made with 0, 1, 3 and 100 frames differ in nothing but the
// frame count.
Lib3dsFile* framesFixture(int frames)
{
    SceneBuilder scene;
    scene.setFrames(frames);
    addTriangleObject(scene, "Tri", 0.0f);
    return scene.finish();
}

// Meshes only: lib3ds writes no keyframer section without nodes.
Lib3dsFile* noKeyframer()
{
    SceneBuilder scene;
    scene.addMesh("Tri", triangleAt(0.0f, 0.0f), oneFace);
    return scene.finish();
}

// Every kind of node with children, a dummy, a hidden node and a node
// without a mesh, each mesh a triangle at its own x.
Lib3dsFile* hierarchy()
{
    SceneBuilder scene;
    scene.setFrames(5);
    float x = -0.9f;
    // Gives each mesh a place of its own, so that what is drawn at a given x tells which mesh it
    // was. The 16 meshes start at x = -0.9, -0.79, -0.68 and so on up to 0.75, and the last ends
    // at 0.83, still within -1 to 1. Adding or moving a call shifts the triangles that come after
    // it.
    const auto meshAt = [&](const std::string& name) {
        scene.addMesh(name, triangleAt(x, 0.0f), oneFace);
        x += 0.11f;
    };
    // Adds the mesh first and then its node, and returns the node so that it can serve as the
    // parent of the next one.
    const auto object = [&](const std::string& name, Lib3dsNode* parent = nullptr) {
        meshAt(name);
        return scene.addNode(NodeType::object, name, parent);
    };

    // A mesh named like the dummy, so drawing the dummy would show.
    meshAt("$$$DUMMY");
    Lib3dsNode* dummy = scene.addNode(NodeType::object, "$$$DUMMY");
    object("E", dummy);

    Lib3dsNode* a = object("A");
    object("A2", a); // added before its sibling: lib3ds orders children by name
    object("A1", a);
    Lib3dsNode* b = object("B");
    // The inner call runs first, since its result is the outer one's parent. B1 therefore takes
    // the earlier x and B11 the next, giving a chain three deep: B, B1, B11.
    object("B11", object("B1", b));

    // C, D and T get meshes although their nodes are a camera, a light and a target. Anyone who
    // looks meshes up by name without checking the node's type would draw them, and the triangle
    // would show at its own x.
    meshAt("C");
    object("C1", scene.addNode(NodeType::camera, "C"));
    meshAt("D");
    object("D1", scene.addNode(NodeType::light, "D"));
    meshAt("T");
    object("T1", scene.addNode(NodeType::target, "T"));

    // Hidden by a key at frame 0, unlike hiddenFlag(), which marks the node itself.
    scene.addHideKey(object("H"), 0);
    // M has a node but no mesh, so there is nothing to draw for it, yet its child M1 has a mesh
    // and hangs below it.
    object("M1", scene.addNode(NodeType::object, "M")); // no mesh named M
    return scene.finish();
}

// Varies one value at a time: the shininess fixtures keep the strength at 1 and change the
// fraction, while the strength fixtures keep the fraction at 0.5.
Lib3dsFile* shininess(float fraction, float strength = 1.0f)
{
    SceneBuilder scene;
    scene.addMaterial("Shiny", {0.2f, 0.4f, 0.6f}, {0.8f, 0.6f, 0.4f}, fraction, strength);
    addTriangleObject(scene, "Tri", 0.0f, "Shiny");
    return scene.finish();
}

// The scene holds the material "Shiny" whatever the face names. With "" the face asks for none,
// and with "Nowhere" it asks for one that the file lacks.
Lib3dsFile* material(const std::string& faceMaterial)
{
    SceneBuilder scene;
    scene.addMaterial("Shiny", {0.2f, 0.4f, 0.6f}, {0.8f, 0.6f, 0.4f}, 0.5f);
    addTriangleObject(scene, "Tri", 0.0f, faceMaterial);
    return scene.finish();
}

// A material face, then a face with none, in one mesh.
Lib3dsFile* defaultAfterMaterial()
{
    SceneBuilder scene;
    scene.addMaterial("Shiny", {0.2f, 0.4f, 0.6f}, {0.8f, 0.6f, 0.4f}, 0.5f);
    std::vector<Vec3> points = triangleAt(0.0f, 0.0f);
    const std::vector<Vec3> second = triangleAt(0.3f, 0.0f);
    // The second triangle's points go behind the first's, so its face uses indices 3 to 5. The two
    // share no point, and only the order of the faces links them: state left over from "Shiny"
    // would show on the second.
    points.insert(points.end(), second.begin(), second.end());
    scene.addMesh("Tri", points, {{{0, 1, 2}, "Shiny", 1}, {{3, 4, 5}, "", 1}});
    scene.addNode(NodeType::object, "Tri");
    return scene.finish();
}

// count must be from 0 to 3, as it cuts a prefix off a list of three. The mesh has three points,
// so 3 gives one texel for each and 2 leaves the last point without one.
Lib3dsFile* texels(int count)
{
    SceneBuilder scene;
    Lib3dsMesh* mesh = scene.addMesh("Tri", triangleAt(0.0f, 0.0f), oneFace);
    const std::vector<Texel> all{{0.125f, 0.25f}, {0.375f, 0.5f}, {0.625f, 0.75f}};
    scene.setTexels(mesh, std::vector<Texel>(all.begin(), all.begin() + count));
    scene.addNode(NodeType::object, "Tri");
    return scene.finish();
}

// Three separate offsets along x meet here: the mesh frame (0.5), the pivot (0.25) and the
// position key (-0.125). Their sizes differ and are exact in binary, so leaving out any one of
// them moves the triangle by an amount that tells which it was.
Lib3dsFile* meshMatrix()
{
    SceneBuilder scene;
    Lib3dsMesh* mesh = scene.addMesh("Tri", triangleAt(0.0f, 0.0f), oneFace);
    scene.shiftMeshFrame(mesh, {ModelFixtures::meshShift, 0.0f, 0.0f});
    Lib3dsNode* node = scene.addNode(NodeType::object, "Tri");
    node->data.object.pivot[0] = ModelFixtures::pivotX;
    scene.addPositionKey(node, 0, {ModelFixtures::positionX, 0.0f, 0.0f});
    return scene.finish();
}

// A mesh frame squashed flat: it has no inverse.
Lib3dsFile* singularMatrix()
{
    SceneBuilder scene;
    Lib3dsMesh* mesh = scene.addMesh("Tri", triangleAt(0.25f, 0.25f), oneFace);
    // With its z axis scaled to 0 the matrix has determinant 0. Only the matrix changes; the
    // points that addMesh stored stay as they are.
    mesh->matrix[2][2] = 0.0f;
    scene.addNode(NodeType::object, "Tri");
    return scene.finish();
}

Lib3dsFile* crowdedPoint()
{
    SceneBuilder scene;
    std::vector<Vec3> points{{0.0f, 0.0f, 0.5f}};
    std::vector<BuilderFace> faces;
    // Point 0 is the apex and points 1 to n are the rim, so face i joins 0, 1 + i and the rim
    // point after it.
    const int n = ModelFixtures::crowdedFaces;
    for (int i = 0; i < n; ++i) {
        const double angle = 2.0 * std::numbers::pi * i / n;
        points.push_back({static_cast<float>(0.5 * std::cos(angle)),
                          static_cast<float>(0.5 * std::sin(angle)), 0.0f});
        // The modulo closes the cone. With n = 200, face 0 uses rim points 1 and 2, while face 199
        // uses 200 and 1 + 200 % 200 = 1. Without it the last face would ask for point 201, which
        // does not exist.
        const auto next = static_cast<std::uint16_t>(1 + (i + 1) % n);
        faces.push_back({{0, static_cast<std::uint16_t>(1 + i), next}, "", 1});
    }
    scene.addMesh("Cone", points, faces);
    scene.addNode(NodeType::object, "Cone");
    return scene.finish();
}

Lib3dsFile* animated()
{
    SceneBuilder scene;
    scene.setFrames(ModelFixtures::animatedFrames);
    // The triangle stands off the z axis, its corner at a distance of 0.25, so the turn carries it
    // along an arc and does not merely spin it in place.
    scene.addMesh("Tri", triangleAt(0.25f, 0.0f), oneFace);
    Lib3dsNode* node = scene.addNode(NodeType::object, "Tri");
    scene.addRotationKey(node, 0, 0.0f, {0.0f, 0.0f, 1.0f});
    scene.addRotationKey(node, ModelFixtures::animatedFrames, std::numbers::pi_v<float> / 2,
                         {0.0f, 0.0f, 1.0f});
    scene.addPositionKey(node, 0, {0.0f, 0.0f, 0.0f});
    return scene.finish();
}

// A triangle covering most of the view, with texels, in a white material
// whose texture map names an image file.
Lib3dsFile* textureMap()
{
    return ModelFixtures::mappedTriangle(ModelFixtures::textureMapFile,
                                         ModelFixtures::MapSlot::texture1, {1.0f, 1.0f, 1.0f});
}

// The glass triangle lies wholly within the outline of the wall behind it, so the wall can show
// through at each of its points. The leading A and B keep the glass before the wall where lib3ds
// orders nodes by name, which makes drawing in plain node order meet the glass first.
Lib3dsFile* transparent()
{
    SceneBuilder scene;
    scene.addMaterial("Wall", {1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 0.0f);
    Lib3dsMaterial* glass =
        scene.addMaterial("Glass", {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 0.0f);
    glass->transparency = ModelFixtures::glassTransparency;
    // Nearer is lower z under an identity projection.
    scene.addMesh("AGlass", {{-0.6f, -0.6f, -0.5f}, {0.6f, -0.6f, -0.5f}, {-0.6f, 0.6f, -0.5f}},
                  {{{0, 1, 2}, "Glass", 1}});
    scene.addMesh("BWall", {{-0.8f, -0.8f, 0.5f}, {0.8f, -0.8f, 0.5f}, {-0.8f, 0.8f, 0.5f}},
                  {{{0, 1, 2}, "Wall", 1}});
    scene.addNode(NodeType::object, "AGlass");
    scene.addNode(NodeType::object, "BWall");
    return scene.finish();
}

// A white triangle whose front faces away from +z, where the viewer and
// the light are.
Lib3dsFile* facingAway(bool twoSided)
{
    SceneBuilder scene;
    Lib3dsMaterial* material =
        scene.addMaterial("Paper", {1.0f, 1.0f, 1.0f}, {0.0f, 0.0f, 0.0f}, 0.0f);
    material->two_sided = twoSided;
    // Clockwise seen from +z: the edges from the first point are (0, 1) and (1, 0), whose cross
    // product has z = -1. Swapping two indices would turn the face round and leave the two-sided
    // flag with nothing to show.
    scene.addMesh("Tri", {{-0.5f, -0.5f, 0.0f}, {-0.5f, 0.5f, 0.0f}, {0.5f, -0.5f, 0.0f}},
                  {{{0, 1, 2}, "Paper", 1}});
    scene.addNode(NodeType::object, "Tri");
    return scene.finish();
}

// "Shown" has no flag and serves as the comparison: a reader that drops both triangles, or
// neither, can be told from one that heeds the flag.
Lib3dsFile* hiddenFlag()
{
    SceneBuilder scene;
    addTriangleObject(scene, "Shown", 0.0f);
    scene.addMesh("Flagged", triangleAt(0.3f, 0.0f), oneFace);
    SceneBuilder::setHiddenFlag(scene.addNode(NodeType::object, "Flagged"));
    return scene.finish();
}

// A triangle whose centroid is centre, stored as a modeller stores a
// moved object: in world coordinates, its own frame at frameOrigin.
Lib3dsMesh* partAt(SceneBuilder& scene, const std::string& name, Vec3 centre, Vec3 frameOrigin)
{
    // The corners lie at -r, 2r and -r from the centre along x, and at -r, -r and 2r along y. Each
    // set sums to 0, which puts the centroid exactly on the centre.
    const float r = 0.05f;
    Lib3dsMesh* mesh = scene.addMesh(name,
                                     {{centre[0] - r, centre[1] - r, centre[2]},
                                      {centre[0] + 2 * r, centre[1] - r, centre[2]},
                                      {centre[0] - r, centre[1] + 2 * r, centre[2]}},
                                     oneFace);
    SceneBuilder::setMeshFrameOrigin(mesh, frameOrigin);
    return mesh;
}

// Position keys give where a node's pivot lies in its parent's pivot frame;
// the pivot is given in the node's own mesh frame.
Lib3dsFile* wheels()
{
    SceneBuilder scene;
    // The last keys lie at frame wheelFrames = 10, so 11 is passed to take in frames 0 to 10.
    scene.setFrames(ModelFixtures::wheelFrames + 1);
    const Vec3 bodyCentre{0.0f, 0.0f, 0.0f};
    const Vec3 bodyOrigin{0.1f, 0.05f, 0.0f};
    partAt(scene, "Body", bodyCentre, bodyOrigin);
    Lib3dsNode* body = scene.addNode(NodeType::object, "Body");
    // Pivots are relative to the mesh frame, so the frame's origin is taken off: (0, 0, 0) - (0.1,
    // 0.05, 0) gives (-0.1, -0.05, 0). The origin is kept away from the centre on purpose of this
    // sum: were they equal, the pivot would be 0 and a reader that ignored it would still draw the
    // body in the right place.
    SceneBuilder::setPivot(body, {bodyCentre[0] - bodyOrigin[0], bodyCentre[1] - bodyOrigin[1],
                                  bodyCentre[2] - bodyOrigin[2]});
    scene.addPositionKey(body, 0, bodyCentre);
    scene.addPositionKey(body, ModelFixtures::wheelFrames,
                         {bodyCentre[0] + ModelFixtures::bodyTravel, bodyCentre[1], bodyCentre[2]});
    scene.addRotationKey(body, 0, 0.0f, {0.0f, 0.0f, 1.0f});

    int n = 0;
    // Numbers the wheels by x and then y: Wheel1 is at (-0.6, -0.3), Wheel2 at (-0.6, 0.3), Wheel3
    // at (0.6, -0.3) and Wheel4 at (0.6, 0.3).
    for (float x : {-ModelFixtures::wheelX, ModelFixtures::wheelX})
        for (float y : {-ModelFixtures::wheelY, ModelFixtures::wheelY}) {
            const std::string name = "Wheel" + std::to_string(++n);
            const Vec3 centre{x, y, 0.0f};
            const Vec3 origin{x + 0.04f, y - 0.03f, 0.02f};
            partAt(scene, name, centre, origin);
            Lib3dsNode* wheel = scene.addNode(NodeType::object, name, body);
            SceneBuilder::setPivot(
                wheel, {centre[0] - origin[0], centre[1] - origin[1], centre[2] - origin[2]});
            const Vec3 fromBody{centre[0] - bodyCentre[0], centre[1] - bodyCentre[1],
                                centre[2] - bodyCentre[2]};
            // One key is enough, because the position is relative to the body and the parent
            // carries the wheel along. Wheel3 stays at x = 0.6 from the body while the body moves
            // by 0.2, so it ends at x = 0.8 in the world.
            scene.addPositionKey(wheel, 0, fromBody);
            scene.addRotationKey(wheel, 0, 0.0f, {1.0f, 0.0f, 0.0f});
            scene.addRotationKey(wheel, ModelFixtures::wheelFrames, std::numbers::pi_v<float> / 2,
                                 {1.0f, 0.0f, 0.0f});
        }
    return scene.finish();
}

// An axis-aligned cube of half-size half about the origin in one material,
// each face wound outwards.
void addCube(SceneBuilder& scene, const std::string& name, float half, const std::string& material)
{
    std::vector<Vec3> points;
    // The bits of i choose the signs: bit 0 for x, bit 1 for y and bit 2 for z. Corner 5, binary
    // 101, is (half, -half, half). The index lists below depend on this numbering.
    for (int i = 0; i < 8; ++i)
        points.push_back({(i & 1) ? half : -half, (i & 2) ? half : -half, (i & 4) ? half : -half});
    const std::vector<std::array<std::uint16_t, 4>> sides{
        {0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    std::vector<BuilderFace> faces;
    for (const auto& s : sides) {
        // Cuts each side along the diagonal from s[0] to s[2], keeping the winding of the four
        // corners. Smoothing group 0 leaves the faces unsmoothed, so the cube's edges stay sharp.
        faces.push_back({{s[0], s[1], s[2]}, material, 0});
        faces.push_back({{s[0], s[2], s[3]}, material, 0});
    }
    scene.addMesh(name, points, faces);
}

// A cube of half-size half in a cool colour, keyed by keys over frames.
Lib3dsFile* keyedCube(float half, int frames,
                      const std::function<void(SceneBuilder&, Lib3dsNode*)>& keys)
{
    SceneBuilder scene;
    scene.setFrames(frames + 1);
    scene.addMaterial("Teal", {0.1f, 0.6f, 0.7f}, {0.0f, 0.0f, 0.0f}, 0.0f, 0.0f);
    addCube(scene, "Box", half, "Teal");
    // The node is made before keys is called, so the callback gets one that already belongs to the
    // scene and has only to add its tracks.
    keys(scene, scene.addNode(NodeType::object, "Box"));
    return scene.finish();
}

// A cube that travels along x, far from where it started.
Lib3dsFile* traveller()
{
    // The cube spans x from -2 to 2 at the start and from 38 to 42 at the end, so bounds taken
    // from the first frame alone contain none of its final place.
    return keyedCube(ModelFixtures::travellerHalf, ModelFixtures::travelFrames,
                     [](SceneBuilder& scene, Lib3dsNode* node) {
                         scene.addPositionKey(node, 0, {0.0f, 0.0f, 0.0f});
                         scene.addPositionKey(node, ModelFixtures::travelFrames,
                                              {ModelFixtures::travelDistance, 0.0f, 0.0f});
                     });
}

// A cube about the origin that grows by growthFactor over its frames.
Lib3dsFile* growing()
{
    // The half-size goes from 25 to 25 * 1.9 = 47.5. The cube is centred on the origin, so it
    // grows evenly to all sides and its centre stays put.
    return keyedCube(ModelFixtures::growingHalf, ModelFixtures::growthFrames,
                     [](SceneBuilder& scene, Lib3dsNode* node) {
                         const float f = ModelFixtures::growthFactor;
                         scene.addScaleKey(node, 0, {1.0f, 1.0f, 1.0f});
                         scene.addScaleKey(node, ModelFixtures::growthFrames, {f, f, f});
                     });
}

// Two triangles over most of the view; the right one's only track is one
// hide key.
Lib3dsFile* hideKeyOnly()
{
    SceneBuilder scene;
    scene.setFrames(ModelFixtures::hideKeyFrame * 2);
    scene.addMesh("Stays", {{-0.8f, -0.6f, 0.0f}, {-0.1f, -0.6f, 0.0f}, {-0.8f, 0.6f, 0.0f}},
                  oneFace);
    scene.addNode(NodeType::object, "Stays");
    scene.addMesh("Vanishes", {{0.1f, -0.6f, 0.0f}, {0.8f, -0.6f, 0.0f}, {0.1f, 0.6f, 0.0f}},
                  oneFace);
    // The key is the node's only one, so code that looks for animation in position, rotation and
    // scale tracks alone would take this scene for a still one.
    scene.addHideKey(scene.addNode(NodeType::object, "Vanishes"), ModelFixtures::hideKeyFrame);
    return scene.finish();
}

// One mesh of four squares side by side, alternating two see-through
// materials face by face.
Lib3dsFile* twoGlasses()
{
    SceneBuilder scene;
    for (const auto& [name, colour] :
         {std::pair<const char*, Vec3>{"RedGlass", {1.0f, 0.1f, 0.1f}},
          std::pair<const char*, Vec3>{"BlueGlass", {0.1f, 0.2f, 1.0f}}})
        scene.addMaterial(name, colour, {0.0f, 0.0f, 0.0f}, 0.0f, 0.0f)->transparency = 0.4f;
    std::vector<Vec3> points;
    std::vector<BuilderFace> faces;
    for (int i = 0; i < 4; ++i) {
        const float x = -0.8f + 0.4f * static_cast<float>(i);
        // Each pane brings four points of its own, even where it touches its neighbour, so its
        // indices start at 0, 4, 8 or 12.
        const auto first = static_cast<std::uint16_t>(points.size());
        points.insert(points.end(),
                      {{x, -0.6f, 0.0f}, {x + 0.4f, -0.6f, 0.0f}, {x + 0.4f, 0.6f, 0.0f},
                       {x, 0.6f, 0.0f}});
        // The faces run red, blue, red, blue, two triangles at a time. Drawing them in order takes
        // four runs of one material, while grouping them by material takes two.
        const char* material = i % 2 == 0 ? "RedGlass" : "BlueGlass";
        const auto at = [first](int k) { return static_cast<std::uint16_t>(first + k); };
        faces.push_back({{at(0), at(1), at(2)}, material, 1});
        faces.push_back({{at(0), at(2), at(3)}, material, 1});
    }
    scene.addMesh("Panes", points, faces);
    scene.addNode(NodeType::object, "Panes");
    return scene.finish();
}

// The first three are tracks of the object node; roll belongs to a camera, so it also changes
// which node repeating() puts its keys on.
enum class Track { position, rotation, scale, roll };

// A triangle whose node repeats one track over keys at the given frames,
// or, for the roll, a camera beside it that does.
Lib3dsFile* repeating(Track track, std::vector<int> frames)
{
    SceneBuilder scene;
    scene.setFrames(10);
    scene.addMesh("Tri", triangleAt(0.0f, 0.0f), oneFace);
    Lib3dsNode* node = scene.addNode(NodeType::object, "Tri");
    // From here on node is the camera, so the keys and the repeat flag go to it and the triangle's
    // own node stays without keys.
    if (track == Track::roll)
        node = scene.addNode(NodeType::camera, "Camera");
    for (std::size_t k = 0; k < frames.size(); ++k) {
        // Starts at 1 and grows, so keys that share a frame still hold different values: two
        // position keys at frame 0 lie at x = 0.1 and 0.2. It also keeps the first scale from
        // being 0.
        const float step = static_cast<float>(k + 1);
        switch (track) {
        case Track::position:
            scene.addPositionKey(node, frames[k], {0.1f * step, 0.0f, 0.0f});
            break;
        case Track::rotation:
            scene.addRotationKey(node, frames[k], 0.5f * step, {0.0f, 0.0f, 1.0f});
            break;
        case Track::scale:
            scene.addScaleKey(node, frames[k], {step, step, step});
            break;
        case Track::roll:
            scene.addRollKey(node, frames[k], 10.0f * step);
            break;
        }
    }
    SceneBuilder::repeatTracks(node);
    return scene.finish();
}

const std::map<std::string, std::function<Lib3dsFile*()>>& unplayableMakers()
{
    using Frames = std::vector<int>;
    // std::bind stores its own copy of the frame list, and repeating() takes its list by value, so
    // one entry can be called again and again with the same result.
    static const std::map<std::string, std::function<Lib3dsFile*()>> all{
        {"repeatpositiononeframe", std::bind(repeating, Track::position, Frames{0, 0})},
        {"repeatrotationoneframe", std::bind(repeating, Track::rotation, Frames{0, 0})},
        {"repeatscaleoneframe", std::bind(repeating, Track::scale, Frames{0, 0})},
        {"repeatrolloneframe", std::bind(repeating, Track::roll, Frames{0, 0})},
        // Plays frames 0 to 4 and falls at 5.
        {"repeatpositionthreekeysatfive", std::bind(repeating, Track::position, Frames{5, 5, 5})},
    };
    return all;
}

// A std::map is walked in key order, so the names come out sorted as text, not in the order of the
// table: "frames100" comes before "frames3".
std::vector<std::string> namesOf(const std::map<std::string, std::function<Lib3dsFile*()>>& m)
{
    std::vector<std::string> all;
    for (const auto& entry : m)
        all.push_back(entry.first);
    return all;
}

// A new entry here is enough to make a scene reachable through fixture() and listed by
// fixtureNames(). Keys must be unique, since a map built from a list keeps the first of two equal
// keys and drops the other without a word. Makers that take arguments are wrapped in lambdas, as
// the table calls them with none.
const std::map<std::string, std::function<Lib3dsFile*()>>& makers()
{
    static const std::map<std::string, std::function<Lib3dsFile*()>> all{
        {"frames0", [] { return framesFixture(0); }},
        {"frames1", [] { return framesFixture(1); }},
        {"frames3", [] { return framesFixture(3); }},
        {"frames100", [] { return framesFixture(100); }},
        {"nokeyframer", noKeyframer},
        {"hierarchy", hierarchy},
        {"shininess0", [] { return shininess(0.0f); }},
        {"shininess50", [] { return shininess(0.5f); }},
        {"shininess75", [] { return shininess(0.75f); }},
        {"shininess100", [] { return shininess(1.0f); }},
        {"strength0", [] { return shininess(0.5f, 0.0f); }},
        {"strength50", [] { return shininess(0.5f, 0.5f); }},
        {"nomaterial", [] { return material(""); }},
        {"unknownmaterial", [] { return material("Nowhere"); }},
        {"defaultafter", defaultAfterMaterial},
        {"texels", [] { return texels(3); }},
        {"texelmismatch", [] { return texels(2); }},
        {"meshmatrix", meshMatrix},
        {"singularmatrix", singularMatrix},
        {"crowdedpoint", crowdedPoint},
        {"animated", animated},
        {"texturemap", textureMap},
        {"transparent", transparent},
        {"twosided", [] { return facingAway(true); }},
        {"onesided", [] { return facingAway(false); }},
        {"hiddenflag", hiddenFlag},
        {"wheels", wheels},
        {"traveller", traveller},
        {"growing", growing},
        {"hidekeyonly", hideKeyOnly},
        {"twoglasses", twoGlasses},
        {"mappedthenplain", ModelFixtures::mappedThenPlain},
    };
    return all;
}

} // namespace

Lib3dsFile* ModelFixtures::mappedTriangle(const std::string& mapName, MapSlot slot,
                                          std::array<float, 3> diffuse, float transparency)
{
    SceneBuilder scene;
    Lib3dsMaterial* material =
        scene.addMaterial("Mapped", diffuse, {1.0f, 1.0f, 1.0f}, 0.5f, 0.0f);
    material->transparency = transparency;
    // With an empty name no map is set and slot has no effect.
    if (!mapName.empty())
        SceneBuilder::setTextureMap(material, mapName, slot);
    Lib3dsMesh* mesh =
        scene.addMesh("Tri", {{-0.8f, -0.8f, 0.0f}, {0.8f, -0.8f, 0.0f}, {-0.8f, 0.8f, 0.0f}},
                      {{{0, 1, 2}, "Mapped", 1}});
    // The texels follow the corners, so the image runs from 0 to 1 as x and y run from -0.8 to
    // 0.8: the point (0, 0) has texel (0.5, 0.5).
    scene.setTexels(mesh, {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}});
    scene.addNode(NodeType::object, "Tri");
    return scene.finish();
}

Lib3dsFile* ModelFixtures::mappedThenPlain()
{
    SceneBuilder scene;
    for (const char* name : {"Mapped", "Plain"})
        SceneBuilder::setTextureMap(
            scene.addMaterial(name, {1.0f, 1.0f, 1.0f}, {0.0f, 0.0f, 0.0f}, 0.0f, 0.0f),
            quadrantMapFile);
    // The last corner sent of the mapped triangle has texel (0, 0), GL's
    // starting texture coordinate: drawn face by face or from arrays, the
    // plain triangle is then in the one colour of that texel.
    Lib3dsMesh* mapped = scene.addMesh(
        "AMapped", {{-0.8f, -0.6f, 0.0f}, {-0.1f, -0.6f, 0.0f}, {-0.8f, 0.6f, 0.0f}},
        {{{0, 1, 2}, "Mapped", 1}});
    scene.setTexels(mapped, {{1.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, 0.0f}});
    // This mesh gets no setTexels call, though its material names the same image as the first.
    // That is the whole difference between the two.
    scene.addMesh("BPlain", {{0.1f, -0.6f, 0.0f}, {0.8f, -0.6f, 0.0f}, {0.1f, 0.6f, 0.0f}},
                  {{{0, 1, 2}, "Plain", 1}});
    scene.addNode(NodeType::object, "AMapped");
    scene.addNode(NodeType::object, "BPlain");
    return scene.finish();
}

// With distinct set, material 3 gives "MAP3.PNG"; otherwise the number is ignored. manyMapped()
// takes its names from here, so a caller that needs the image files can ask for the same ones.
std::string ModelFixtures::mapNameOf(int material, bool distinct)
{
    return distinct ? "MAP" + std::to_string(material) + ".PNG" : std::string("SHARED.PNG");
}

Lib3dsFile* ModelFixtures::manyMapped(int materials, bool distinct)
{
    SceneBuilder scene;
    // The smallest square grid that holds them all: 5 materials give ceil(2.24) = 3 columns with
    // cells of 1.6 / 3 = 0.533, and triangle 4 goes to column 1, row 1. Raising the count to at
    // least 1 keeps columns from being 0, which the next line divides by.
    const int columns = static_cast<int>(std::ceil(std::sqrt(double(std::max(materials, 1)))));
    const float cell = 1.6f / static_cast<float>(columns);
    std::vector<Vec3> points;
    std::vector<Texel> texels;
    std::vector<BuilderFace> faces;
    for (int i = 0; i < materials; ++i) {
        const std::string name = "M" + std::to_string(i);
        Lib3dsMaterial* material =
            scene.addMaterial(name, {1.0f, 1.0f, 1.0f}, {0.0f, 0.0f, 0.0f}, 0.0f, 0.0f);
        SceneBuilder::setTextureMap(material, mapNameOf(i, distinct));
        const float x = -0.8f + cell * static_cast<float>(i % columns);
        const float y = -0.8f + cell * static_cast<float>(i / columns);
        // Face indices are 16 bits wide and each material takes three points, so the grid holds at
        // most 21845 materials.
        const auto first = static_cast<std::uint16_t>(points.size());
        points.insert(points.end(), {{x, y, 0.0f}, {x + cell, y, 0.0f}, {x, y + cell, 0.0f}});
        texels.insert(texels.end(), {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}});
        faces.push_back({{first, static_cast<std::uint16_t>(first + 1),
                          static_cast<std::uint16_t>(first + 2)},
                         name,
                         1});
    }
    Lib3dsMesh* mesh = scene.addMesh("Grid", points, faces);
    scene.setTexels(mesh, texels);
    scene.addNode(NodeType::object, "Grid");
    return scene.finish();
}

Lib3dsFile* ModelFixtures::highlight(float shininess, float strength)
{
    SceneBuilder scene;
    scene.addMaterial("Glossy", {0.5f, 0.5f, 0.5f}, {1.0f, 1.0f, 1.0f}, shininess, strength);
    scene.addMesh("Square",
                  {{-0.7f, -0.7f, 0.0f}, {0.7f, -0.7f, 0.0f}, {0.7f, 0.7f, 0.0f}, {-0.7f, 0.7f, 0.0f}},
                  {{{0, 1, 2}, "Glossy", 1}, {{0, 2, 3}, "Glossy", 1}});
    scene.addNode(NodeType::object, "Square");
    return scene.finish();
}

Lib3dsFile* ModelFixtures::normalsAgainstWinding()
{
    SceneBuilder scene;
    scene.addMaterial("Grey", {0.7f, 0.7f, 0.7f}, {0.0f, 0.0f, 0.0f}, 0.0f, 0.0f);
    std::vector<Vec3> points{
        {-0.6f, -0.6f, 0.0f}, {0.6f, -0.6f, 0.0f}, {0.6f, 0.6f, 0.0f}, {-0.6f, 0.6f, 0.0f}};
    std::vector<BuilderFace> faces{{{0, 1, 2}, "Grey", 1}, {{0, 2, 3}, "Grey", 1}};
    // Four slivers out from each corner, each wound to face -z.
    for (std::uint16_t corner = 0; corner < 4; ++corner) {
        // A copy and not a reference: the push_back calls below may move the vector's storage, and
        // a reference to the corner would then dangle.
        const Vec3 at = points[corner];
        const float out[2] = {at[0] > 0 ? 1.0f : -1.0f, at[1] > 0 ? 1.0f : -1.0f};
        for (int k = 0; k < 4; ++k) {
            // The four slivers of a corner reach 0.1, 0.12, 0.14 and 0.16 outwards, so none lies
            // exactly on another and the furthest point is at 0.76. They use the corner's own
            // index, and so share that point with the one or two triangles of the square that meet
            // there.
            const float along = 0.1f + 0.02f * static_cast<float>(k);
            const Vec3 a{at[0] + out[0] * along, at[1] + out[1] * (along - 0.03f), 0.0f};
            const Vec3 b{at[0] + out[0] * (along - 0.03f), at[1] + out[1] * along, 0.0f};
            const auto first = static_cast<std::uint16_t>(points.size());
            points.push_back(a);
            points.push_back(b);
            // (a − at) × (b − at) along z decides the winding.
            const float z = (a[0] - at[0]) * (b[1] - at[1]) - (a[1] - at[1]) * (b[0] - at[0]);
            const auto second = static_cast<std::uint16_t>(first + 1);
            // Mirroring from corner to corner flips the winding, so it is computed. At (-0.6,
            // -0.6) with along = 0.1, z = 0.01 - 0.0049 = 0.0051, and the two points are swapped;
            // at (0.6, -0.6) it is -0.0051, and they keep their order. Both then face -z.
            faces.push_back(z > 0 ? BuilderFace{{corner, second, first}, "Grey", 1}
                                  : BuilderFace{{corner, first, second}, "Grey", 1});
        }
    }
    scene.addMesh("Square", points, faces);
    scene.addNode(NodeType::object, "Square");
    return scene.finish();
}

// Returns null for an unknown name, including those in the unplayable table, so a loop over
// fixtureNames() never meets a scene that cannot be played.
Lib3dsFile* ModelFixtures::fixture(const std::string& name)
{
    const auto maker = makers().find(name);
    return maker == makers().end() ? nullptr : maker->second();
}

const std::vector<std::string>& ModelFixtures::fixtureNames()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for callers.
    static const std::vector<std::string> names = namesOf(makers());
    return names;
}

Lib3dsFile* ModelFixtures::unplayable(const std::string& name)
{
    const auto maker = unplayableMakers().find(name);
    return maker == unplayableMakers().end() ? nullptr : maker->second();
}

const std::vector<std::string>& ModelFixtures::unplayableNames()
{
    static const std::vector<std::string> names = namesOf(unplayableMakers());
    return names;
}

// lib3ds reports success as nonzero. Saving does not free the scene, which still belongs to the
// caller.
bool ModelFixtures::save(Lib3dsFile* scene, const std::string& path)
{
    return lib3ds_file_save(scene, path.c_str()) != 0;
}
