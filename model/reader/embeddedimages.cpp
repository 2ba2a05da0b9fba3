#include "embeddedimages.h"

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

std::uint32_t bigEndian32(const std::uint8_t* at)
{
    return std::uint32_t(at[0]) << 24 | std::uint32_t(at[1]) << 16 | std::uint32_t(at[2]) << 8 | at[3];
}

std::uint32_t littleEndian16(const std::uint8_t* at)
{
    return std::uint32_t(at[0]) | std::uint32_t(at[1]) << 8;
}

std::optional<std::size_t> pixelBytes(std::uint64_t width, std::uint64_t height)
{
    return static_cast<std::size_t>(std::min<std::uint64_t>(width * height * 4, SIZE_MAX));
}

// The frame header of a JPEG stream: its markers are walked, each segment
// stepped over by its length, to the first start of frame.
std::optional<std::size_t> jpegBytes(const std::uint8_t* bytes, std::size_t size)
{
    std::size_t at = 2;
    while (at + 4 <= size) {
        if (bytes[at] != 0xff)
            return std::nullopt;
        const std::uint8_t marker = bytes[at + 1];
        if (marker == 0xff) {
            ++at;
            continue;
        }
        const std::size_t length = std::size_t(bytes[at + 2]) << 8 | bytes[at + 3];
        const bool frame = marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 &&
                           marker != 0xc8 && marker != 0xcc;
        if (frame) {
            if (at + 9 > size)
                return std::nullopt;
            const std::uint32_t height = std::uint32_t(bytes[at + 5]) << 8 | bytes[at + 6];
            const std::uint32_t width = std::uint32_t(bytes[at + 7]) << 8 | bytes[at + 8];
            return pixelBytes(width, height);
        }
        if (length < 2)
            return std::nullopt;
        at += 2 + length;
    }
    return std::nullopt;
}

} // namespace

std::optional<std::size_t> EmbeddedImages::decodedBytes(const std::uint8_t* bytes, std::size_t size)
{
    static const std::uint8_t png[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (size >= 24 && std::memcmp(bytes, png, sizeof png) == 0 && std::memcmp(bytes + 12, "IHDR", 4) == 0)
        return pixelBytes(bigEndian32(bytes + 16), bigEndian32(bytes + 20));
    if (size >= 4 && bytes[0] == 0xff && bytes[1] == 0xd8 && bytes[2] == 0xff)
        return jpegBytes(bytes, size);
    if (size >= 10 && (std::memcmp(bytes, "GIF87a", 6) == 0 || std::memcmp(bytes, "GIF89a", 6) == 0))
        return pixelBytes(littleEndian16(bytes + 6), littleEndian16(bytes + 8));
    if (size >= 26 && bytes[0] == 'B' && bytes[1] == 'M') {
        std::int32_t width = 0, height = 0;
        std::memcpy(&width, bytes + 18, 4);
        std::memcpy(&height, bytes + 22, 4);
        return pixelBytes(std::uint64_t(width < 0 ? -std::int64_t(width) : width),
                          std::uint64_t(height < 0 ? -std::int64_t(height) : height));
    }
    return std::nullopt;
}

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
    const std::size_t cost = std::max(image.size, decodedBytes(image.bytes, image.size).value_or(0));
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
