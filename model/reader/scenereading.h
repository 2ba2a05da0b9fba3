#pragma once

#include <string>

namespace Assimp
{
class Importer;
}
struct aiScene;

// Reads the model at path with the work its file needs done on it, and no
// more, whatever its format: points for a cloud of vertices, no empty
// parts, triangles, normals where the file gives none, vertices shared
// where the file shares none. Nothing, and the library's error, when it
// cannot be read.
const aiScene* readScene(Assimp::Importer& importer, const std::string& path);
