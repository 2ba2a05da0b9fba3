#include "ringsolid.h"

#include "ringbuild.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace
{

constexpr double fullTurn = 6.283185307179586;

// Where the view's sweep puts a point (x, y) of the profile plane at
// cross-section j: turned by twistAngle about the profile's centre, moved
// out to the sweep radius, then turned by ringAngle about the ring's y
// axis (the view's rotations, in double).
SolidPoint placeOnRing(double x, double y, double ringAngle, double twistAngle, double offset)
{
    const double c = std::cos(twistAngle), s = std::sin(twistAngle);
    const double turnedX = c * x - s * y + offset;
    const double turnedY = s * x + c * y;
    return {turnedX * std::cos(ringAngle), turnedY, -turnedX * std::sin(ringAngle)};
}

} // namespace

RingSolid sweepRingSolid(const RingSolidShape& shape)
{
    RingSolid solid;
    const int n = shape.sides;
    const int steps = shape.steps;
    if (n < 3 || steps < 3)
        return solid;

    const double sideAngle = fullTurn / n;
    // Not truncated to whole degrees: the last cross-section is the first
    // turned by exactly twist sides, so its corners are the first's.
    const double totalTwist = sideAngle * shape.twist;
    const double radius = RingParameters::profileRadius;
    const double offset = RingParameters::sweepRadius;
    const auto sections = static_cast<std::size_t>(steps);
    const auto sides = static_cast<std::size_t>(n);

    // Corner c starts side c, at (c - 1/2) side angles, as in the view's
    // profile; side c faces out at c side angles.
    solid.positions.reserve(sections * sides);
    for (std::size_t j = 0; j < sections; ++j) {
        const double ringAngle = -fullTurn * static_cast<double>(j) / steps;
        const double twistAngle = totalTwist * static_cast<double>(j) / steps;
        for (std::size_t c = 0; c < sides; ++c) {
            const double a = (static_cast<double>(c) - 0.5) * sideAngle;
            solid.positions.push_back(placeOnRing(radius * std::cos(a), radius * std::sin(a),
                                                  ringAngle, twistAngle, offset));
        }
    }
    // Normals and texture coordinates also for the last cross-section: the
    // texture has its seam there, and that section's normals are simply
    // worked out again.
    solid.normals.reserve((sections + 1) * sides);
    solid.texCoords.reserve((sections + 1) * (sides + 1));
    for (std::size_t j = 0; j <= sections; ++j) {
        const double ringAngle = -fullTurn * static_cast<double>(j) / steps;
        const double twistAngle = totalTwist * static_cast<double>(j) / steps;
        for (std::size_t i = 0; i < sides; ++i) {
            const double b = static_cast<double>(i) * sideAngle;
            solid.normals.push_back(
                placeOnRing(std::cos(b), std::sin(b), ringAngle, twistAngle, 0.0));
        }
        for (std::size_t c = 0; c <= sides; ++c)
            solid.texCoords.push_back({static_cast<double>(j) / steps, static_cast<double>(c) / n});
    }

    // Corner c of cross-section j; the one after the last is the first,
    // where corner c has come round to corner c + twist.
    auto corner = [&](std::size_t j, std::size_t c) {
        if (j == sections) {
            j = 0;
            c = (c + static_cast<std::size_t>(shape.twist)) % sides;
        }
        return static_cast<std::uint32_t>(j * sides + c % sides);
    };
    auto texCoord = [&](std::size_t j, std::size_t c) {
        return static_cast<std::uint32_t>(j * (sides + 1) + c);
    };
    auto normal = [&](std::size_t j, std::size_t i) {
        return static_cast<std::uint32_t>(j * sides + i);
    };

    solid.triangles.reserve(2 * sections * sides);
    for (std::size_t j = 0; j < sections; ++j)
        for (std::size_t i = 0; i < sides; ++i) {
            // The view's two faces of a side: start, end, end ahead; then
            // start, end ahead, start ahead.
            const std::uint32_t here = normal(j, i), ahead = normal(j + 1, i);
            solid.triangles.push_back({{corner(j, i), corner(j, i + 1), corner(j + 1, i + 1)},
                                       {texCoord(j, i), texCoord(j, i + 1), texCoord(j + 1, i + 1)},
                                       {here, here, ahead}});
            solid.triangles.push_back({{corner(j, i), corner(j + 1, i + 1), corner(j + 1, i)},
                                       {texCoord(j, i), texCoord(j + 1, i + 1), texCoord(j + 1, i)},
                                       {here, ahead, ahead}});
        }
    return solid;
}

double outerDiameter(const RingSolid& solid)
{
    double largest = 0.0;
    for (const SolidPoint& p : solid.positions)
        largest = std::max(largest, p.x * p.x + p.z * p.z);
    return 2.0 * std::sqrt(largest);
}

SolidBounds boundsOf(const RingSolid& solid)
{
    if (solid.positions.empty())
        return {};
    SolidBounds box{solid.positions.front(), solid.positions.front()};
    for (const SolidPoint& p : solid.positions) {
        box.lowest = {std::min(box.lowest.x, p.x), std::min(box.lowest.y, p.y),
                      std::min(box.lowest.z, p.z)};
        box.highest = {std::max(box.highest.x, p.x), std::max(box.highest.y, p.y),
                       std::max(box.highest.z, p.z)};
    }
    return box;
}

double footprintWidth(const RingSolid& solid)
{
    const SolidBounds box = boundsOf(solid);
    return std::max(box.highest.x - box.lowest.x, box.highest.y - box.lowest.y);
}

void placeOnBed(RingSolid& solid, double width)
{
    // A quarter turn about x takes the view's y axis to z and keeps the
    // handedness, so outward faces stay counter-clockwise.
    auto upright = [](const SolidPoint& p) { return SolidPoint{p.x, -p.z, p.y}; };
    for (SolidPoint& p : solid.positions)
        p = upright(p);
    for (SolidPoint& n : solid.normals)
        n = upright(n);

    const double now = footprintWidth(solid);
    if (now <= 0.0)
        return;
    const double factor = width / now;
    const SolidBounds box = boundsOf(solid);
    const SolidPoint centre{(box.lowest.x + box.highest.x) / 2, (box.lowest.y + box.highest.y) / 2,
                            box.lowest.z};
    for (SolidPoint& p : solid.positions)
        p = {(p.x - centre.x) * factor, (p.y - centre.y) * factor, (p.z - centre.z) * factor};
}

double signedVolume(const RingSolid& solid)
{
    // Each face with the origin spans a tetrahedron; summed with their
    // signs they give the volume enclosed.
    double sixTimes = 0.0;
    for (const SolidTriangle& f : solid.triangles) {
        const SolidPoint& a = solid.positions[f.position[0]];
        const SolidPoint& b = solid.positions[f.position[1]];
        const SolidPoint& c = solid.positions[f.position[2]];
        sixTimes += a.x * (b.y * c.z - b.z * c.y) + a.y * (b.z * c.x - b.x * c.z) +
                    a.z * (b.x * c.y - b.y * c.x);
    }
    return sixTimes / 6.0;
}
