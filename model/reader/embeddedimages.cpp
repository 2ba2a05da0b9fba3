#include "embeddedimages.h"

#include "imageheader.h"
#include "scenedescriptionformat.h"

#include <assimp/scene.h>

#include <algorithm>
#include <cstring>

namespace
{

std::uint64_t fnv1a(const std::uint8_t* bytes, std::size_t size)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (std::size_t i = 0; i < size; ++i)
        hash = (hash ^ bytes[i]) * 1099511628211ull;
    return hash;
}

} // namespace

std::string colourMapName(const aiMaterial& material)
{
    for (aiTextureType type : {aiTextureType_DIFFUSE, aiTextureType_BASE_COLOR}) {
        aiString path;
        if (material.GetTextureCount(type) != 0 &&
            material.GetTexture(type, 0, &path) == aiReturn_SUCCESS)
            return path.C_Str();
    }
    return {};
}

EmbeddedImages::EmbeddedImages(const aiScene& scene, std::size_t budget)
    : left(budget), byTexture(scene.mNumTextures), byMaterial(scene.mNumMaterials)
{
    // In the order of the materials, as the viewer spends its budget.
    for (unsigned m = 0; m < scene.mNumMaterials; ++m) {
        const std::string name = colourMapName(*scene.mMaterials[m]);
        if (name.empty())
            continue;
        const int texture = scene.GetEmbeddedTextureAndIndex(name.c_str()).second;
        if (texture < 0 || unsigned(texture) >= scene.mNumTextures)
            continue;
        std::optional<std::size_t>& image = byTexture[std::size_t(texture)];
        if (!image)
            image = add(scene, unsigned(texture));
        byMaterial[m] = image;
    }
}

std::optional<std::size_t> EmbeddedImages::imageOf(unsigned material) const
{
    return material < byMaterial.size() ? byMaterial[material] : std::nullopt;
}

std::optional<std::size_t> EmbeddedImages::add(const aiScene& scene, unsigned texture)
{
    const aiTexture& from = *scene.mTextures[texture];
    Image image;
    image.name = from.mFilename.C_Str();
    // Only images kept as their files' bytes: the viewer decodes them with
    // the same bounds as a map beside the model.
    if (from.mHeight == 0 && from.pcData && from.mWidth > 0) {
        image.bytes = reinterpret_cast<const std::uint8_t*>(from.pcData);
        image.size = from.mWidth;
    }
    const std::uint64_t hash = image.size ? fnv1a(image.bytes, image.size) : 0;
    if (image.size) {
        const auto [first, last] = byHash.equal_range(hash);
        for (auto same = first; same != last; ++same) {
            const Image& held = chosen[same->second];
            if (held.size == image.size && std::memcmp(held.bytes, image.bytes, image.size) == 0)
                return same->second;
        }
    }
    if (chosen.size() >= SceneFormat::maxImages)
        return std::nullopt;
    // What the viewer would spend on it: its pixels, or where the header
    // says none or less, its bytes, which it holds until decoded.
    const std::size_t cost =
        std::max(image.size, decodedImageBytes(image.bytes, image.size).value_or(0));
    if (cost > left) {
        image.bytes = nullptr;
        image.size = 0;
    } else {
        left -= cost;
        byHash.emplace(hash, chosen.size());
    }
    chosen.push_back(image);
    return chosen.size() - 1;
}
