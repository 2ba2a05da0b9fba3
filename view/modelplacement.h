#pragma once

#include "matrix4x4.h"
#include "point3.h"

#include <vector>

struct ModelBounds;

// A model's placement is the one matrix that takes its own units into the
// ring's frame; the view multiplies it in before drawing the model.

// The start-up model's: its file's units at 0.07, as stored.
constexpr float startupScale = 0.07f;
Matrix4x4 startupPlacement() noexcept;

// The radius of the ring's hole about its axis: the sweep's radius less the
// cross-section's circumradius, whatever the twist turns inward.
float ringHoleRadius() noexcept;

// A model of those bounds (3DS: Z up) turned upright (Y up), centred on the
// ring's centre and scaled so that the sphere about its box fills this much
// of the hole's radius.
constexpr float holeFill = 0.85f;
Matrix4x4 fittedPlacement(const ModelBounds& bounds) noexcept;

// The eight corners of the box, through placement; none for an empty box.
std::vector<Point3> placedCorners(const ModelBounds& bounds, const Matrix4x4& placement);
