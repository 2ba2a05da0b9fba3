/*
 * Turns a profile into a ring mesh in two passes: the vertices section by section, then two
 * triangles for each profile edge between neighbouring sections. Vertex k of section j lands at
 * index j * n + k, and the second pass finds its corners by that layout. Both arrays of the mesh
 * are emptied first, so an empty profile or fewer than one step leaves an empty mesh.
 */
#include "ringsweep_plain.h"

#include "matrix4x4.h"
#include "ringmesh.h"
#include "ringprofile.h"

#include <cstddef>
#include <vector>

namespace
{

std::size_t nextPoint(const std::vector<RingVertex>& points, std::size_t k) noexcept
{
    // The last point leads back to the first: of 4 points, 3 is followed by 0. points must not be
    // empty, as the remainder by zero is undefined.
    return (k + 1) % points.size();
}

float edgeLength(const std::vector<RingVertex>& points, std::size_t k) noexcept
{
    return (points[k].position - points[nextPoint(points, k)].position).length();
}

} // namespace

void sweepPlainly(RingMesh& mesh, const RingProfile& profile, int steps, float sweepRadius,
                  float twistDegrees)
{
    mesh.vertexArray.clear();
    mesh.faceArray.clear();
    const std::vector<RingVertex>& points = profile.points;
    const std::size_t n = points.size();
    if (n == 0 || steps < 1)
        return;

    // Kept in double and narrowed only after each product; casting earlier could round differently
    // and break the bit-for-bit match with the fast sweep.
    const double stepFraction = 1.0 / steps;
    const float ringStep = static_cast<float>(-360.0 * stepFraction);
    const float twistStep = static_cast<float>(stepFraction * twistDegrees);
    float perimeter = 0.0f;
    for (std::size_t k = 0; k < n; ++k)
        perimeter += edgeLength(points, k);

    // Every vertex first: the faces point into the finished array.
    mesh.vertexArray.reserve((static_cast<std::size_t>(steps) + 1) * n);
    // Runs to steps inclusive, so the closing section has its own vertices at s = 1: 360 steps of
    // 3 points give 361 * 3 = 1083.
    for (int j = 0; j <= steps; ++j) {
        Matrix4x4 aroundRing;
        aroundRing.setRotation(static_cast<float>(j) * ringStep, {0.0f, 1.0f, 0.0f});
        Matrix4x4 outward;
        outward.at(0, 3) = sweepRadius;
        Matrix4x4 twist;
        twist.setRotation(static_cast<float>(j) * twistStep, {0.0f, 0.0f, 1.0f});
        const Matrix4x4 m = (aroundRing * outward) * twist;
        const float s = static_cast<float>(j * stepFraction);
        float along = 0.0f;
        for (std::size_t k = 0; k < n; ++k) {
            const RingVertex& p = points[k];
            // With w = 0 the normal is turned but not moved out.
            const Point4 normal = m.transform(Point4(p.normal.x, p.normal.y, p.normal.z, 0.0f));
            mesh.vertexArray.push_back({m.transformPoint(p.position),
                                        Point3(normal.v[0], normal.v[1], normal.v[2]),
                                        Point3(s, (1.0f / perimeter) * along, 0.0f)});
            along += edgeLength(points, k);
        }
    }

    const std::vector<RingVertex>& v = mesh.vertexArray;
    for (std::size_t j = 0; j < static_cast<std::size_t>(steps); ++j)
        for (std::size_t k = 0; k < n; ++k) {
            const std::size_t next = nextPoint(points, k);
            // Such an edge has no area; its vertices stay, so the index layout holds.
            if (points[k].position == points[next].position)
                continue;
            const std::size_t here = j * n;
            const std::size_t ahead = here + n;
            mesh.faceArray.emplace_back(v[here + k], v[here + next], v[ahead + next]);
            mesh.faceArray.emplace_back(v[here + k], v[ahead + next], v[ahead + k]);
        }
}
