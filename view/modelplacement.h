#pragma once

#include <array>

struct ModelBounds;

// How the model is put into the ring's frame: its own units scaled by
// scale, after turning it from Z up to Y up (when upright) and moving
// centre to the origin.
struct ModelPlacement {
    float scale = 0.07f;
    bool upright = false;
    std::array<float, 3> centre{};

    friend bool operator==(const ModelPlacement&, const ModelPlacement&) = default;
};

// The start-up model's: its file's units at 0.07, as stored.
ModelPlacement startupPlacement() noexcept;

// The radius of the ring's hole about its axis: the sweep's radius less the
// cross-section's circumradius, whatever the twist turns inward.
float ringHoleRadius() noexcept;

// A model of those bounds (3DS: Z up) turned upright, centred on the ring's
// centre and scaled so that the sphere about its box fills this much of the
// hole's radius.
constexpr float holeFill = 0.85f;
ModelPlacement fittedPlacement(const ModelBounds& bounds) noexcept;

// Where the placement puts a point of the model, in the ring's frame.
std::array<float, 3> placed(const ModelPlacement& placement,
                            const std::array<float, 3>& point) noexcept;
