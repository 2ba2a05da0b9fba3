#pragma once

struct aiMesh;

// Gives a mesh of triangles without normals a normal at each corner: the
// mean of the normals of the faces around the corner's position that meet
// the corner's own face at no more than maxDegrees (a face of no area
// takes them all), as the library's smoothing with a limit does. Each
// corner has a vertex of its own afterwards: shareIdenticalVertices makes
// those that came out alike one again.
//
// The library's own step finds the vertices at a position by sorting them
// in space and searching the sort for every vertex; this groups them by
// their positions' bytes, in time linear in the corners. Measured on the
// 1,025,312 faces of the benchmarks' model as a binary PLY without normals
// (its faces shared, so first given a vertex a corner for either): the
// whole reading took 4.5 s with the library's step at 80 degrees, 0.67 s
// with this one.
void makeCreaseNormals(aiMesh& mesh, float maxDegrees);

// Gives each corner of a triangle whose normal the file left of no length,
// or not a number, its face's normal, so that the file's other normals are
// kept (the library's check of its data drops a mesh's normals whole for
// one such corner, as an STL's facets of no area have).
void mendNormals(aiMesh& mesh);
