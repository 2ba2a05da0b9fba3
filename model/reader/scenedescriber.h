#pragma once

#include "gltfsteps.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct aiScene;

// The scene description (scenedescriptionformat.h) of a scene the library
// read from a file of the given suffix (lower case, without its dot).
// incomplete: set where the library marked the scene incomplete, with the
// reason it gave (or empty); steps: the tracks the file holds from key to
// key, every other being linear.
std::vector<std::uint8_t> describeScene(const aiScene& scene, const std::string& suffix,
                                        const std::optional<std::string>& incomplete,
                                        const StepTracks& steps);
