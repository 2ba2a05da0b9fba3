#include "scenemotion.h"

#include <cmath>

namespace Scene
{
namespace
{

// The upper three rows of an affine matrix, column-major as Matrix is.
using Affine = std::array<float, 12>;

Affine affineOf(const Matrix& m)
{
    return {m[0], m[1], m[2], m[4], m[5], m[6], m[8], m[9], m[10], m[12], m[13], m[14]};
}

void addScaled(Affine& sum, const Affine& m, float weight)
{
    for (std::size_t i = 0; i < sum.size(); ++i)
        sum[i] += weight * m[i];
}

void placePoint(const Affine& m, const float* p, float* out)
{
    for (std::size_t row = 0; row < 3; ++row)
        out[row] = m[row] * p[0] + m[3 + row] * p[1] + m[6 + row] * p[2] + m[9 + row];
}

void turnNormal(const Affine& m, const float* n, float* out)
{
    float turned[3];
    for (std::size_t row = 0; row < 3; ++row)
        turned[row] = m[row] * n[0] + m[3 + row] * n[1] + m[6 + row] * n[2];
    const float length =
        std::sqrt(turned[0] * turned[0] + turned[1] * turned[1] + turned[2] * turned[2]);
    const float scale = length > 0 && std::isfinite(length) ? 1.0f / length : 0.0f;
    for (std::size_t i = 0; i < 3; ++i)
        out[i] = turned[i] * scale;
}

// Each joint's matrix from mesh space to where the pose puts it, or none
// where the joint is not a node of the pose. Kept between calls, so that a
// frame allocates nothing once the largest skin has been met.
struct JointMatrices {
    std::vector<Affine> matrices;
    std::vector<bool> known;

    void make(const Skin& skin, const Pose& pose)
    {
        const std::size_t count = skin.joints.size();
        matrices.resize(count);
        known.assign(count, false);
        for (std::size_t j = 0; j < count; ++j) {
            const std::uint32_t node = skin.joints[j];
            if (node >= pose.world.size() || j >= skin.inverseBind.size())
                continue;
            matrices[j] = affineOf(multiply(pose.world[node], skin.inverseBind[j]));
            known[j] = true;
        }
    }
};

constexpr std::size_t weightsPerVertex = 4;

} // namespace

void skinVertices(const Mesh& mesh, const Pose& pose, const Matrix& nodeWorld,
                  std::vector<float>& positions, std::vector<float>& normals)
{
    const std::size_t vertexCount = mesh.vertexCount();
    const bool withNormals = mesh.normals.size() == 3 * vertexCount;
    positions.resize(3 * vertexCount);
    normals.resize(withNormals ? 3 * vertexCount : 0);
    const Affine unbound = affineOf(nodeWorld);
    static thread_local JointMatrices joints;
    const Skin* skin = mesh.skin ? &*mesh.skin : nullptr;
    std::size_t weighted = 0;
    if (skin) {
        joints.make(*skin, pose);
        weighted = std::min(skin->vertexJoints.size(), skin->vertexWeights.size()) / weightsPerVertex;
    }
    for (std::size_t v = 0; v < vertexCount; ++v) {
        Affine blend{};
        float total = 0.0f;
        if (v < weighted) {
            for (std::size_t i = weightsPerVertex * v; i < weightsPerVertex * (v + 1); ++i) {
                const std::size_t joint = skin->vertexJoints[i];
                const float weight = skin->vertexWeights[i];
                if (!(weight > 0.0f && weight <= 1.0f) || joint >= joints.known.size() ||
                    !joints.known[joint])
                    continue;
                addScaled(blend, joints.matrices[joint], weight);
                total += weight;
            }
        }
        if (total > 0.0f) {
            const float share = 1.0f / total;
            for (float& element : blend)
                element *= share;
        } else {
            blend = unbound;
        }
        placePoint(blend, &mesh.positions[3 * v], &positions[3 * v]);
        if (withNormals)
            turnNormal(blend, &mesh.normals[3 * v], &normals[3 * v]);
    }
}

} // namespace Scene
