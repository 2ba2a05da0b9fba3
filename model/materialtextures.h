#pragma once

#include "modelimage.h"

#include <string>
#include <unordered_map>

struct Lib3dsMaterial;

// The GL textures of a scene's materials, each made from the image its map
// names, found in the model file's folder. Needs the GL context current
// except in findInFolder.
class MaterialTextures
{
public:
    MaterialTextures() = default;
    MaterialTextures(std::string folder, ModelImageReader reader)
        : folder(std::move(folder)), reader(std::move(reader))
    {
    }

    // The material's texture, made on first use; 0 when it names no image,
    // or the image is missing or unreadable.
    unsigned int textureFor(const Lib3dsMaterial& material);
    void deleteAll();

    // The image a map names, in folder: 3DS files name maps in upper-case
    // DOS names, often with a path from another machine, while the file on
    // disk is spelled as its maker saved it. Empty when none is there.
    static std::string findInFolder(const std::string& folder, const std::string& mapName);
    // The name of the image the material shows: its texture map, or failing
    // that its second texture or its specular map.
    static std::string mapNameOf(const Lib3dsMaterial& material);

private:
    unsigned int upload(const ModelImage& image);

    std::string folder;
    ModelImageReader reader;
    std::unordered_map<std::string, unsigned int> byMaterial;
};
