#pragma once

#include "mesharrays.h"
#include "scenedata.h"
#include "scenemotion.h"

#include <lib3ds/types.h>

#include <memory>
#include <vector>

// A 3DS scene as the player draws it: each of lib3ds's meshes, in its
// order, from the arrays made of its faces (arrays[i] for the i-th mesh,
// spent here), its materials and one node for each of lib3ds's nodes, a
// parent before its children and siblings in lib3ds's order. Materials
// are taken once a name, as faces name them: lib3ds finds the first.
Scene::Data sceneOfLib3ds(const Lib3dsFile& file, std::vector<MeshArrays>&& arrays);

// A 3DS material as the player lights it.
Scene::Material materialOfLib3ds(const Lib3dsMaterial& material);

// lib3ds's keyframer playing file, which it owns from then on: the nodes
// at a frame are where lib3ds_file_eval puts them (hide tracks read as
// evaluateScene reads them), a node hidden when it draws nothing then
// (isDrawnNode). Its meshes are not needed: their points are freed.
std::unique_ptr<Scene::Motion> lib3dsMotion(Lib3dsFile* file);

// The inverse of the mesh's own frame; the identity when it has none worth
// undoing (flat, or of absurd numbers).
void meshFrameInverse(const Lib3dsMesh& mesh, Lib3dsMatrix inverse);
// An object node that draws its mesh: not the dummy, not hidden, placed by
// usable numbers.
bool isDrawnNode(const Lib3dsNode& node) noexcept;
