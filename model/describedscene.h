#pragma once

#include "scenedata.h"
#include "scenedescription.h"

#include <optional>
#include <string>

// What sceneFromDescription made of a reader's description.
struct SceneFromDescription {
    std::optional<Scene::Data> data; // none when refused
    std::string refusal;             // why, in words for the user
};

// The neutral scene of a described one, its large arrays moved rather than
// copied (the description is spent). Refused when it would be too large to
// play: its meshes drawn too often, too many nodes, keys, points or lines.
SceneFromDescription sceneFromDescription(DescribedScene&& described);
