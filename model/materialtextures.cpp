#include "materialtextures.h"

#include <GL/gl.h>
#include <lib3ds/material.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>

namespace
{

std::string lowered(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The file name a map names, without the folders of the machine it was
// made on.
std::string baseName(const std::string& mapName)
{
    const std::size_t slash = mapName.find_last_of("/\\:");
    return slash == std::string::npos ? mapName : mapName.substr(slash + 1);
}

} // namespace

std::string MaterialTextures::mapNameOf(const Lib3dsMaterial& material)
{
    for (const char* name :
         {material.texture1_map.name, material.texture2_map.name, material.specular_map.name})
        if (name[0] != '\0')
            return std::string(name, strnlen(name, sizeof material.texture1_map.name));
    return {};
}

std::string MaterialTextures::findInFolder(const std::string& folder, const std::string& mapName)
{
    const std::string wanted = lowered(baseName(mapName));
    if (wanted.empty() || wanted == "." || wanted == "..")
        return {};
    std::error_code error;
    std::filesystem::directory_iterator entries(folder.empty() ? "." : folder, error);
    std::string found;
    for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
        const std::string name = entries->path().filename().string();
        if (lowered(name) != wanted)
            continue;
        // The exact spelling wins over another one that differs only in case.
        if (found.empty() || name == baseName(mapName))
            found = entries->path().string();
    }
    return found;
}

unsigned int MaterialTextures::textureFor(const Lib3dsMaterial& material)
{
    const std::string key(material.name, strnlen(material.name, sizeof material.name));
    const auto [entry, added] = byMaterial.try_emplace(key, 0u);
    if (!added || !reader)
        return entry->second;
    const std::string path = findInFolder(folder, mapNameOf(material));
    if (path.empty())
        return 0;
    GLint maxSide = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSide);
    const ModelImage image = reader(path, maxSide > 0 ? maxSide : 1024);
    if (!image.isNull())
        entry->second = upload(image);
    return entry->second;
}

unsigned int MaterialTextures::upload(const ModelImage& image)
{
    GLuint texture = 0;
    glGenTextures(1, &texture);
    if (texture == 0)
        return 0;
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, GL_TRUE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.rgba.data());
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
    return texture;
}

void MaterialTextures::deleteAll()
{
    for (auto& [name, texture] : byMaterial)
        if (texture != 0)
            glDeleteTextures(1, &texture);
    byMaterial.clear();
}
