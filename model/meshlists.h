#pragma once

#include <lib3ds/types.h>

#include <vector>

class MaterialTextures;

// A mesh compiled into GL display lists: one of its opaque faces, one of
// those its materials let the scene behind show through (0 when there
// are none). Drawing the second with blending on and depth writes off,
// after every opaque face, shows what lies behind it.
struct MeshLists {
    unsigned int opaque = 0;
    unsigned int blended = 0;
};

// Compiles mesh, looking its faces' materials up in scene. With
// undoMeshFrame the lists first undo the mesh's own frame, so that a
// node's matrix places it; without, the points are drawn where they are
// stored. Needs the GL context current.
MeshLists compileMesh(Lib3dsFile* scene, const Lib3dsMesh& mesh, MaterialTextures& textures,
                      bool undoMeshFrame);

// Numbers a model's points and matrices may hold: finite, and small enough
// that products with the view's matrices stay finite.
bool usableCoordinate(float value) noexcept;
bool usableMatrix(const Lib3dsMatrix matrix) noexcept;
bool usableVector(const Lib3dsVector vector) noexcept;

// The faces of mesh that can be drawn: none naming a point past its points,
// or a point whose coordinates are not usable. Faces at a point shared by
// more smoothed faces than lib3ds can average there come back flat.
std::vector<Lib3dsFace> drawableFaces(const Lib3dsMesh& mesh);
// The inverse of the mesh's own frame; the identity when it has none worth
// undoing (flat, or of absurd numbers).
void meshFrameInverse(const Lib3dsMesh& mesh, Lib3dsMatrix inverse);
// An object node that draws its mesh: not the dummy, not hidden, placed by
// usable numbers.
bool isDrawnNode(const Lib3dsNode& node) noexcept;
