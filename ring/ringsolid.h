#pragma once

#include <cstdint>
#include <vector>

// The ring as a closed solid for other programs: every corner stored once
// and shared by all the faces that meet there, the sweep closed on itself
// by the exact twist. Pure maths, in double precision.
struct SolidPoint {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

struct SolidTexCoord {
    double s = 0.0; // along the ring, 0 to 1
    double t = 0.0; // round the cross-section, 0 to 1
};

// One triangle, counter-clockwise seen from outside, by index into the
// solid's arrays. Texture coordinates and normals have their own indices:
// where positions are shared, the texture keeps its seams and the sides
// their own flat normals.
struct SolidTriangle {
    std::uint32_t position[3];
    std::uint32_t texCoord[3];
    std::uint32_t normal[3];
};

struct RingSolid {
    std::vector<SolidPoint> positions;
    std::vector<SolidTexCoord> texCoords;
    std::vector<SolidPoint> normals; // unit
    std::vector<SolidTriangle> triangles;
};

// The ring's shape: a regular polygon of sides sides, swept in steps round
// the view's sweep circle, turning by exactly twist sides on the way.
struct RingSolidShape {
    int sides = 3;
    int twist = 1;
    int steps = 360;
};

// In the view's units, with the view's profile and sweep radii. The faces
// are the view's quads split as the view splits them; nothing else is
// added, as the ring has no ends to cap. Empty for fewer than 3 sides or
// steps.
RingSolid sweepRingSolid(const RingSolidShape& shape);

// Twice the largest distance of a corner from the view's ring axis (y), as
// sweepRingSolid makes it.
double outerDiameter(const RingSolid& solid);

// The box that holds every corner.
struct SolidBounds {
    SolidPoint lowest;
    SolidPoint highest;
};
SolidBounds boundsOf(const RingSolid& solid);
// The larger side in x and y of the box that holds it: how wide it stands
// on a printer's bed.
double footprintWidth(const RingSolid& solid);

// Lays the ring, as sweepRingSolid makes it, flat on a printer's bed, which
// is z = 0 with z up: its axis turned from y to z, scaled so that its
// footprintWidth is width, its box centred on the origin in x and y and
// its lowest point at z = 0. Faces keep their winding.
void placeOnBed(RingSolid& solid, double width);

// Positive for a closed surface whose faces wind counter-clockwise seen
// from outside.
double signedVolume(const RingSolid& solid);
