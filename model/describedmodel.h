#pragma once

#include "scenedescription.h"

struct Lib3dsFile;

// What buildDescribedModel made of a described scene.
struct DescribedModel {
    // Owned by the caller; null when nothing could be made. A material's
    // map is named by its file's name, or "*N" for the scene's image N.
    Lib3dsFile* file = nullptr;
    // A mesh bound to joints, whose faces each follow the joint that
    // weighs most on them: weights are not blended.
    bool skinned = false;
    // Why file is null, in words for the user.
    std::string refusal;
};

// The scene as lib3ds holds a 3DS one, z up: with no animation, its meshes
// with their points where the nodes put them; with one, a node for each of
// the description's, keyed at its own frames (30 a second), each mesh under
// the node that places it. Faces of fewer than three corners are not kept.
// Nothing is made of a scene that would be too large to play (its meshes
// shown too often, too many nodes or keys).
DescribedModel buildDescribedModel(const DescribedScene& scene);

// The file's frame of an animation key at seconds: the player runs at 30
// frames a second.
int frameAtSeconds(float seconds) noexcept;
