#pragma once

#include "readerprocess.h"

#include <string>
#include <vector>

class ModelScene;

// A format the viewer reads: its name as the user knows it, its files'
// suffixes (lower case), and whether the reader process reads it (every
// format but 3DS, which lib3ds reads here).
struct ModelFormat {
    const char* name;
    std::vector<std::string> suffixes;
    bool throughReader;
};
const std::vector<ModelFormat>& modelFormats();

// The suffixes of the formats the reader process reads, lower case: "obj",
// "stl", "ply", "gltf", "glb", "dae", "zae", "fbx".
const std::vector<std::string>& readerSuffixes();

// Whether path's suffix, in any case, is one of modelFormats'.
bool hasModelSuffix(const std::string& path);

// Whether path is read through the reader process: by its suffix when the
// formats know it, else by its content, when it does not begin with a 3DS
// main chunk. A file that cannot be looked into is left to the 3DS
// reading, which says why.
bool readsThroughReader(const std::string& path);

// Loads the model at path into scene through the reader process command
// (runReader), its maps looked for in path's folder. A file of no known
// suffix that the reader cannot make a model of is refused as no model
// file at all, with the formats that are read.
bool loadThroughReader(ModelScene& scene, const std::string& path,
                       const std::vector<std::string>& command, std::string* reason,
                       const ReaderLimits& limits = {}, const ReaderWait& waiting = {});
