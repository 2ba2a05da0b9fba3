#include "ringmesh.h"

#include "matrix4x4.h"
#include "ringprofile.h"

RingFace::RingFace(const RingVertex& c0, const RingVertex& c1, const RingVertex& c2) noexcept
    : corner{&c0, &c1, &c2}
{
    normal = cross(c1.position - c0.position, c2.position - c0.position);
    normal.normalize();
}

namespace
{

float perimeter(const std::vector<RingVertex>& points) noexcept
{
    const std::size_t n = points.size();
    float sum = 0.0f;
    for (std::size_t k = 0; k < n; ++k)
        sum += (points[k].position - points[(k + 1) % n].position).length();
    return sum;
}

Matrix4x4 crossSectionTransform(float ringDegrees, float sweepRadius, float twistDegrees) noexcept
{
    Matrix4x4 aroundRing;
    aroundRing.setRotation(ringDegrees, {0.0f, 1.0f, 0.0f});
    Matrix4x4 outward;
    outward.at(0, 3) = sweepRadius;
    Matrix4x4 twist;
    twist.setRotation(twistDegrees, {0.0f, 0.0f, 1.0f});
    return (aroundRing * outward) * twist;
}

} // namespace

void RingMesh::sweep(const RingProfile& profile, int steps, float sweepRadius, float twistDegrees)
{
    // Release the old storage rather than only clearing it.
    std::vector<RingVertex>().swap(vertexArray);
    std::vector<RingFace>().swap(faceArray);

    const std::vector<RingVertex>& points = profile.points;
    const std::size_t n = points.size();
    if (n == 0 || steps < 1)
        return;

    const double stepFraction = 1.0 / steps;
    const float ringStep = static_cast<float>(-360.0 * stepFraction);
    const float twistStep = static_cast<float>(stepFraction * twistDegrees);
    const float inversePerimeter = 1.0f / perimeter(points);

    // Lengths along the profile do not depend on the cross-section.
    std::vector<float> edgeLength(n);
    for (std::size_t k = 0; k < n; ++k)
        edgeLength[k] = (points[k].position - points[(k + 1) % n].position).length();

    vertexArray.reserve((static_cast<std::size_t>(steps) + 1) * n);
    for (int j = 0; j <= steps; ++j) {
        const Matrix4x4 m = crossSectionTransform(static_cast<float>(j) * ringStep, sweepRadius,
                                                  static_cast<float>(j) * twistStep);
        const float s = static_cast<float>(j * stepFraction);
        float along = 0.0f;
        for (std::size_t k = 0; k < n; ++k) {
            const RingVertex& p = points[k];
            const Point4 normal = m.transform(Point4(p.normal.x, p.normal.y, p.normal.z, 0.0f));
            vertexArray.push_back(RingVertex{m.transformPoint(p.position),
                                             Point3(normal.v[0], normal.v[1], normal.v[2]),
                                             Point3(s, inversePerimeter * along, 0.0f)});
            along += edgeLength[k];
        }
    }

    const std::size_t vertexCount = vertexArray.size();
    auto vertex = [&](std::size_t j, std::size_t k) -> const RingVertex& {
        return vertexArray[(j * n + k) % vertexCount];
    };
    faceArray.reserve(static_cast<std::size_t>(steps) * n * 2);
    for (std::size_t j = 0; j < static_cast<std::size_t>(steps); ++j) {
        for (std::size_t k = 0; k < n; ++k) {
            const std::size_t next = (k + 1) % n;
            if (points[k].position == points[next].position)
                continue;
            faceArray.emplace_back(vertex(j, k), vertex(j, next), vertex(j + 1, next));
            faceArray.emplace_back(vertex(j, k), vertex(j + 1, next), vertex(j + 1, k));
        }
    }
}
