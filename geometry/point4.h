#pragma once

#include "fatal.h"

// Four floats: a direction (w = 0) for Matrix4x4, or a quaternion with the
// vector part in components 0..2 and the scalar part last.
struct Point4 {
    float v[4] = {0.0f, 0.0f, 0.0f, 0.0f};

    constexpr Point4() noexcept = default;
    constexpr Point4(float x, float y, float z, float w) noexcept : v{x, y, z, w} {}

    float& operator[](int i) noexcept
    {
        // clang-format off
        GEOMETRY_CHECK(i>=0 && i<4);
        // clang-format on
        return v[i];
    }
    float operator[](int i) const noexcept
    {
        // clang-format off
        GEOMETRY_CHECK(i>=0 && i<4);
        // clang-format on
        return v[i];
    }

    const float* data() const noexcept { return v; }

    friend constexpr bool operator==(const Point4& a, const Point4& b) noexcept
    {
        return a.v[0] == b.v[0] && a.v[1] == b.v[1] && a.v[2] == b.v[2] && a.v[3] == b.v[3];
    }
};

static_assert(sizeof(Point4) == 4 * sizeof(float), "Point4 is four packed floats");
