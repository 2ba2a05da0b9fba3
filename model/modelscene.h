#pragma once

#include <cstdint>
#include <span>
#include <string>

struct Lib3dsFile;
struct Lib3dsNode;

// Holds one 3DS scene and draws it at a frame through one cached display
// list per object node. Needs the GL context current only in drawFrame.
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
    // for the user.
    bool load(const char* path, std::string* reason = nullptr);
    // As load, from a whole file image held in memory.
    bool loadBytes(std::span<const std::uint8_t> bytes, std::string* reason = nullptr);
    int frameCount() const noexcept;
    void drawFrame(int frame);
    // Deletes the display lists drawFrame compiled, which are otherwise kept
    // until their context goes; needs that context current. The next
    // drawFrame compiles them again.
    void deleteDisplayLists();

    Lib3dsFile* scene = nullptr; // owned; freed by load and the destructor

private:
    void renderNode(Lib3dsNode* node);
    void compileNode(Lib3dsNode* node);
    static void deleteNodeLists(Lib3dsNode* node);
    void release() noexcept;
};
