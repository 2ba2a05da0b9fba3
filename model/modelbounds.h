#pragma once

#include <array>

class ModelScene;

// An axis-aligned box in the model's own units.
struct ModelBounds {
    std::array<float, 3> min{};
    std::array<float, 3> max{};
    bool empty = true;

    void add(const float point[3]) noexcept;
    std::array<float, 3> centre() const noexcept;
};

// The box around what ModelScene::drawFrame draws at frame: the same nodes
// and meshes, each point placed as it is drawn, the file's up axis turned
// to z (points placed at numbers that are not usable do not count). Poses
// the scene at frame.
ModelBounds sceneBounds(const ModelScene& model, int frame);
