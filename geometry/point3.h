/*
 * A three-float vector passed by value, with arithmetic that returns new values. Access by index
 * is checked in release builds too and ends the program on a bad index, while the named fields are
 * read directly.
 */
#pragma once

#include "fatal.h"

#include <cmath>

struct Point3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Point3() noexcept = default;
    constexpr Point3(float px, float py, float pz) noexcept : x(px), y(py), z(pz) {}

    float& operator[](int i) noexcept
    {
        // clang-format off
        GEOMETRY_CHECK(i>=0 && i<3);
        // clang-format on
        return i == 0 ? x : (i == 1 ? y : z);
    }
    float operator[](int i) const noexcept
    {
        // clang-format off
        GEOMETRY_CHECK(i>=0 && i<3);
        // clang-format on
        return i == 0 ? x : (i == 1 ? y : z);
    }

    // Reading three floats from here relies on the packing that the static_assert below the struct
    // checks.
    const float* data() const noexcept { return &x; }

    float squaredLength() const noexcept { return x * x + y * y + z * z; }
    float length() const noexcept { return std::sqrt(squaredLength()); }

    // A zero vector stays zero instead of becoming NaN.
    void normalize() noexcept
    {
        // (3, 0, 4) has length 5 and becomes (0.6, 0, 0.8). Squares of very small components
        // underflow to 0, so (1e-30, 0, 0) is left as it is.
        const float len = length();
        if (len > 0.0f) {
            x /= len;
            y /= len;
            z /= len;
        }
    }

    friend constexpr Point3 operator+(Point3 a, Point3 b) noexcept
    {
        return {a.x + b.x, a.y + b.y, a.z + b.z};
    }
    friend constexpr Point3 operator-(Point3 a, Point3 b) noexcept
    {
        return {a.x - b.x, a.y - b.y, a.z - b.z};
    }
    friend constexpr Point3 operator*(Point3 a, float s) noexcept
    {
        return {a.x * s, a.y * s, a.z * s};
    }
    friend constexpr Point3 operator*(float s, Point3 a) noexcept { return a * s; }
    // Exact, with no tolerance: results that differ by rounding are unequal.
    friend constexpr bool operator==(Point3 a, Point3 b) noexcept
    {
        return a.x == b.x && a.y == b.y && a.z == b.z;
    }
    friend constexpr Point3& operator+=(Point3& a, Point3 b) noexcept { return a = a + b; }
};

static_assert(sizeof(Point3) == 3 * sizeof(float), "Point3 is three packed floats");

// Right-handed: x cross y, (1, 0, 0) and (0, 1, 0), gives (0, 0, 1). Swapping the arguments flips
// the sign.
constexpr Point3 cross(Point3 a, Point3 b) noexcept
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
