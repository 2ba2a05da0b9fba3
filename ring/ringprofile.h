#pragma once

#include "ringvertex.h"

#include <vector>

// A closed cross-section in the plane z = 0, counter-clockwise seen from +z;
// the point after the last is the first.
class RingProfile
{
public:
    std::vector<RingVertex> points;

    // 2 * sides points: every side owns both of its end points, so the sides
    // stay flat-shaded across the cross-section.
    void makeRegular(int sides, double radius);
    void computeNormals();

    int size() const noexcept { return static_cast<int>(points.size()); }
};
