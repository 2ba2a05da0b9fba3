#pragma once

#include "materialtextures.h"
#include "mesharrays.h"
#include "meshlists.h"
#include "modelimage.h"
#include "scenedescription.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

struct Lib3dsFile;
struct Lib3dsMesh;
struct Lib3dsNode;

// Holds one 3DS scene and draws it at a frame from vertex and index arrays
// in GL buffer objects, made once per mesh and shared by the nodes that
// show it, each material in its own colours and texture map. Needs the GL
// context current only in drawFrame and deleteGlObjects.
//
// A scene loaded has its meshes' faces in arrays of its own from then on:
// lib3ds's face and texture coordinate lists are freed as each mesh's
// arrays are made (its points, names, frames and nodes stay), and the
// arrays once GL has them, so that a large model is held once. A scene set
// directly has its arrays made from its faces as it is first drawn.
// A 3DS file cut short: the bytes its main chunk declares, and those it
// holds.
struct CutShort {
    std::uint64_t declared = 0;
    std::uint64_t held = 0;
};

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
    // for the user. Texture maps are then looked for in path's folder. Of
    // a file cut short, the chunks that lie whole before the cut are read
    // (ChunkCheck::wholePart), and it is refused where they hold no mesh.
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
    // As load, from the scene description sarvell-reader wrote of a model
    // in another format (scenedescriptionformat.h), read as outside input:
    // refused, with reason, when anything in it is out of bounds. Maps are
    // looked for in folder, or decoded from the description.
    bool loadDescription(std::span<const std::uint8_t> description, std::string* reason = nullptr,
                         std::string folder = {});
    // The same, the description's bytes let go as soon as they are read,
    // before the scene is built of them.
    bool loadDescription(std::vector<std::uint8_t>&& description, std::string* reason = nullptr,
                         std::string folder = {});
    // The same, from a description read already (as it came from the
    // reader), its arrays moved into the scene.
    bool loadDescription(DescribedScene&& described, std::string* reason = nullptr,
                         std::string folder = {});
    // Decodes the maps a model holds inside its file, for the loads that
    // follow.
    void setImageDecoder(ModelImageDecoder decoder);
    // Whether a mesh bound to joints follows them face by face, its
    // weights not blended (only models of other formats have them).
    bool followsJointsRigidly() const noexcept { return rigidSkin; }
    // The maps of the model loaded that do not show, and why.
    const MapProblems& mapProblems() const noexcept { return textures.problems(); }
    // Set when the file loaded was cut short and only its whole part shows.
    const std::optional<CutShort>& cutShort() const noexcept { return cut; }

    int frameCount() const noexcept;
    // Draws every object node at frame, or, in a scene with no nodes, every
    // mesh where it is stored; opaque faces first, then the see-through
    // ones. Leaves every GL state it touches as it found it.
    void drawFrame(int frame);
    // Deletes the buffers and textures drawFrame made, which are otherwise
    // kept until their context goes; needs that context current. The
    // arrays only GL held are read back first, so that the next drawFrame
    // makes them again.
    void deleteGlObjects();
    // As deleteGlObjects, nothing read back, for a scene about to be let
    // go: what only GL held of a loaded scene is not drawn again.
    void deleteGlObjectsForGood();

    // The buffers drawFrame made for mesh; null before it has drawn it.
    const MeshBuffers* buffersOf(const Lib3dsMesh* mesh) const;
    // The arrays load made of mesh while GL does not have them; null once
    // it has, for a mesh of no faces drawn, for a scene set directly and
    // for a mesh there was no memory for, whose faces lib3ds still holds.
    const MeshArrays* arraysOf(const Lib3dsMesh* mesh) const;
    // Which of mesh's points its drawn faces use.
    std::vector<bool> drawnPointsOf(const Lib3dsMesh& mesh) const;
    // The faces in every mesh's buffers: what one frame draws of a scene
    // whose nodes show each mesh once.
    std::size_t facesInBuffers() const;

    Lib3dsFile* scene = nullptr; // owned; freed by load and the destructor

private:
    enum class Pass { opaque, blended };
    void drawPass(Pass pass);
    void renderNode(Lib3dsNode* node, Pass pass);
    void renderMesh(Lib3dsMesh* mesh, Pass pass);
    // The mesh's buffers, made on first use.
    const MeshBuffers& buffersFor(Lib3dsMesh* mesh);
    void flushNowAndThen(std::size_t faces);
    void waitForBatch();
    static constexpr std::size_t facesPerFlush = 1 << 16;
    // cutFrom, when given, is the file bytes is the whole part of
    // (ChunkCheck::keepWholePart), which must then hold a mesh.
    bool readBytes(std::span<const std::uint8_t> bytes, std::string* reason, std::string folder,
                   std::optional<CutShort> cutFrom = std::nullopt);
    // The face lists of a file lib3ds was not shown, by mesh.
    struct UnreadFaces {
        std::span<const std::uint8_t> file;
        std::unordered_map<const Lib3dsMesh*, std::size_t> lists; // their headers
    };
    // Makes every mesh's arrays and frees the faces they were made of,
    // reading first those of the unread meshes; false, with the name of a
    // mesh whose face list is damaged, when one could not be read.
    bool takeFacesIntoArrays(const UnreadFaces& unread, std::string& damaged);
    // Reads the maps of the scene held, the images of "*N" from images.
    bool readMaps(std::vector<Described::Image> images, std::string* reason);
    bool buildDescribed(std::optional<DescribedScene> described, std::string* reason);
    void release() noexcept;
    // Forgets the scene held, for one whose maps are looked for in folder.
    void startAfresh(std::string folder);

    std::string folder;
    ModelImageReader imageReader;
    FolderLister folderLister;
    ModelImageDecoder imageDecoder;
    MaterialTextures textures;
    std::unordered_map<const Lib3dsMesh*, MeshBuffers> buffers;
    // What is kept of a mesh whose faces lib3ds no longer holds.
    struct HeldMesh {
        MeshArrays arrays;
        std::vector<bool> drawnPoints;
    };
    std::unordered_map<const Lib3dsMesh*, HeldMesh> heldMeshes;
    std::size_t facesSinceFlush = 0;
    void* batchFence = nullptr; // the GLsync of the faces last handed on

    bool rigidSkin = false;
    std::optional<CutShort> cut;
};
