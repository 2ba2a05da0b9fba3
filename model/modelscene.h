#pragma once

struct Lib3dsFile;
struct Lib3dsNode;

// Holds one 3DS scene and draws it at a frame through one cached display
// list per object node. Needs the GL context current only in drawFrame.
class ModelScene {
public:
    ModelScene() noexcept = default;
    ~ModelScene();
    ModelScene(const ModelScene&) = delete;
    ModelScene& operator=(const ModelScene&) = delete;
    ModelScene(ModelScene&& other) noexcept;
    ModelScene& operator=(ModelScene&& other) noexcept;

    // Forgets the scene held, then reads path; false (and no scene) when the
    // file cannot be read or is not a well-formed 3DS file.
    bool load(const char* path);
    int frameCount() const noexcept;
    void drawFrame(int frame);

    Lib3dsFile* scene = nullptr;

private:
    void renderNode(Lib3dsNode* node);
    void compileNode(Lib3dsNode* node);
    void release() noexcept;
};
