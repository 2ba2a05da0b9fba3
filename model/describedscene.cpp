#include "describedscene.h"

#include "chunkcheck.h"
#include "reasontext.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <new>
#include <utility>

namespace
{

// What a scene may hold at most to be played. The faces its nodes draw are
// bounded as a 3DS file's are, a mesh shown by several nodes counting once
// for each; points and lines have a bound of their own, so that a point
// cloud of a size no triangle model reaches is refused rather than drawn
// slowly for ever. Each mesh a node shows is a draw call every frame, and
// each node a matrix every frame: a small description listing one empty
// mesh a million times must not make a scene that never paints.
constexpr std::uint64_t maxDrawnFaces = ChunkCheck::maxDrawnFaces;
constexpr std::uint64_t maxDrawnPointsAndLines = std::uint64_t{1} << 22;
constexpr std::uint64_t maxDrawnMeshes = 16384;
constexpr std::size_t maxNodes = 16384;
constexpr std::size_t maxKeys = std::size_t(1) << 21;
// A vertex's joints are kept in 16 bits.
constexpr std::size_t maxJoints = std::size_t(1) << 16;
constexpr std::size_t weightsPerVertex = 4;

std::string noMemory()
{
    return reasonText(QT_TRANSLATE_NOOP("ModelReason", "there is not enough memory to hold the scene"));
}

// What the scene's nodes draw, each mesh counted as often as it is shown.
struct DrawnCounts {
    std::uint64_t faces = 0;
    std::uint64_t pointsAndLines = 0;
    std::uint64_t meshes = 0;

