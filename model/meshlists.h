#pragma once

#include <lib3ds/types.h>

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
