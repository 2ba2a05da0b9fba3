#include "modelfixtures.h"

#include "modelfixtures_builder.h"

#include <lib3ds/node.h>

#include <cmath>
#include <cstdio>
#include <numbers>

namespace
{

using NodeType = SceneBuilder::NodeType;
constexpr double twoPi = 2.0 * std::numbers::pi;

// The (2, 3) torus knot winds twice round the axis and three times through
// the hole of a torus with these radii; the tube follows it.
constexpr int turns = 2;
constexpr int windings = 3;
constexpr double torusRadius = 14.0;
constexpr double torusTubeRadius = 5.5;
constexpr double tubeRadius = 3.0;
constexpr int segments = 240;
constexpr int sides = 16;
constexpr int stripeSegments = 12;
constexpr double beadRadius = 2.0;
// Stored apart from the origin, as a modeller keeps an object it moved.
constexpr Vec3 knotFrameOffset{0.0f, 0.0f, 8.0f};

struct Frame {
    Vec3 centre; // on the knot
    Vec3 normal; // away from the torus's core circle
    Vec3 binormal;
};

Vec3 toVec3(double x, double y, double z)
{
    return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
}

Vec3 cross(Vec3 a, Vec3 b)
{
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

Vec3 normalised(Vec3 v)
{
    const float length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    return {v[0] / length, v[1] / length, v[2] / length};
}

// The knot lies on the torus, so the torus's surface normal is square to the
// knot's tangent everywhere: a twist-free frame that closes on itself.
Frame knotFrame(double t)
{
    const double p = turns * t;
    const double q = windings * t;
    const double ring = torusRadius + torusTubeRadius * std::cos(q);
    const Vec3 centre =
        toVec3(ring * std::cos(p), ring * std::sin(p), torusTubeRadius * std::sin(q));
    const Vec3 tangent = normalised(
        toVec3(-turns * ring * std::sin(p) - windings * torusTubeRadius * std::sin(q) * std::cos(p),
               turns * ring * std::cos(p) - windings * torusTubeRadius * std::sin(q) * std::sin(p),
               windings * torusTubeRadius * std::cos(q)));
    const Vec3 normal = toVec3(std::cos(p) * std::cos(q), std::sin(p) * std::cos(q), std::sin(q));
    return {centre, normal, cross(tangent, normal)};
}

Vec3 aroundFrame(const Frame& frame, double radius, double angle)
{
    Vec3 point = frame.centre;
    for (int i = 0; i < 3; ++i)
        point[i] += static_cast<float>(
            radius * (std::cos(angle) * frame.normal[i] + std::sin(angle) * frame.binormal[i]));
    return point;
}

// Two triangles per quad of a grid of (columns + 1) x (rows + 1) points,
// column-major, wound counter-clockwise seen from the side the row
// direction crossed with the column direction points to.
std::vector<BuilderFace> gridFaces(int columns, int rows, const auto& materialOfColumn,
                                   std::uint32_t smoothing)
{
    std::vector<BuilderFace> faces;
    const auto index = [rows](int column, int row) {
        return static_cast<std::uint16_t>(column * (rows + 1) + row);
    };
    for (int c = 0; c < columns; ++c) {
        const std::string material = materialOfColumn(c);
        for (int r = 0; r < rows; ++r) {
            faces.push_back(
                {{index(c, r), index(c, r + 1), index(c + 1, r + 1)}, material, smoothing});
            faces.push_back(
                {{index(c, r), index(c + 1, r + 1), index(c + 1, r)}, material, smoothing});
        }
    }
    return faces;
}

void addKnotMesh(SceneBuilder& scene)
{
    std::vector<Vec3> points;
    std::vector<Texel> texels;
    // The seam column and row repeat the first, so the texture does not
    // jump back across the last quads.
    for (int s = 0; s <= segments; ++s) {
        const Frame frame = knotFrame(twoPi * s / segments);
        for (int a = 0; a <= sides; ++a) {
            points.push_back(aroundFrame(frame, tubeRadius, twoPi * a / sides));
            texels.push_back({8.0f * s / segments, static_cast<float>(a) / sides});
        }
    }
    const auto stripe = [](int column) {
        return (column / stripeSegments) % 2 == 0 ? std::string("KnotGold")
                                                  : std::string("KnotBlue");
    };
    Lib3dsMesh* mesh = scene.addMesh("Knot", points, gridFaces(segments, sides, stripe, 1));
    scene.setTexels(mesh, texels);
    scene.shiftMeshFrame(mesh, knotFrameOffset);
}

// Rows run east, columns north, which winds the grid's faces outwards.
void addBeadMesh(SceneBuilder& scene)
{
    constexpr int longitudes = 12;
    constexpr int latitudes = 8;
    std::vector<Vec3> points;
    std::vector<Texel> texels;
    for (int lat = 0; lat <= latitudes; ++lat) {
        const double up = std::numbers::pi * lat / latitudes - std::numbers::pi / 2;
        for (int lon = 0; lon <= longitudes; ++lon) {
            const double around = twoPi * lon / longitudes;
            points.push_back(toVec3(beadRadius * std::cos(up) * std::cos(around),
                                    beadRadius * std::cos(up) * std::sin(around),
                                    beadRadius * std::sin(up)));
            texels.push_back(
                {static_cast<float>(lon) / longitudes, static_cast<float>(lat) / latitudes});
        }
    }
    const auto red = [](int) { return std::string("BeadRed"); };
    Lib3dsMesh* mesh = scene.addMesh("Bead", points, gridFaces(latitudes, longitudes, red, 2));
    scene.setTexels(mesh, texels);
}

// Quarter turns add up: each rotation key turns on from the one before.
void addSpin(SceneBuilder& scene, Lib3dsNode* node, int keys, double turnsPerLoop, Vec3 axis)
{
    const auto step = static_cast<float>(twoPi * turnsPerLoop / keys);
    for (int k = 0; k <= keys; ++k)
        scene.addRotationKey(node, ModelFixtures::knotFrames * k / keys, k == 0 ? 0.0f : step,
                             axis);
}

} // namespace

Lib3dsFile* ModelFixtures::knot()
{
    SceneBuilder scene;
    scene.setFrames(knotFrames);
    // The tube's stripes carry the ring's texture, repeated 5 × 3 times
    // over their texture coordinates as the ring repeats it.
    for (Lib3dsMaterial* stripe :
         {scene.addMaterial("KnotGold", {0.90f, 0.68f, 0.22f}, {0.95f, 0.90f, 0.70f}, 0.6f, 0.6f),
          scene.addMaterial("KnotBlue", {0.18f, 0.38f, 0.85f}, {0.70f, 0.75f, 0.90f}, 0.4f,
                            0.6f)})
        SceneBuilder::setTextureMap(stripe, knotMapFile, SceneBuilder::MapSlot::texture1,
                                    {5.0f, 3.0f});
    scene.addMaterial("BeadRed", {0.85f, 0.12f, 0.10f}, {1.0f, 1.0f, 1.0f}, 0.8f);
    addKnotMesh(scene);
    addBeadMesh(scene);

    Lib3dsNode* spinner = scene.addNode(NodeType::object, "$$$DUMMY");
    std::snprintf(spinner->data.object.instance, sizeof spinner->data.object.instance, "Spinner");
    addSpin(scene, spinner, 4, 1.0, {0.0f, 1.0f, 0.0f});
    scene.addPositionKey(spinner, 0, {0.0f, 0.0f, 0.0f});

    // The knot tumbles twice per loop about a slanted axis and bobs along
    // the spin axis.
    Lib3dsNode* knot = scene.addNode(NodeType::object, "Knot", spinner);
    addSpin(scene, knot, 10, 2.0, normalised({1.0f, 0.0f, 1.0f}));
    for (int k = 0; k <= 4; ++k)
        scene.addPositionKey(knot, knotFrames * k / 4,
                             {0.0f, k % 2 == 0 ? 0.0f : (k == 1 ? 4.0f : -4.0f), 0.0f});

    // The bead rides once round the knot's tube per loop, one key a frame.
    Lib3dsNode* bead = scene.addNode(NodeType::object, "Bead", knot);
    for (int f = 0; f <= knotFrames; ++f) {
        const Frame frame = knotFrame(twoPi * f / knotFrames);
        scene.addPositionKey(bead, f, aroundFrame(frame, tubeRadius + beadRadius, 0.0));
    }
    return scene.finish();
}
