/*
 * Picks for each material the first of its colour maps that can be read, and turns the picked
 * images into GL textures when they are asked for. readMaps does the first reading and leaves in
 * byMaterial an index into images, so materials naming one file share one image and one texture.
 * mapFor follows that index and must come after readMaps. Decoded pixels are dropped once
 * uploaded; after deleteAll the next mapFor reads them again. Names beginning with "*" bypass the
 * folder when a reader for the model's own images is set.
 */
#include "materialtextures.h"

#include "asciilowered.h"
#include "imagelevels.h"
#include "reasontext.h"

#include <GL/gl.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <new>
#include <set>
#include <utility>

namespace
{

// A map's repetition as the file gives it; 0, negative or absurd values
// are no tiling anyone meant.
float repeatOf(float scale)
{
    // Both bounds are excluded: 0.001 and 1000 give 1, while 0.5 is kept.
    return std::isfinite(scale) && scale > 1e-3f && scale < 1e3f ? scale : 1.0f;
}

void uploadLevel(int level, const ModelImage& pixels)
{
    // Rows of four-byte pixels are a multiple of four bytes long at any width, so GL's default
    // unpack alignment fits them.
    glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA, pixels.width, pixels.height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, pixels.rgba.data());
}

// The bound texture's mipmap chain, made here rather than by GL: Mesa's
// software renderer makes the levels by drawing each with a shader, which
// it compiles first, and that took longer than all the rest of a snapshot.
// Short of memory for a smaller level, the chain ends at the last one made,
// and GL is told so, which keeps the texture complete.
void uploadWithLevels(ModelImage pixels)
{
    int level = 0;
    uploadLevel(level, pixels);
    while (pixels.width > 1 || pixels.height > 1) {
        try {
            // When this throws, pixels and level still stand for the last level uploaded.
            pixels = halvedImage(pixels);
        } catch (const std::bad_alloc&) {
            break;
        }
        uploadLevel(++level, pixels);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, level);
}

} // namespace

MaterialTextures::MaterialTextures(std::string folder, ModelImageReader reader,
                                   FolderLister lister)
    : folder(std::move(folder)), reader(std::move(reader)),
      lister(lister ? std::move(lister) : FolderLister(listFolder))
{
}

std::vector<std::string> MaterialTextures::listFolder(const std::string& folder)
{
    std::vector<std::string> names;
    std::error_code error;
    // Errors go to the error code instead of being thrown: a folder that cannot be opened gives no
    // names, and a failure midway ends the list with those found so far.
    std::filesystem::directory_iterator entries(folder.empty() ? "." : folder, error);
    for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error))
        names.push_back(entries->path().filename().string());
    return names;
}

std::string MaterialTextures::fileNameOf(const std::string& mapName)
{
    // The colon counts as a separator for names such as "C:WOOD.JPG"; a name ending in a separator
    // gives an empty string.
    const std::size_t slash = mapName.find_last_of("/\\:");
    return slash == std::string::npos ? mapName : mapName.substr(slash + 1);
}

std::vector<std::string> MaterialTextures::colourMapNames(const Scene::Material& material)
{
    std::vector<std::string> names;
    for (const Scene::Map& map : material.colourMaps)
        if (!map.name.empty())
            names.push_back(map.name);
    return names;
}

std::string MaterialTextures::toldNameOf(const std::string& mapName) const
{
    if (!ownImages || !mapName.starts_with('*'))
        return fileNameOf(mapName);
    // "*2" gives 2, the position in ownImageNames; a number past its end, or an empty name there,
    // gets the general wording below.
    const std::size_t image = std::strtoul(mapName.c_str() + 1, nullptr, 10);
    const std::string name = image < ownImageNames.size() ? fileNameOf(ownImageNames[image]) : "";
    if (name.empty())
        return reasonText(QT_TRANSLATE_NOOP("ModelReason", "an image inside the file"));
    return reasonText(QT_TRANSLATE_NOOP("ModelReason", "%1 inside the file"), {name});
}

const ModelImageReader& MaterialTextures::readerOf(const std::string& path) const
{
    return ownImages && path.starts_with('*') ? ownImages : reader;
}

std::string MaterialTextures::pathOf(const std::string& mapName)
{
    if (ownImages && mapName.starts_with('*'))
        return mapName;
    const std::string wanted = fileNameOf(mapName);
    if (wanted.empty() || wanted == "." || wanted == "..")
        return {};
    if (!listed) {
        // Listed once per model: a folder of many files, met again for
        // each of many materials, would cost as much each time.
        for (std::string& name : lister(folder))
            listing[asciiLowered(name)].push_back(std::move(name));
        // Sorted so that the choice among several spellings does not depend on the order the
        // lister gave.
        for (auto& [lower, names] : listing)
            std::sort(names.begin(), names.end());
        listed = true;
    }
    const auto spellings = listing.find(asciiLowered(wanted));
    if (spellings == listing.end())
        return {};
    const std::vector<std::string>& names = spellings->second;
    const auto exact = std::find(names.begin(), names.end(), wanted);
    // For "WOOD.JPG" with "Wood.jpg" and "wood.jpg" in the folder no spelling is exact, so the
    // first in sorted order, "Wood.jpg", is taken.
    const std::string& name = exact != names.end() ? *exact : names.front();
    return (std::filesystem::path(folder.empty() ? "." : folder) / name).string();
}