    void add(const DescribedScene::Mesh& mesh)
    {
        ++meshes;
        (mesh.corners == 3 ? faces : pointsAndLines) += mesh.faceCount();
    }
};

DrawnCounts drawnCounts(const DescribedScene& scene)
{
    DrawnCounts counts;
    for (const DescribedScene::Node& node : scene.nodes)
        for (std::uint32_t m : node.meshes)
            if (m < scene.meshes.size())
                counts.add(scene.meshes[m]);
    if (scene.nodes.empty())
        for (const DescribedScene::Mesh& mesh : scene.meshes)
            counts.add(mesh);
    return counts;
}

std::size_t keyCount(const DescribedScene& scene)
{
    std::size_t keys = 0;
    for (const DescribedScene::Animation& animation : scene.animations)
        for (const DescribedScene::Channel& channel : animation.channels)
            keys += channel.positions.size() + channel.rotations.size() + channel.scalings.size();
    return keys;
}

// Why the scene is too large to play, or nothing when it is not.
std::optional<std::string> tooLarge(const DescribedScene& scene)
{
    if (scene.nodes.size() > maxNodes)
        return reasonText(QT_TRANSLATE_NOOP("ModelReason", "it holds more than %1 nodes"),
                          {std::to_string(maxNodes)});
    const DrawnCounts drawn = drawnCounts(scene);
    if (drawn.faces > maxDrawnFaces)
        return reasonText(
            QT_TRANSLATE_NOOP("ModelReason",
                              "its nodes draw %1 faces, more than the %2 the viewer draws"),
            {ChunkCheck::withThousands(drawn.faces), ChunkCheck::withThousands(maxDrawnFaces)});
    if (drawn.pointsAndLines > maxDrawnPointsAndLines)
        return reasonText(
            QT_TRANSLATE_NOOP("ModelReason",
                              "its nodes draw %1 points and lines, more than the %2 the viewer "
                              "draws"),
            {ChunkCheck::withThousands(drawn.pointsAndLines),
             ChunkCheck::withThousands(maxDrawnPointsAndLines)});
    if (drawn.meshes > maxDrawnMeshes)
        return reasonText(QT_TRANSLATE_NOOP("ModelReason", "it holds more than %1 meshes to draw"),
                          {std::to_string(maxDrawnMeshes)});
    if (keyCount(scene) > maxKeys)
        return reasonText(QT_TRANSLATE_NOOP("ModelReason", "its animation has more than %1 keys"),
                          {std::to_string(maxKeys)});
    return std::nullopt;
}

// The description's matrices are row-major, the scene's column-major.
Scene::Matrix columnMajor(const DescribedScene::Matrix& rowMajor)
{
    Scene::Matrix m{};
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            m[std::size_t(4 * column + row)] = rowMajor[std::size_t(4 * row + column)];
    return m;
}

float fraction(float value)
{
    return std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
}

Scene::Colour opaque(const std::array<float, 3>& rgb)
{
    return {fraction(rgb[0]), fraction(rgb[1]), fraction(rgb[2]), 1.0f};
}

bool namesAnImage(const std::string& map)
{
    return map.size() > 1 && map[0] == '*' &&
           map.find_first_not_of("0123456789", 1) == std::string::npos;
}

// "*N" names the scene's image N. Any other name is a file's, kept whole as
// the file gives it (the map is looked for by its last part); one that
// begins with a star itself is given a folder before it, so that it is not
// taken for an image held inside.
std::string mapNameOf(std::string map)
{
    if (map.starts_with('*') && !namesAnImage(map))
        return "./" + map;
    return map;
}

// The reader gives every format's material as the Open Asset Import Library
// maps it onto the classic lighting model, and the same holds for glTF's
// metallic–roughness one: the base colour factor is the diffuse colour and
// its alpha the opacity; the metallic factor is left out and there is no
// specular colour (black: no highlight, as a rough dielectric has almost
// none); the roughness becomes the library's shininess exponent
// 1000 · (1 − roughness)², which the reader turns into the fraction
// log2(exponent) / 10 that 3DS keeps.
//
// The ambient colour is black whatever the file says, as for a 3DS file's
// materials: the peer viewer f3d, beside which the shared models were
// drawn (an OBJ of ambient 0.2 among them), lights no ambient term, its
// faces turned from the light black, and an ambient colour of 1 that some
// exporters write would lift every shadow by the light model's 0.2.
Scene::Material materialOf(DescribedScene::Material&& from)
{
    Scene::Material material;
    material.name = std::move(from.name);
    material.diffuse = opaque(from.diffuse);
    material.diffuse[3] = fraction(from.opacity);
    material.specular = opaque(from.specular);
    material.specularStrength = fraction(from.specularStrength);
    material.shininess = fraction(from.shininess);
    material.twoSided = from.twoSided;
    if (!from.map.empty()) {
        Scene::Map map;
        map.name = mapNameOf(std::move(from.map));
        for (std::size_t i = 0; i < 2; ++i)
            if (std::isfinite(from.mapRepeat[i]))
                map.repeat[i] = from.mapRepeat[i];
        material.colourMaps.push_back(std::move(map));
    }
    return material;
}

Scene::Primitive primitiveOf(std::uint8_t corners)
{
    switch (corners) {
    case 1:
        return Scene::Primitive::points;
    case 2:
        return Scene::Primitive::lines;
    default:
        return Scene::Primitive::triangles;
    }
}

// Keeps a vertex's four heaviest weights, heaviest first, in slots.
void keepHeaviest(std::uint16_t joint, float weight, std::uint16_t* joints, float* weights)
{
    std::size_t slot = weightsPerVertex;
    while (slot > 0 && weights[slot - 1] < weight)
        --slot;
    if (slot == weightsPerVertex)
        return;
    for (std::size_t i = weightsPerVertex - 1; i > slot; --i) {
        weights[i] = weights[i - 1];
        joints[i] = joints[i - 1];
    }
    weights[slot] = weight;
    joints[slot] = joint;
}

void renormalise(float* weights)
{
    float sum = 0.0f;
    for (std::size_t i = 0; i < weightsPerVertex; ++i)
        sum += weights[i];
    if (sum > 0.0f)
        for (std::size_t i = 0; i < weightsPerVertex; ++i)
            weights[i] /= sum;
}

// The bones' weights as four joints a vertex; weights that are not above 0
// hold nothing.
Scene::Skin skinOf(const std::vector<DescribedScene::Bone>& bones, std::size_t vertexCount)
{
    Scene::Skin skin;
    const std::size_t jointCount = std::min(bones.size(), maxJoints);
    skin.joints.reserve(jointCount);
    skin.inverseBind.reserve(jointCount);
    skin.vertexJoints.assign(weightsPerVertex * vertexCount, 0);
    skin.vertexWeights.assign(weightsPerVertex * vertexCount, 0.0f);
    for (std::size_t b = 0; b < jointCount; ++b) {
        skin.joints.push_back(bones[b].node);
        skin.inverseBind.push_back(columnMajor(bones[b].offset));
        for (const DescribedScene::Weight& w : bones[b].weights)
            if (w.vertex < vertexCount && w.weight > 0.0f && std::isfinite(w.weight))
                keepHeaviest(static_cast<std::uint16_t>(b), w.weight,
                             &skin.vertexJoints[weightsPerVertex * w.vertex],
                             &skin.vertexWeights[weightsPerVertex * w.vertex]);
    }
    for (std::size_t v = 0; v < vertexCount; ++v)
        renormalise(&skin.vertexWeights[weightsPerVertex * v]);
    return skin;
}

Scene::Mesh meshOf(DescribedScene::Mesh&& from, std::size_t materialCount)
{
    Scene::Mesh mesh;
    mesh.name = std::move(from.name);
    mesh.positions = std::move(from.positions);
    mesh.normals = std::move(from.normals);
    mesh.texels = std::move(from.texels);
    mesh.colours = std::move(from.colours);
    mesh.indices = std::move(from.indices);
    if (!mesh.indices.empty()) {
        Scene::PrimitiveSet set;
        set.kind = primitiveOf(from.corners);
        set.material = from.material < materialCount ? from.material : Scene::noMaterial;
        set.indexCount = static_cast<std::uint32_t>(mesh.indices.size());
        mesh.primitives.push_back(set);
    }
    if (!from.bones.empty()) {
        mesh.skin = skinOf(from.bones, mesh.vertexCount());
        std::vector<DescribedScene::Bone>().swap(from.bones);
    }
    return mesh;
}

Scene::Node nodeOf(DescribedScene::Node&& from)
{
    Scene::Node node;
    node.name = std::move(from.name);
    node.parent = from.parent;
    node.transform = columnMajor(from.transform);
    node.meshes = std::move(from.meshes);
    return node;
}

Scene::Interpolation interpolationOf(DescribedScene::Interpolation interpolation)
{
    return interpolation == DescribedScene::Interpolation::step ? Scene::Interpolation::step
                                                                : Scene::Interpolation::linear;
}

// Keys in the order of their times; keys at one time keep the file's order.
template <std::size_t N>
std::vector<Scene::Key<N>> keysOf(const std::vector<DescribedScene::Key<N>>& from)
{
    std::vector<Scene::Key<N>> keys;
    keys.reserve(from.size());
    for (const DescribedScene::Key<N>& key : from)
        keys.push_back({key.time, key.value});
    std::stable_sort(keys.begin(), keys.end(),
                     [](const auto& a, const auto& b) { return a.time < b.time; });
    return keys;
}

Scene::Track trackOf(DescribedScene::Channel&& from)
{
    Scene::Track track;
    track.node = from.node;
    track.positionInterpolation = interpolationOf(from.positionInterpolation);
    track.rotationInterpolation = interpolationOf(from.rotationInterpolation);
    track.scaleInterpolation = interpolationOf(from.scaleInterpolation);
    track.positions = keysOf(std::exchange(from.positions, {}));
    track.rotations = keysOf(std::exchange(from.rotations, {}));
    track.scalings = keysOf(std::exchange(from.scalings, {}));
    return track;
}

Scene::Animation animationOf(DescribedScene::Animation&& from)
{
    Scene::Animation animation;
    animation.name = std::move(from.name);
    animation.seconds = std::isfinite(from.duration) ? std::max(from.duration, 0.0f) : 0.0f;
    animation.tracks.reserve(from.channels.size());
    for (DescribedScene::Channel& channel : from.channels)
        animation.tracks.push_back(trackOf(std::move(channel)));
    return animation;
}

std::string incompleteReasonOf(const std::optional<std::string>& incomplete)
{
    if (!incomplete)
        return {};
    if (!incomplete->empty())
        return *incomplete;
    return reasonText(QT_TRANSLATE_NOOP("ModelReason", "the file is incomplete"));
}

// Each mesh's arrays move over as it is made, and its description is let go
// at once, so that a large model is not held twice.
Scene::Data dataOf(DescribedScene& described)
{
    Scene::Data data;
    data.up.axis = std::min<std::uint8_t>(described.upAxis, 2);
    data.up.negative = described.upNegative;
    data.incompleteReason = incompleteReasonOf(described.incomplete);
    data.images.reserve(described.images.size());
    for (DescribedScene::Image& image : described.images)
        data.images.push_back({std::move(image.name), std::move(image.bytes)});
    std::vector<DescribedScene::Image>().swap(described.images);
    data.materials.reserve(described.materials.size());
    for (DescribedScene::Material& material : described.materials)
        data.materials.push_back(materialOf(std::move(material)));
    data.meshes.reserve(described.meshes.size());
    for (DescribedScene::Mesh& mesh : described.meshes) {
        data.meshes.push_back(meshOf(std::move(mesh), data.materials.size()));
        mesh = {};
    }
    std::vector<DescribedScene::Mesh>().swap(described.meshes);
    data.nodes.reserve(described.nodes.size());
    for (DescribedScene::Node& node : described.nodes)
        data.nodes.push_back(nodeOf(std::move(node)));
    data.animations.reserve(described.animations.size());
    for (DescribedScene::Animation& animation : described.animations)
        data.animations.push_back(animationOf(std::move(animation)));
    return data;
}

} // namespace

SceneFromDescription sceneFromDescription(DescribedScene&& described)
{
    SceneFromDescription result;
    if (std::optional<std::string> why = tooLarge(described)) {
        result.refusal = std::move(*why);
        return result;
    }
    try {
        result.data = dataOf(described);
    } catch (const std::bad_alloc&) {
        result.data.reset();
        result.refusal = noMemory();
    }
    return result;
}
