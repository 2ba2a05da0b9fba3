#include "modelplacement.h"

#include "modelbounds.h"
#include "ringbuild.h"

#include <cmath>

ModelPlacement startupPlacement() noexcept
{
    return {};
}

float ringHoleRadius() noexcept
{
    return RingParameters::sweepRadius - static_cast<float>(RingParameters::profileRadius);
}

ModelPlacement fittedPlacement(const ModelBounds& bounds) noexcept
{
    ModelPlacement placement;
    placement.upright = true;
    if (bounds.empty)
        return placement;
    placement.centre = bounds.centre();
    double squared = 0;
    for (int i = 0; i < 3; ++i) {
        const double half = (double(bounds.max[i]) - double(bounds.min[i])) / 2;
        squared += half * half;
    }
    const double radius = std::sqrt(squared);
    placement.scale = radius > 0 ? static_cast<float>(holeFill * ringHoleRadius() / radius) : 1.0f;
    return placement;
}

std::array<float, 3> placed(const ModelPlacement& placement,
                            const std::array<float, 3>& point) noexcept
{
    std::array<float, 3> p{point[0] - placement.centre[0], point[1] - placement.centre[1],
                           point[2] - placement.centre[2]};
    if (placement.upright)
        p = {p[0], p[2], -p[1]}; // a quarter turn about x: Z up becomes Y up
    return {p[0] * placement.scale, p[1] * placement.scale, p[2] * placement.scale};
}
