#pragma once

#include "materialtextures.h"
#include "meshlists.h"
#include "modelimage.h"
#include "scenedata.h"
#include "scenedescription.h"
#include "scenemotion.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

struct Lib3dsFile;

// A 3DS file cut short: the bytes its main chunk declares, and those it
// holds.
struct CutShort {
    std::uint64_t declared = 0;
    std::uint64_t held = 0;
};

// Holds one model as a neutral scene (Scene::Data) with what moves it, and
// draws it at a frame from vertex and index arrays in GL buffer objects,
// made once per mesh and shared by the nodes that show it, each material
// in its own colours and texture map. A 3DS file fills the scene from
// lib3ds and plays on lib3ds's keyframer; other formats come from the
// reader's description. Needs the GL context current only in drawFrame
// and deleteGlObjects.
//
// A 3DS file's faces are read one mesh at a time into the scene's arrays,
// lib3ds's face lists freed as each is made; a mesh's normals, texture
// coordinates and indices are let go once GL has them (its points stay,
// for the model's box), so that a large model is held once.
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
    // Plays file, made in memory, which it owns from then on: its meshes'
    // arrays are made of its faces. False, and no scene, when there is
    // not the memory for them.
    bool play(Lib3dsFile* file);
    // Plays a scene made elsewhere, moved by motion (none: its first
    // animation, Scene::trackMotion), its maps looked for in folder and its own images, "*N",
    // decoded from data.images. False, with the reason, when there is not
    // the memory for its maps.
    bool play(Scene::Data data, std::unique_ptr<Scene::Motion> motion,
              std::string* reason = nullptr, std::string folder = {});
    // The maps of the model loaded that do not show, and why.
    const MapProblems& mapProblems() const noexcept { return textures.problems(); }
    // Set when the file loaded was cut short and only its whole part shows.
    const std::optional<CutShort>& cutShort() const noexcept { return cut; }

    // Turns the model so that up, one of the file's axes, is z, over the
    // axis its file or format gives; none goes back to that one. The draw
    // and the box follow it (sceneBounds, then, is to be measured again).
    void setUpAxis(std::optional<Scene::UpAxis> up) noexcept;

    // Plays the scene's animation of that index (0 the first, which a
    // scene starts with) in place of the one playing; false, the same
    // playing, for an index the scene has no animation of.
    bool playAnimation(std::size_t index);
    std::size_t animationPlaying() const noexcept { return animation; }

    // The scene held; null while there is none.
    const Scene::Data* sceneData() const noexcept { return held.get(); }
    // The scene held, or an empty one.
    const Scene::Data& data() const noexcept;
    // Frames of the animation playing (at least 1), 0 with no scene.
    int frameCount() const noexcept;
    // Whether two frames can look different.
    bool moves() const noexcept;
    // Where the scene's nodes are at frame; empty for a scene of no nodes.
    const Scene::Pose& poseAt(int frame) const;
    // Where they stood at the frame last drawn or asked for.
    const Scene::Pose& lastPose() const noexcept { return pose; }
    // Whether the node draws nothing in that pose.
    bool hiddenAt(std::size_t node) const noexcept;
    // Draws every node's meshes at frame, or, in a scene with no nodes,
    // every mesh where it is stored, the file's up axis turned to z;
    // opaque faces first, then the see-through ones. Leaves every GL state
    // it touches as it found it.
    void drawFrame(int frame);
    // Deletes the buffers and textures drawFrame made, which are otherwise
    // kept until their context goes; needs that context current. The
    // arrays only GL held are read back first, so that the next drawFrame
    // makes them again.
    void deleteGlObjects();
    // As deleteGlObjects, nothing read back, for a scene about to be let
    // go: what only GL held of a loaded scene is not drawn again.
    void deleteGlObjectsForGood();

    // The buffers drawFrame made for data().meshes[mesh]; null before it
    // has drawn it.
    const MeshBuffers* buffersOf(std::size_t mesh) const;
    // The faces in every mesh's buffers: what one frame draws of a scene
    // whose nodes show each mesh once.
    std::size_t facesInBuffers() const;

private:
    enum class Pass { opaque, blended };
    void drawPass(Pass pass);
    void drawPlaced(const Scene::Node& node, std::size_t nodeIndex, std::uint32_t mesh, Pass pass);
    void drawUnplaced(std::uint32_t mesh, Pass pass);
    // Writes this frame's points and normals of every skinned mesh a node
    // shows into its buffers: a skinned mesh is drawn as they place it,
    // under the up rotation alone.
    void skinMeshes();
    // The mesh's buffers, made on first use.
    const MeshBuffers& buffersFor(std::uint32_t mesh);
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
        std::vector<std::size_t> lists; // their headers by mesh, 0 for none
    };
    // Makes the scene of file, which it owns from then on, reading first
    // the faces of the unread meshes and freeing each mesh's faces once
    // its arrays are made; false, with the reason, when one could not be
    // read or there was no memory for the arrays.
    bool takeLib3ds(Lib3dsFile* file, const UnreadFaces& unread, std::string& refusal);
    // Reads the maps of the scene held, the images of "*N" from images.
    bool readMaps(std::vector<Scene::Image> images, std::string* reason);
    bool buildDescribed(std::optional<DescribedScene> described, std::string* reason);
    // The order nodes are drawn in: each node's children before it.
    void orderNodes();
    void release() noexcept;
    // Forgets the scene held, for one whose maps are looked for in folder.
    void startAfresh(std::string folder);

    std::string folder;
    ModelImageReader imageReader;
    FolderLister folderLister;
    ModelImageDecoder imageDecoder;
    MaterialTextures textures;
    std::unique_ptr<Scene::Data> held;
    std::unique_ptr<Scene::Motion> motion;
    mutable Scene::Pose pose;
    std::vector<std::size_t> drawOrder;
    std::vector<std::optional<MeshBuffers>> buffers; // by mesh
    std::vector<float> skinnedPositions;
    std::vector<float> skinnedNormals;
    std::size_t facesSinceFlush = 0;
    void* batchFence = nullptr; // the GLsync of the faces last handed on

    std::optional<CutShort> cut;
    // The up axis the scene came with, once setUpAxis has turned it.
    std::optional<Scene::UpAxis> fileUp;
    // Whether its animations' tracks move it (not lib3ds's keyframer, nor
    // a motion given), and which of them.
    bool playedByTracks = false;
    std::size_t animation = 0;
};
