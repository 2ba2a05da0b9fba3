#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// What one run of a file did.
struct ModelRun {
    bool loaded = false;
    int framesDrawn = 0;
    std::uint64_t vertices = 0; // sent to GL, compiled or drawn
    std::size_t textures = 0;   // made for the model's texture maps
};

// Runs a model file the way the viewer does, on the fake GL: reads it with
// ModelScene::loadBytes and, when it loads, draws it at frames the view
// shows, deletes its display lists and frees it. Texture maps of a
// few names are found, with made-up images. Aborts, through the fake GL,
// when a draw leaves GL's state other than it found it, or a list or
// texture is left behind.
ModelRun runModelFile(std::span<const std::uint8_t> bytes);
// As runModelFile, for a scene description of another format, read with
// ModelScene::loadDescription.
ModelRun runSceneDescription(std::span<const std::uint8_t> bytes);

// The frames runModelFile draws for a model of frameCount frames, in order:
// the first ones the view's clock shows from frame 0, a few further on, and
// the last, with the wrap back to frame 0 (where stepping back from 0 lands
// too). A file may declare two billion frames; every one is drawn only for
// a user who waits for it.
std::vector<int> viewFrames(int frameCount);
