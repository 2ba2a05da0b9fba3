#pragma once

struct Lib3dsFile;

// Whether the scene's frames can look different: some object node has a
// track with keys at more than one frame (a hide track toggles at each of
// its keys, so one is enough). A scene without nodes, or with a single
// frame, is still.
bool sceneMoves(const Lib3dsFile* scene) noexcept;

// Evaluates the scene at frame as lib3ds_file_eval does, each object node's
// hide flag then set from its hide track as 3DS keys it: shown before the
// first key, and each key toggling it from its frame on. lib3ds 1.3's own
// reading of the track hides a node of one key at every frame and never
// one of more.
void evaluateScene(Lib3dsFile* scene, float frame) noexcept;
