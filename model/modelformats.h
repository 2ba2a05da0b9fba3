#pragma once

#include "readerprocess.h"

#include <string>
#include <vector>

class ModelScene;

// The formats other than 3DS, by their files' suffixes, lower case:
// "obj", "stl", "ply", "gltf", "glb", "dae", "fbx".
const std::vector<std::string>& readerSuffixes();

// Whether path names a model of another format than 3DS, by its suffix in
// any case; every other file is read as 3DS.
bool readsThroughReader(const std::string& path);

// Loads the model at path into scene through the reader process command
// (runReader), its maps looked for in path's folder.
bool loadThroughReader(ModelScene& scene, const std::string& path,
                       const std::vector<std::string>& command, std::string* reason,
                       const ReaderLimits& limits = {}, const ReaderWait& waiting = {});
