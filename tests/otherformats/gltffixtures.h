#pragma once

#include <QByteArray>

// glTF models made here for the tests, small in the source and as large as
// a test asks when made.

// A glTF rig made here: a square of two triangles and, in the same mesh,
// lineSegments line segments and as many points over its corners, the
// whole mesh bound to one joint, which its animation turns a quarter round
// in a second. The library hands the lines and points over as meshes of
// their own, each bound to the joint.
QByteArray riggedSquareWithLines(int lineSegments);

// A binary glTF (GLB) of one mesh of faces separate triangles, each with
// its normals, shown by nodes nodes side by side.
QByteArray gridShownByNodes(int faces, int nodes);

// A glTF triangle facing +z whose corners' COLOR_0 are red, green and blue,
// in the default material.
QByteArray colouredTriangle();

// A glTF strip from x = 0 to 2, y = 0 to 1, facing +z, bound to two
// joints: the first at the origin, still; the second, its child at x = 1,
// turned a quarter round z in a second. A point's weight on the second
// joint is twoJointWeight of its x, the rest on the first.
QByteArray twoJointStrip();
constexpr float twoJointWeight(float x)
{
    return x < 0.5f ? 0.0f : x < 1.5f ? 0.5f : 1.0f;
}

// A triangle, its corners (-0.5, 0, 0), (0.5, 0, 0) and (0, 1, 0), with two
// animations of a second: "Up" moves it 2 along y, "Aside" 2 along x.
QByteArray triangleOfTwoAnimations();
