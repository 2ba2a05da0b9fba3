/*
 * Builds a static scene of many dense tori to load the viewer with a large face count. The four
 * materials are added first, then each torus computes its points directly at its place in the
 * layout, so its node needs just one position key at the origin. Mesh and node share a name, which
 * is how lib3ds ties a node to its mesh.
 */
#include "modelfixtures.h"

#include "modelfixtures_builder.h"

#include <cmath>
#include <numbers>
#include <string>

namespace
{

using NodeType = SceneBuilder::NodeType;
constexpr double twoPi = 2.0 * std::numbers::pi;

// A closed torus grid of this many points round each circle has
// 2 x 179 x 179 = 64,082 faces, over 32,041 points: as many faces as one
// 3DS mesh of a modeller's detailed part, with indices well inside 16 bits.
constexpr int gridSize = 179;
constexpr double majorRadius = 1.0;
constexpr double minorRadius = 0.35;
// A torus is 2 x (1 + 0.35) = 2.7 wide, so neighbours stand 0.1 apart.
constexpr double spacing = 2.8;
constexpr int meshesPerRow = 4;
// Columns of one material before the other takes over, so that a mesh
// changes material along its faces as real models do.
constexpr int stripeColumns = 30;

const char* const materialNames[] = {"LargeRed", "LargeGreen", "LargeBlue", "LargeIvory"};

// The remainders close the grid: column 179 becomes column 0, so the last faces reuse the first
// points. The highest index is 178 x 179 + 178 = 32,040.
std::uint16_t gridIndex(int column, int row)
{
    return static_cast<std::uint16_t>((column % gridSize) * gridSize + row % gridSize);
}

void addTorus(SceneBuilder& scene, int number)
{
    // Torus 6 stands in column 2 of row 1, centred at (5.6, 2.8).
    const double centreX = spacing * (number % meshesPerRow);
    const double centreY = spacing * (number / meshesPerRow);
    std::vector<Vec3> points;
    std::vector<Texel> texels;
    points.reserve(gridSize * gridSize);
    texels.reserve(gridSize * gridSize);
    for (int c = 0; c < gridSize; ++c) {
        const double around = twoPi * c / gridSize;
        for (int r = 0; r < gridSize; ++r) {
            const double tube = twoPi * r / gridSize;
            const double ring = majorRadius + minorRadius * std::cos(tube);
            points.push_back({static_cast<float>(centreX + ring * std::cos(around)),
                              static_cast<float>(centreY + ring * std::sin(around)),
                              static_cast<float>(minorRadius * std::sin(tube))});
            texels.push_back({static_cast<float>(c) / gridSize, static_cast<float>(r) / gridSize});
        }
    }
    // Neighbouring numbers share a material, and the list wraps: torus 3 takes LargeIvory and
    // LargeRed.
    const std::string first = materialNames[number % 4];
    const std::string second = materialNames[(number + 1) % 4];
    std::vector<BuilderFace> faces;
    // The loops add 2 x gridSize x gridSize faces, so gridSize and largeMeshFaces must change
    // together.
    faces.reserve(ModelFixtures::largeMeshFaces);
    for (int c = 0; c < gridSize; ++c) {
        // Columns 0 to 29 take first, 30 to 59 second, and so on; the sixth stripe has 29 columns,
        // 150 to 178.
        const std::string& material = (c / stripeColumns) % 2 == 0 ? first : second;
        for (int r = 0; r < gridSize; ++r) {
            // Both triangles run counter-clockwise seen from outside, so the normals that finish
            // computes point outwards; swapping two corners would turn them inwards.
            faces.push_back({{gridIndex(c, r), gridIndex(c + 1, r), gridIndex(c + 1, r + 1)},
                             material, 1});
            faces.push_back({{gridIndex(c, r), gridIndex(c + 1, r + 1), gridIndex(c, r + 1)},
                             material, 1});
        }
    }
    const std::string name = "Torus" + std::to_string(number);
    Lib3dsMesh* mesh = scene.addMesh(name, points, faces);
    scene.setTexels(mesh, texels);
    Lib3dsNode* node = scene.addNode(NodeType::object, name);
    scene.addPositionKey(node, 0, {0.0f, 0.0f, 0.0f});
}

} // namespace

Lib3dsFile* ModelFixtures::largeModel(int meshes)
{
    SceneBuilder scene;
    scene.setFrames(1);
    scene.addMaterial(materialNames[0], {0.85f, 0.20f, 0.15f}, {0.9f, 0.9f, 0.9f}, 0.5f);
    scene.addMaterial(materialNames[1], {0.20f, 0.70f, 0.25f}, {0.9f, 0.9f, 0.9f}, 0.4f);
    scene.addMaterial(materialNames[2], {0.20f, 0.35f, 0.85f}, {0.9f, 0.9f, 0.9f}, 0.6f);
    scene.addMaterial(materialNames[3], {0.90f, 0.88f, 0.78f}, {0.5f, 0.5f, 0.5f}, 0.3f);
    for (int number = 0; number < meshes; ++number)
        addTorus(scene, number);
    return scene.finish();
}
