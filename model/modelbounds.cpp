#include "modelbounds.h"

#include "mesharrays.h"
#include "modelscene.h"

#include "scenemotion.h"

#include <lib3ds/matrix.h>
#include <lib3ds/vector.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{

// lib3ds's matrix arithmetic, which the box is worked out with so that it
// comes out as it always has for a 3DS file, to the last bit.
struct Placement {
    Lib3dsMatrix m;

    explicit Placement(const Scene::Matrix& from) { std::memcpy(&m[0][0], from.data(), sizeof m); }
    void then(const Scene::Matrix& next)
    {
        Lib3dsMatrix n;
        std::memcpy(&n[0][0], next.data(), sizeof n);
        lib3ds_matrix_mult(m, n);
    }
    void translate(const Scene::Vector& by)
    {
        Lib3dsVector v{by[0], by[1], by[2]};
        lib3ds_matrix_translate(m, v);
    }
};

// Adds the points of mesh, each placed by placement.
void addPoints(ModelBounds& bounds, const std::vector<float>& positions, Placement& placement)
{
    for (std::size_t p = 0; p + 3 <= positions.size(); p += 3) {
        Lib3dsVector point{positions[p], positions[p + 1], positions[p + 2]};
        Lib3dsVector placed;
        lib3ds_vector_transform(placed, placement.m, point);
        if (usableVector(placed))
            bounds.add(placed);
    }
}

// A skinned mesh's points where its joints put them, as the player draws
// them: under the up rotation alone.
void addSkinned(ModelBounds& bounds, const Scene::Mesh& mesh, const Scene::Pose& pose,
                std::size_t node, const Scene::Matrix& up)
{
    if (node >= pose.world.size())
        return;
    std::vector<float> positions;
    std::vector<float> normals;
    Scene::skinVertices(mesh, pose, pose.world[node], positions, normals);
    Placement placement(up);
    addPoints(bounds, positions, placement);
}

} // namespace

void ModelBounds::add(const float point[3]) noexcept
{
    for (int i = 0; i < 3; ++i) {
        min[i] = empty ? point[i] : std::min(min[i], point[i]);
        max[i] = empty ? point[i] : std::max(max[i], point[i]);
    }
    // Cleared only after all three axes: sooner, y and z would be compared with the initial zeros.
    empty = false;
}

std::array<float, 3> ModelBounds::centre() const noexcept
{
    return {(min[0] + max[0]) / 2, (min[1] + max[1]) / 2, (min[2] + max[2]) / 2};
}

ModelBounds sceneBounds(const ModelScene& model, int frame)
{
    ModelBounds bounds;
    const Scene::Data* data = model.sceneData();
    if (!data)
        return bounds;
    const bool turned = data->up.axis != 2 || data->up.negative;
    const Scene::Matrix up = Scene::upRotation(data->up);
    if (data->nodes.empty()) {
        for (const Scene::Mesh& mesh : data->meshes) {
            Placement stored(up);
            addPoints(bounds, mesh.positions, stored);
        }
        return bounds;
    }
    const Scene::Pose& pose = model.poseAt(frame);
    for (std::size_t n = 0; n < data->nodes.size(); ++n) {
        const Scene::Node& node = data->nodes[n];
        if (model.hiddenAt(n))
            continue;
        for (std::uint32_t m : node.meshes) {
            if (m >= data->meshes.size())
                continue;
            const Scene::Mesh& mesh = data->meshes[m];
            if (mesh.skin) {
                addSkinned(bounds, mesh, pose, n, turned ? up : Scene::identity);
                continue;
            }
            // As the player draws it: the node's matrix, less its pivot,
            // after the mesh's own frame is undone.
            const Scene::Matrix& world = n < pose.world.size() ? pose.world[n] : node.transform;
            Placement placement(turned ? up : world);
            if (turned)
                placement.then(world);
            placement.translate({-node.pivot[0], -node.pivot[1], -node.pivot[2]});
            placement.then(mesh.frameInverse);
            addPoints(bounds, mesh.positions, placement);
        }
    }
    return bounds;
}
