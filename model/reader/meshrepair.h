#pragma once

struct aiScene;
struct aiMesh;

// What the library leaves in a scene that its own check would refuse, put
// right before the check: a part of a file that holds nothing (an STL's
// empty solid) must not refuse the rest, and a cloud of points (an OBJ or
// PLY of vertices and no faces, which the library gives as a mesh without
// faces) is a mesh of points.

// Takes the meshes of no vertices or no faces out of the scene and out of
// the nodes that show them.
void dropEmptyMeshes(aiScene& scene);

// Gives a mesh of vertices and no faces one point a vertex.
void givePointFaces(aiMesh& mesh);

// Takes out of a mesh of triangles those with two corners at one position,
// which cover nothing: the library's search for them would make them lines
// and points, which the viewer would draw. This looks at each face once
// (the library's search also works out every face's area).
void dropDegenerateTriangles(aiMesh& mesh);
