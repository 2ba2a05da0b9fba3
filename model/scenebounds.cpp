/*
 * Finds the box around what a scene shows in a given pose, in the view's frame where z is up.
 * boundsOf walks the nodes, or the meshes alone where there are no nodes, and sends each placed
 * point to include, which grows the box. Skinned meshes are first deformed by the pose.
 */
#include "scenemotion.h"

#include <algorithm>
#include <cmath>

namespace Scene
{
namespace
{

void include(Bounds& bounds, const Vector& p)
{
    // A point with a NaN or infinite coordinate is dropped whole, since it could leave the box
    // without a usable size.
    if (!std::isfinite(p[0]) || !std::isfinite(p[1]) || !std::isfinite(p[2]))
        return;
    // The first point sets both corners; growing from the default zeros would pull the origin into
    // the box.
    if (bounds.empty) {
        bounds.min = bounds.max = p;
        bounds.empty = false;
        return;
    }
    for (std::size_t i = 0; i < 3; ++i) {
        bounds.min[i] = std::min(bounds.min[i], p[i]);
        bounds.max[i] = std::max(bounds.max[i], p[i]);
    }
}

bool drawsAnything(const Mesh& mesh)
{
    return std::any_of(mesh.primitives.begin(), mesh.primitives.end(),
                       [](const PrimitiveSet& set) { return set.indexCount > 0; });
}

Matrix translation(const Vector& t)
{
    Matrix m = identity;
    m[12] = t[0];
    m[13] = t[1];
    m[14] = t[2];
    return m;
}

// Every point of mesh, placed by place.
void includeMesh(Bounds& bounds, const Mesh& mesh, const Matrix& place)
{
    const std::size_t count = mesh.vertexCount();
    for (std::size_t v = 0; v < count; ++v)
        include(bounds, transformPoint(place, {mesh.positions[3 * v], mesh.positions[3 * v + 1],
                                               mesh.positions[3 * v + 2]}));
}

// A skinned mesh's points where its joints put them, turned by up.
void includeSkinned(Bounds& bounds, const Mesh& mesh, const Pose& pose, const Matrix& nodeWorld,
                    const Matrix& up)
{
    std::vector<float> positions;
    std::vector<float> normals;
    skinVertices(mesh, pose, nodeWorld, positions, normals);
    for (std::size_t v = 0; 3 * v + 2 < positions.size(); ++v)
        include(bounds, transformPoint(up, {positions[3 * v], positions[3 * v + 1],
                                            positions[3 * v + 2]}));
}

} // namespace

Bounds boundsOf(const Data& data, const Pose& pose)
{
    Bounds bounds;
    const Matrix up = upRotation(data.up);
    // With no nodes there is no pivot or frameInverse to apply, only the turn to z up.
    if (data.nodes.empty()) {
        for (const Mesh& mesh : data.meshes)
            if (drawsAnything(mesh))
                includeMesh(bounds, mesh, up);
        return bounds;
    }
    for (std::size_t n = 0; n < data.nodes.size(); ++n) {
        const Node& node = data.nodes[n];
        if (n < pose.hidden.size() && pose.hidden[n])
            continue;
        const Matrix world = n < pose.world.size() ? pose.world[n] : node.transform;
        // Read right to left: a point leaves the mesh's stored frame (frameInverse, below), then
        // has the pivot moved to the origin, then is placed by the node.
        const Matrix placed = multiply(world, translation({-node.pivot[0], -node.pivot[1],
                                                           -node.pivot[2]}));
        for (std::uint32_t m : node.meshes) {
            if (m >= data.meshes.size() || !drawsAnything(data.meshes[m]))
                continue;
            const Mesh& mesh = data.meshes[m];
            const Matrix place = multiply(placed, mesh.frameInverse);
            // The up turn stays out of the matrix given to skinning and is applied to the skinned
            // points afterwards.
            if (mesh.skin)
                includeSkinned(bounds, mesh, pose, place, up);
            else
                includeMesh(bounds, mesh, multiply(up, place));
        }
    }
    return bounds;
}

} // namespace Scene
