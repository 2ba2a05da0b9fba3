#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// The parts of a DescribedScene, apart from it so that each is a complete
// type wherever the scene holds one.
namespace Described
{

using Matrix = std::array<float, 16>; // row-major, acting on column vectors

struct Image {
    std::string name;
    std::vector<std::uint8_t> bytes; // an image file's; empty when not kept
    bool operator==(const Image&) const = default;
};
struct Material {
    std::string name;
    std::array<float, 3> ambient{};
    std::array<float, 3> diffuse{};
    std::array<float, 3> specular{};
    float specularStrength = 1.0f; // 0..1
    float shininess = 0.0f; // 0..1, as 3DS keeps it
    float opacity = 1.0f;
    bool twoSided = false;
    std::string map; // a file name, or "*N" for images[N]
    std::array<float, 2> mapRepeat{1.0f, 1.0f}; // along u and v
    bool operator==(const Material&) const = default;
};
struct Weight {
    std::uint32_t vertex = 0;
    float weight = 0.0f;
    bool operator==(const Weight&) const = default;
};
struct Bone {
    std::uint32_t node = 0;
    Matrix offset{};
    std::vector<Weight> weights;
    bool operator==(const Bone&) const = default;
};
struct Mesh {
    std::string name;
    std::uint32_t material = 0;
    std::uint8_t corners = 3; // the primitive: 1 points, 2 lines, 3 triangles
    std::vector<float> positions; // 3 a vertex
    std::vector<float> normals;   // 3 a vertex
    std::vector<float> texels;    // 2 a vertex, or none
    std::vector<float> colours;   // 4 a vertex (RGBA, 0..1), or none
    std::vector<std::uint32_t> indices; // corners a face
    std::vector<Bone> bones;

    std::size_t vertexCount() const noexcept { return positions.size() / 3; }
    std::size_t faceCount() const noexcept { return indices.size() / corners; }
    bool operator==(const Mesh&) const = default;
};
struct Node {
    std::string name;
    std::int32_t parent = -1;
    Matrix transform{};
    std::vector<std::uint32_t> meshes;
    bool operator==(const Node&) const = default;
};
template <std::size_t N>
struct Key {
    float time = 0.0f; // seconds
    std::array<float, N> value{};
    bool operator==(const Key&) const = default;
};
// How a track's values go from one key to the next: held until the next
// key, or linear (spherical-linear for rotations).
enum class Interpolation : std::uint8_t { step = 0, linear = 1 };
struct Channel {
    std::uint32_t node = 0;
    Interpolation positionInterpolation = Interpolation::linear;
    Interpolation rotationInterpolation = Interpolation::linear;
    Interpolation scaleInterpolation = Interpolation::linear;
    std::vector<Key<3>> positions;
    std::vector<Key<4>> rotations; // w, x, y, z
    std::vector<Key<3>> scalings;
    bool operator==(const Channel&) const = default;
};
struct Animation {
    std::string name;
    float duration = 0.0f; // seconds
    std::vector<Channel> channels;
    bool operator==(const Animation&) const = default;
};

} // namespace Described

// A scene as sarvell-reader describes it (scenedescriptionformat.h), every
// index checked against what it indexes and every number finite.
struct DescribedScene {
    using Matrix = Described::Matrix;
    using Image = Described::Image;
    using Material = Described::Material;
    using Weight = Described::Weight;
    using Bone = Described::Bone;
    using Mesh = Described::Mesh;
    using Node = Described::Node;
    template <std::size_t N>
    using Key = Described::Key<N>;
    using Channel = Described::Channel;
    using Interpolation = Described::Interpolation;
    using Animation = Described::Animation;

    std::uint8_t upAxis = 1; // 0 x, 1 y, 2 z
    bool upNegative = false;
    std::vector<Image> images;
    std::vector<Material> materials;
    std::vector<Mesh> meshes;
    std::vector<Node> nodes;
    std::vector<Animation> animations;
    // Set where the library found the file wanting but read meshes from
    // it: its reason, or empty when it gave none.
    std::optional<std::string> incomplete;

    bool operator==(const DescribedScene&) const = default;
};

class ByteSource;

// Reads a description; nothing, and reason (when given) saying what is
// wrong, when it is not one this viewer can trust.
std::optional<DescribedScene> parseSceneDescription(std::span<const std::uint8_t> bytes,
                                                    std::string* reason = nullptr);

// The same, read as it comes from source, which may give at most bound
// bytes: each array goes straight into the scene, and no more of the
// description is held than a small buffer.
std::optional<DescribedScene> parseSceneDescription(ByteSource& source, std::size_t bound,
                                                    std::string* reason = nullptr);
