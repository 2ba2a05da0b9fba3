#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

struct aiScene;
struct aiMaterial;

// The images held inside a model that the description carries: only those
// a material is coloured with, each image's bytes once however many of
// the library's textures hold them, and no bytes for an image the
// viewer's texture budget would have no room for by then (the viewer then
// says it could not read it).
class EmbeddedImages
{
public:
    struct Image {
        std::string name; // as the file names it; empty where it names none
        const std::uint8_t* bytes = nullptr;
        std::size_t size = 0; // 0: no bytes written
    };

    // budget: what the viewer takes of a model's maps once decoded, at four
    // bytes a pixel.
    EmbeddedImages(const aiScene& scene, std::size_t budget);

    const std::vector<Image>& images() const noexcept { return chosen; }
    // The index into images() of the embedded image material m is coloured
    // with, or none when its map is not held inside the file.
    std::optional<std::size_t> imageOf(unsigned material) const;

private:
    // The index of texture's image in images(), added unless its bytes are
    // there already; none once the description holds as many as it may.
    std::optional<std::size_t> add(const aiScene& scene, unsigned texture);

    std::size_t left;
    std::vector<Image> chosen;
    std::unordered_multimap<std::uint64_t, std::size_t> byHash; // of the bytes written
    std::vector<std::optional<std::size_t>> byTexture;
    std::vector<std::optional<std::size_t>> byMaterial;
};

// The name of material's colour map as the model spells it (the first
// diffuse, else base colour, map), empty when it has none.
std::string colourMapName(const aiMaterial& material);
