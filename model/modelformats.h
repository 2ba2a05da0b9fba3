#pragma once

#include "readerprocess.h"

#include <string>
#include <vector>

class ModelScene;

// Whether path is read through the reader process: by its suffix when
// importFormats know it, else by its content, when it does not begin with a
// 3DS main chunk. A file that cannot be looked into is left to the 3DS
// reading, which says why.
bool readsThroughReader(const std::string& path);

// Loads the model at path into scene through the reader process command
// (runReader), its maps looked for in path's folder. A file of no known
// suffix that the reader cannot make a model of is refused as no model
// file at all, with the formats that are read.
bool loadThroughReader(ModelScene& scene, const std::string& path,
                       const std::vector<std::string>& command, std::string* reason,
                       const ReaderLimits& limits = {}, const ReaderWait& waiting = {});
