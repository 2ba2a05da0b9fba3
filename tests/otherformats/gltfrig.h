#pragma once

#include <QByteArray>

// A glTF rig made here: a square of two triangles and, in the same mesh,
// lineSegments line segments and as many points over its corners, the
// whole mesh bound to one joint, which its animation turns a quarter round
// in a second. The library hands the lines and points over as meshes of
// their own, each bound to the joint.
QByteArray riggedSquareWithLines(int lineSegments);
