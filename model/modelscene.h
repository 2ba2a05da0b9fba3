#pragma once

#include "materialtextures.h"
#include "modelimage.h"

#include <cstdint>
#include <span>
#include <string>
#include <unordered_map>

struct Lib3dsFile;
struct Lib3dsMesh;
struct Lib3dsNode;

// Holds one 3DS scene and draws it at a frame through cached display lists,
// each material in its own colours and texture map. Needs the GL context
// current only in drawFrame and deleteDisplayLists.
class ModelScene
{
public:
    ModelScene() noexcept = default;
    ~ModelScene();
    ModelScene(const ModelScene&) = delete;
    ModelScene& operator=(const ModelScene&) = delete;
    ModelScene(ModelScene&& other) noexcept;
    ModelScene& operator=(ModelScene&& other) noexcept;

    // Forgets (and frees) the scene held, then reads path; false, and no
    // scene, when it is not a regular readable file or its chunks do not
    // pass ChunkCheck. On failure, reason (when given) says why, in words
    // for the user. Texture maps are then looked for in path's folder.
    bool load(const char* path, std::string* reason = nullptr);
    // As load, from a whole file image held in memory, with texture maps
    // looked for in folder.
    bool loadBytes(std::span<const std::uint8_t> bytes, std::string* reason = nullptr,
                   std::string folder = {});
    // Reads the images of the materials' texture maps, for the loads that
    // follow, which read every map; without one the model is drawn in its
    // materials' colours. A reader running out of memory refuses the file.
    void setImageReader(ModelImageReader reader);
    // Lists the model's folder for its maps, for the loads that follow;
    // without one, MaterialTextures::listFolder.
    void setFolderLister(FolderLister lister);
    // The maps of the model loaded that do not show, and why.
    const MapProblems& mapProblems() const noexcept { return textures.problems(); }

    int frameCount() const noexcept;
    // Draws every object node at frame, or, in a scene with no nodes, every
    // mesh where it is stored; opaque faces first, then the see-through
    // ones. Leaves every GL state it touches as it found it.
    void drawFrame(int frame);
    // Deletes the display lists and textures drawFrame made, which are
    // otherwise kept until their context goes; needs that context current.
    // The next drawFrame makes them again.
    void deleteDisplayLists();

    Lib3dsFile* scene = nullptr; // owned; freed by load and the destructor

private:
    enum class Pass { opaque, blended };
    void drawPass(Pass pass);
    void renderNode(Lib3dsNode* node, Pass pass);
    void renderMesh(Lib3dsMesh* mesh, Pass pass);
    // The pass's list of owner (a node or a mesh), whose opaque list name
    // is kept in opaque; compiled from mesh when there is none yet. 0 when
    // there is nothing to draw.
    unsigned int listFor(const void* owner, unsigned int& opaque, Lib3dsMesh* mesh,
                         bool undoMeshFrame, Pass pass);
    void deleteNodeLists(Lib3dsNode* node);
    void release() noexcept;

    std::string folder;
    ModelImageReader imageReader;
    FolderLister folderLister;
    MaterialTextures textures;
    // The see-through lists, by the node or mesh they were compiled for;
    // the opaque one lives in that record's user data.
    std::unordered_map<const void*, unsigned int> blendedLists;
};
