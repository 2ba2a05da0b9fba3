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
};
struct Material {
    std::array<float, 3> diffuse{};
    std::array<float, 3> specular{};
    float shininess = 0.0f; // 0..1, as 3DS keeps it
    float opacity = 1.0f;
    bool twoSided = false;
    std::string map; // a file name, or "*N" for images[N]
};
struct Weight {
    std::uint32_t vertex = 0;
    float weight = 0.0f;
};
struct Bone {
    std::uint32_t node = 0;
    Matrix offset{};
    std::vector<Weight> weights;
};
struct Mesh {
    std::uint32_t material = 0;
    std::uint8_t corners = 3;
    std::vector<float> positions; // 3 a vertex
    std::vector<float> normals;   // 3 a vertex
    std::vector<float> texels;    // 2 a vertex, or none
    std::vector<std::uint32_t> indices; // corners a face
    std::vector<Bone> bones;

    std::size_t vertexCount() const noexcept { return positions.size() / 3; }
    std::size_t faceCount() const noexcept { return indices.size() / corners; }
};
struct Node {
    std::int32_t parent = -1;
    Matrix transform{};
    std::vector<std::uint32_t> meshes;
};
template <std::size_t N>
struct Key {
    float time = 0.0f; // seconds
    std::array<float, N> value{};
};
struct Channel {
    std::uint32_t node = 0;
    std::vector<Key<3>> positions;
    std::vector<Key<4>> rotations; // w, x, y, z
    std::vector<Key<3>> scalings;
};
struct Animation {
    float duration = 0.0f; // seconds
    std::vector<Channel> channels;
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
    using Animation = Described::Animation;

    std::uint8_t upAxis = 1; // 0 x, 1 y, 2 z
    bool upNegative = false;
    std::vector<Image> images;
    std::vector<Material> materials;
    std::vector<Mesh> meshes;
    std::vector<Node> nodes;
    std::optional<Animation> animation;
};

// Reads a description; nothing, and reason (when given) saying what is
// wrong, when it is not one this viewer can trust.
std::optional<DescribedScene> parseSceneDescription(std::span<const std::uint8_t> bytes,
                                                    std::string* reason = nullptr);
