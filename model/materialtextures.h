#pragma once

#include "modelimage.h"
#include "scenedata.h"

#include <cstddef>
#include <functional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

// The names of the files in a folder (not their paths), in any order.
using FolderLister = std::function<std::vector<std::string>(const std::string& folder)>;

// What kept maps of a model from showing, for the user: the map names
// with no file beside the model, those whose file is no image that can be
// read, and those the texture budget left plain. Each file is named once,
// and only for materials that then show no map at all.
struct MapProblems {
    std::vector<std::string> notFound;
    std::vector<std::string> unreadable;
    std::vector<std::string> overBudget;

    bool empty() const noexcept
    {
        return notFound.empty() && unreadable.empty() && overBudget.empty();
    }
};

// The map a material is coloured with: its GL texture (0: none, the
// material shows its own colours) and how many times it repeats across
// the texture coordinates, along u and v.
struct MaterialMap {
    unsigned int texture = 0;
    float repeat[2] = {1.0f, 1.0f};
};

// The GL textures of a scene's materials. readMaps finds every material's
// colour map in the model file's folder, which it lists once, and reads
// each image file once, all of them within one budget of decoded pixels;
// textureFor makes a file's GL texture on first use, one for every
// material naming that file. Only textureFor and deleteAll need a GL
// context, which must be current.
class MaterialTextures
{
public:
    // A model's maps together, decoded, at four bytes a pixel: 256 MB.
    static constexpr std::size_t budgetBytes = std::size_t(256) << 20;

    MaterialTextures() = default;
    MaterialTextures(std::string folder, ModelImageReader reader, FolderLister lister = {});

    // Where maps named "*N" are read instead of the folder: the images a
    // model holds inside its file, by that name, names[N] being what the
    // file calls image N (or nothing), for the user. Set before readMaps.
    void setOwnImages(ModelImageReader images, std::vector<std::string> names = {})
    {
        ownImages = std::move(images);
        ownImageNames = std::move(names);
    }

    // May throw std::bad_alloc, from the reader or the listing.
    void readMaps(const std::vector<Scene::Material>& materials);
    // The map of materials[material] of the last readMaps.
    MaterialMap mapFor(std::size_t material);
    void deleteAll();
    const MapProblems& problems() const noexcept { return found; }

    // The folder's file names, read with std::filesystem.
    static std::vector<std::string> listFolder(const std::string& folder);
    // The file name a map names, without the folders of the machine it was
    // made on: 3DS files name maps in upper-case DOS names, often with a
    // path, as "C:\MAPS\WOOD.JPG".
    static std::string fileNameOf(const std::string& mapName);
    // The maps that colour a material, in the order they are tried.
    static std::vector<std::string> colourMapNames(const Scene::Material& material);

private:
    struct Image {
        std::string path;
        ModelImage pixels;
        std::size_t bytes = 0; // what it takes of the budget
        unsigned int texture = 0;
    };
    struct Choice {
        int image = -1;
        MaterialMap map;
    };

    // The file in the folder a map names, matched without regard to case,
    // the exact spelling first; empty when there is none.
    std::string pathOf(const std::string& mapName);
    // The image of path, read on first use; -1 when it cannot be used, with
    // why in status.
    int imageOf(const std::string& path, ModelImage::Status& status);
    Choice choose(const Scene::Material& material);
    unsigned int textureOf(Image& image);

    // How the problems name a map: its file's name, or for "*N" the name
    // the model gives that image inside it.
    std::string toldNameOf(const std::string& mapName) const;
    // The reader of path: the model's own images' for "*N".
    const ModelImageReader& readerOf(const std::string& path) const;

    std::string folder;
    ModelImageReader reader;
    ModelImageReader ownImages;
    std::vector<std::string> ownImageNames;
    FolderLister lister;
    bool listed = false;
    // Lower-case file name → the names spelled so.
    std::unordered_map<std::string, std::vector<std::string>> listing;
    // Path → its image's index (-1: none) and how its read went.
    std::unordered_map<std::string, std::pair<int, ModelImage::Status>> imageByPath;
    std::vector<Image> images;
    std::vector<Choice> byMaterial;
    std::size_t budgetUsed = 0;
    MapProblems found;
};
