#pragma once

struct aiMesh;

// Gives every corner of mesh's faces a vertex of its own, numbered face
// after face, its bones' weights following. A mesh with morph targets is
// left as it is.
void giveEachCornerItsVertex(aiMesh& mesh);

// Makes vertices that agree in every byte of what they hold (position,
// texture coordinates, colours, tangents and the weights of every bone on
// them) and in their normals to within 1e-5, as the library's join does
// (save for the seldom two on either side of a step of 1/256), one, in
// time linear in the vertices: a hash of those bytes in place of
// the library's join, which sorts the positions in space and compares each
// vertex with those near it. A mesh with morph targets is left as it is.
void shareIdenticalVertices(aiMesh& mesh);
