#pragma once

#include "point3.h"

struct RingVertex {
    Point3 position;
    Point3 normal;   // unit, or zero where no normal could be formed
    Point3 texCoord; // s, t, r; r is always 0 in a mesh, unused in a profile
};

// One triangle. The corners point into the vertexArray of the mesh that owns
// the face and stay valid until that mesh is rebuilt.
struct RingFace {
    const RingVertex* corner[3];
    Point3 normal; // unit normal of the plane, zero for a degenerate triangle

    RingFace(const RingVertex& c0, const RingVertex& c1, const RingVertex& c2) noexcept;
    // For a caller that has worked out the normal just as the constructor
    // above does.
    RingFace(const RingVertex& c0, const RingVertex& c1, const RingVertex& c2,
             Point3 planeNormal) noexcept
        : corner{&c0, &c1, &c2}, normal(planeNormal)
    {
    }
};
