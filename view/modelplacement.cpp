/*
 * Builds the matrices that put a model in the ring's frame, and takes a box's corners through
 * them. A fitted placement is worked out from the model's bounds and the ring's hole; the start-up
 * one is a fixed scale.
 */
#include "modelplacement.h"

#include "modelbounds.h"
#include "ringbuild.h"

#include <cmath>

namespace
{

Matrix4x4 uniformScale(float scale) noexcept
{
    Matrix4x4 m;
    for (int i = 0; i < 3; ++i)
        m.at(i, i) = scale;
    return m;
}

// A quarter turn about x: Z up becomes Y up, and 3DS's front (-y) faces
// the viewer (+z).
Matrix4x4 upright() noexcept
{
    Matrix4x4 m;
    m.at(1, 1) = 0.0f;
    m.at(1, 2) = 1.0f;
    m.at(2, 1) = -1.0f;
    m.at(2, 2) = 0.0f;
    return m;
}

Matrix4x4 moved(const std::array<float, 3>& by) noexcept
{
    Matrix4x4 m;
    for (int i = 0; i < 3; ++i)
        m.at(i, 3) = by[i];
    return m;
}

} // namespace

Matrix4x4 startupPlacement() noexcept
{
    return uniformScale(startupScale);
}

float ringHoleRadius() noexcept
{
    return RingParameters::sweepRadius - static_cast<float>(RingParameters::profileRadius);
}

Matrix4x4 fittedPlacement(const ModelBounds& bounds) noexcept
{
    if (bounds.empty)
        return upright();
    double squared = 0;
    // The radius is half the box's diagonal: a box of 6 x 4 x 12 has halves 3, 2 and 6, whose
    // squares add to 49, so radius 7.
    for (int i = 0; i < 3; ++i) {
        const double half = (double(bounds.max[i]) - double(bounds.min[i])) / 2;
        squared += half * half;
    }
    const double radius = std::sqrt(squared);
    // A box shrunk to a point has radius 0 and keeps scale 1, which avoids the division.
    const float scale =
        radius > 0 ? static_cast<float>(holeFill * ringHoleRadius() / radius) : 1.0f;
    const std::array<float, 3> c = bounds.centre();
    // Applied from right to left: the centre must reach the origin before the turn and the scale,
    // or both would shift it.
    return uniformScale(scale) * upright() * moved({-c[0], -c[1], -c[2]});
}

std::vector<Point3> placedCorners(const ModelBounds& bounds, const Matrix4x4& placement)
{
    std::vector<Point3> corners;
    if (bounds.empty)
        return corners;
    // Bits 0, 1 and 2 of i pick the x, y and z side: 5 is max x, min y, max z.
    for (int i = 0; i < 8; ++i)
        corners.push_back(placement.transformPoint(
            Point3((i & 1) ? bounds.max[0] : bounds.min[0], (i & 2) ? bounds.max[1] : bounds.min[1],
                   (i & 4) ? bounds.max[2] : bounds.min[2])));
    return corners;
}
