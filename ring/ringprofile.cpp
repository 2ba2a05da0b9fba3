#include "ringprofile.h"

#include <cmath>

void RingProfile::makeRegular(int sides, double radius)
{
    points.assign(sides > 0 ? 2 * static_cast<std::size_t>(sides) : 0, RingVertex{});
    const double step = 6.283185307179586 / sides;
    for (int i = 0; i < sides; ++i) {
        const double start = (i - 0.5) * step;
        const double end = (i + 0.5) * step;
        points[2 * i].position = {static_cast<float>(radius * std::cos(start)),
                                  static_cast<float>(radius * std::sin(start)), 0.0f};
        points[2 * i + 1].position = {static_cast<float>(radius * std::cos(end)),
                                      static_cast<float>(radius * std::sin(end)), 0.0f};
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
        const Point3 prev = points[(i - 1 + n) % n].position;
        const Point3 here = points[i].position;
        const Point3 next = points[(i + 1) % n].position;
        Point3 normal = outwardEdgeNormal(prev, here) + outwardEdgeNormal(here, next);
        normal.normalize();
        points[i].normal = normal;
    }
}
