#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

// A model as the player draws it, whatever file it came from: meshes of
// flat arrays, materials, a node hierarchy placing the meshes, animations
// keying the nodes, and skins binding meshes to joints. It holds no GL,
// Qt or lib3ds object, so that readers fill it and tests inspect it
// without a context.
//
// Conventions: matrices are column-major, as GL takes them (element
// [4 * column + row]), acting on column vectors; angles in radians;
// times in seconds; colours RGBA from 0 to 1.
namespace Scene
{

using Matrix = std::array<float, 16>;
using Vector = std::array<float, 3>;
using Quaternion = std::array<float, 4>; // w, x, y, z
using Colour = std::array<float, 4>;

inline constexpr Matrix identity{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
// A primitive set with no material of its own is drawn in the default look.
inline constexpr std::uint32_t noMaterial = std::numeric_limits<std::uint32_t>::max();
// The player's clock: a model's frames are this many a second.
inline constexpr float framesPerSecond = 30.0f;

// An image a model holds inside its file (an encoded image file's bytes).
struct Image {
    std::string name;
    std::vector<std::uint8_t> bytes;
};

// A colour map, tried in the order a material lists them: a file name (as
// the model names it, folders and all) or "*N" for the scene's image N; how
// many times it repeats across the texture coordinates along u and v.
struct Map {
    std::string name;
    std::array<float, 2> repeat{1.0f, 1.0f};
};

// Fixed-function lighting's material. Formats with a metallic–roughness
// material map it onto these fields where they are read.
struct Material {
    std::string name;
    Colour ambient{0.0f, 0.0f, 0.0f, 1.0f};
    Colour diffuse{0.8f, 0.8f, 0.8f, 1.0f}; // alpha: the opacity
    Colour specular{0.0f, 0.0f, 0.0f, 1.0f}; // before the strength scales it
    float specularStrength = 1.0f;          // 0..1
    float shininess = 0.0f;                 // 0..1: the broadest to the sharpest highlight
    bool twoSided = false;
    std::vector<Map> colourMaps;

    bool blended() const noexcept { return diffuse[3] < 1.0f; }
};

enum class Primitive : std::uint8_t { points = 1, lines = 2, triangles = 3 };

// Indices of one kind and one material, drawn by one call.
struct PrimitiveSet {
    Primitive kind = Primitive::triangles;
    std::uint32_t material = noMaterial;
    std::uint32_t firstIndex = 0; // into Mesh::indices
    std::uint32_t indexCount = 0;
};

// Up to four joints weigh on each vertex; weights of a vertex sum to 1, or
// are all 0 where no joint holds it (it then follows the mesh's node).
struct Skin {
    std::vector<std::uint32_t> joints;    // node indices
    std::vector<Matrix> inverseBind;      // one a joint: mesh space to the joint's at binding
    std::vector<std::uint16_t> vertexJoints; // 4 a vertex, indices into joints
    std::vector<float> vertexWeights;        // 4 a vertex
};

struct Mesh {
    std::string name;
    std::vector<float> positions; // 3 a vertex
    std::vector<float> normals;   // 3 a vertex
    std::vector<float> texels;    // 2 a vertex, or none
    std::vector<float> colours;   // 4 a vertex, or none: they modulate the diffuse colour
    std::vector<std::uint32_t> indices;
    // For triangles: the opaque sets first, then the see-through ones in
    // the order they are blended over one another.
    std::vector<PrimitiveSet> primitives;
    std::optional<Skin> skin;
    // Undoes the frame the mesh's points are stored in, so that a node's
    // matrix places them (3DS keeps points in world space); the identity
    // elsewhere.
    Matrix frameInverse = identity;

    std::size_t vertexCount() const noexcept { return positions.size() / 3; }
    bool textured() const noexcept { return !texels.empty(); }
    bool coloured() const noexcept { return !colours.empty(); }
    // Triangles in its primitive sets.
    std::size_t faceCount() const noexcept;
};

struct Node {
    std::string name;
    std::int32_t parent = -1;  // -1, or a node before this one
    Matrix transform = identity; // at rest, relative to the parent
    Vector pivot{0.0f, 0.0f, 0.0f}; // the meshes turn about it (3DS's pivot)
    std::vector<std::uint32_t> meshes; // a mesh shown by several nodes is held once
    bool hidden = false;
};

enum class Interpolation : std::uint8_t { step = 0, linear = 1 };

template <std::size_t N>
struct Key {
    float time = 0.0f; // seconds
    std::array<float, N> value{};
};

// Keys of one node; a track left empty keeps the node's rest value. Linear
// rotation keys turn along the shorter arc (spherical-linear).
struct Track {
    std::uint32_t node = 0;
    Interpolation positionInterpolation = Interpolation::linear;
    Interpolation rotationInterpolation = Interpolation::linear;
    Interpolation scaleInterpolation = Interpolation::linear;
    std::vector<Key<3>> positions;
    std::vector<Key<4>> rotations; // w, x, y, z
    std::vector<Key<3>> scalings;
};

struct Animation {
    std::string name;
    float seconds = 0.0f;
    std::vector<Track> tracks;
};

struct Bounds {
    Vector min{0.0f, 0.0f, 0.0f};
    Vector max{0.0f, 0.0f, 0.0f};
    bool empty = true;
};

// Which of the file's axes is up; the view keeps z up, and turns the model
// so that this axis is z.
struct UpAxis {
    std::uint8_t axis = 2; // 0 x, 1 y, 2 z
    bool negative = false;
};

struct Data {
    std::vector<Image> images;
    std::vector<Material> materials;
    std::vector<Mesh> meshes;
    // A scene with no nodes draws each mesh once, where it is stored.
    std::vector<Node> nodes;
    std::vector<Animation> animations;
    UpAxis up;
    // Where the file was found wanting but what it holds is drawn: the
    // library's reason, for the user; empty when the file is whole.
    std::string incompleteReason;

    // Triangles every node's meshes draw, a mesh shown twice counting twice.
    std::size_t drawnFaceCount() const noexcept;
};

// The matrix that turns the file's up axis into z.
Matrix upRotation(UpAxis up) noexcept;
Matrix multiply(const Matrix& a, const Matrix& b) noexcept;
Vector transformPoint(const Matrix& m, const Vector& p) noexcept;
// The frames an animation of seconds plays: one at 0 and each 1/30 s to
// its end.
int frameCountOf(float seconds) noexcept;

} // namespace Scene
