#include "ringprofile.h"

#include <cmath>

namespace
{

Point3 onCircle(double radius, double angle) noexcept
{
    return {static_cast<float>(radius * std::cos(angle)),
            static_cast<float>(radius * std::sin(angle)), 0.0f};
}

} // namespace

void RingProfile::makeRegular(int sides, double radius)
{
    points.assign(sides > 0 ? 2 * static_cast<std::size_t>(sides) : 0, RingVertex{});
    const double step = 6.283185307179586 / sides;
    // Side i runs from angle (i - 0.5) step to (i + 0.5) step, which is
    // exactly where side i + 1 starts: each corner is worked out once and
    // given to both of its sides. The last side ends at (sides - 0.5) step,
    // which is not bit for bit where the first starts.
    if (sides > 0) {
        Point3 start = onCircle(radius, -0.5 * step);
        for (int i = 0; i < sides; ++i) {
            const Point3 end = onCircle(radius, (i + 0.5) * step);
            points[2 * i].position = start;
            points[2 * i + 1].position = end;
            start = end;
        }
    }
    computeNormals();
}

namespace
{

// Outward normal of an edge for a counter-clockwise polygon, weighted by the
// edge's length; nothing for an edge of zero length.
Point3 outwardEdgeNormal(Point3 from, Point3 to) noexcept
{
    const Point3 d = to - from;
    if (d.squaredLength() == 0.0f)
        return {};
    return {d.y, -d.x, 0.0f};
}

} // namespace

void RingProfile::computeNormals()
{
    const int n = size();
    for (int i = 0; i < n; ++i) {
        const Point3 prev = points[i == 0 ? n - 1 : i - 1].position;
        const Point3 here = points[i].position;
        const Point3 next = points[i + 1 == n ? 0 : i + 1].position;
        Point3 normal = outwardEdgeNormal(prev, here) + outwardEdgeNormal(here, next);
        normal.normalize();
        points[i].normal = normal;
    }
}
