#pragma once

struct Lib3dsFile;

// Whether the scene's frames can look different: some object node has a
// track with keys at more than one frame (a hide track toggles at each of
// its keys, so one is enough). A scene without nodes, or with a single
// frame, is still.
bool sceneMoves(const Lib3dsFile* scene) noexcept;
