#pragma once

#include <string>

struct Lib3dsFile;

// A still 3DS scene's meshes (as the large model's, each placed by its
// points alone) written in another format the viewer reads, the same faces
// in the same places: binary STL, binary PLY, OBJ or binary glTF, chosen by
// path's suffix (.stl, .ply, .obj, .glb). False for another suffix or when
// the file cannot be written.
bool saveMeshesAs(const Lib3dsFile& scene, const std::string& path);