int MaterialTextures::imageOf(const std::string& path, ModelImage::Status& status)
{
    // The entry is made before the read and kept when that fails, so a path that cannot be used is
    // not read again for the next material.
    const auto [entry, added] = imageByPath.try_emplace(path, -1, ModelImage::Status::unreadable);
    auto& [index, why] = entry->second;
    if (added) {
        // Cannot wrap, as an image is counted only if it fits in what is left. With 200 MB used,
        // 56 are left: an image of 60 is refused, yet a later one of 10 still fits.
        const std::size_t left = budgetBytes - budgetUsed;
        const ModelImageReader& read = readerOf(path);
        ModelImage pixels = read ? read(path, left) : ModelImage();
        why = pixels.status;
        if (!pixels.isNull() && pixels.rgba.size() > left)
            why = ModelImage::Status::overBudget;
        else if (!pixels.isNull()) {
            index = static_cast<int>(images.size());
            const std::size_t bytes = pixels.rgba.size();
            // Dropping the pixels after their upload gives nothing back to the budget.
            budgetUsed += bytes;
            images.push_back({path, std::move(pixels), bytes, 0});
        } else if (why == ModelImage::Status::read) {
            // An index of -1 thus never comes with the status read, whatever the reader said.
            why = ModelImage::Status::unreadable;
        }
    }
    status = why;
    return index;
}

MaterialTextures::Choice MaterialTextures::choose(const Scene::Material& material)
{
    Choice choice;
    for (std::size_t i = 0; i < material.colourMaps.size() && choice.image < 0; ++i) {
        const Scene::Map& map = material.colourMaps[i];
        if (map.name.empty())
            continue;
        const std::string path = pathOf(map.name);
        ModelImage::Status status = ModelImage::Status::unreadable;
        if (!path.empty())
            choice.image = imageOf(path, status);
        // Each try overwrites the repeats, so they end up being those of the chosen map. When none
        // is chosen, mapFor ignores them.
        choice.map.repeat[0] = repeatOf(map.repeat[0]);
        choice.map.repeat[1] = repeatOf(map.repeat[1]);
    }
    return choice;
}

void MaterialTextures::readMaps(const std::vector<Scene::Material>& materials)
{
    std::set<std::string> told;
    // One set serves all three lists, with lower-case file names as keys: "C:\MAPS\WOOD.JPG" and
    // "wood.jpg" are told once.
    const auto tell = [&](std::vector<std::string>& list, const std::string& mapName) {
        // Images inside the file are told apart by their number: two of
        // them may have one name, or none.
        const bool own = ownImages && mapName.starts_with('*');
        if (told.insert(own ? mapName : asciiLowered(fileNameOf(mapName))).second)
            list.push_back(toldNameOf(mapName));
    };
    byMaterial.clear();
    byMaterial.reserve(materials.size());
    for (const Scene::Material& material : materials) {
        const Choice choice = choose(material);
        // Added even without an image, so that positions here match those in materials.
        byMaterial.push_back(choice);
        if (choice.image >= 0)
            continue;
        // Told only for a material that shows no map at all.
        for (const std::string& mapName : colourMapNames(material)) {
            const std::string path = pathOf(mapName);
            if (path.empty()) {
                tell(found.notFound, mapName);
                continue;
            }
            ModelImage::Status status = ModelImage::Status::unreadable;
            // choose has tried this path already, so this only fetches the remembered status.
            imageOf(path, status);
            tell(status == ModelImage::Status::overBudget ? found.overBudget : found.unreadable,
                 mapName);
        }
    }
}

MaterialMap MaterialTextures::mapFor(std::size_t material)
{
    if (material >= byMaterial.size() || byMaterial[material].image < 0)
        return {};
    const Choice& choice = byMaterial[material];
    MaterialMap map = choice.map;
    // Still 0 when the texture cannot be made; a later call then tries again.
    map.texture = textureOf(images[std::size_t(choice.image)]);
    return map;
}

unsigned int MaterialTextures::textureOf(Image& image)
{
    if (image.texture != 0)
        return image.texture;
    if (image.pixels.isNull()) {
        // Its pixels went to GL with a texture since deleted (a context
        // of its own): read again, within what the first read took.
        const ModelImageReader& read = readerOf(image.path);
        if (!read)
            return 0;
        try {
            image.pixels = read(image.path, image.bytes);
        } catch (const std::bad_alloc&) {
            return 0;
        }
        // The file may have changed since its first read; a larger image would exceed the share of
        // the budget counted for it.
        if (image.pixels.isNull() || image.pixels.rgba.size() > image.bytes) {
            image.pixels = ModelImage();
            return 0;
        }
    }
    GLint maxSide = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSide);
    // The pixels are kept here, so a context with a higher limit can still take them.
    if (image.pixels.width > maxSide || image.pixels.height > maxSide)
        return 0;
    GLuint texture = 0;
    glGenTextures(1, &texture);
    if (texture == 0)
        return 0;
    GLint bound = 0;
    // The caller's binding is remembered and put back below, so making a texture in the middle of
    // drawing does not change what is bound.
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    // GL keeps its own copy.
    uploadWithLevels(std::exchange(image.pixels, ModelImage()));
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
    image.texture = texture;
    return texture;
}

void MaterialTextures::deleteAll()
{
    for (Image& image : images)
        if (image.texture != 0) {
            glDeleteTextures(1, &image.texture);
            // Zero makes the next textureOf build a new texture; the image's path and index stay
            // as they were.
            image.texture = 0;
        }
}
