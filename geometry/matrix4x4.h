#pragma once

#include "point3.h"
#include "point4.h"

// Row-major 4x4 matrix acting on column vectors (v' = M v); element (row, col)
// sits at 4 * row + col, so the memory order is the transpose of OpenGL's.
class Matrix4x4
{
public:
    float m[16];

    Matrix4x4() noexcept { setIdentity(); }

    float& at(int row, int col) noexcept { return m[4 * row + col]; }
    float at(int row, int col) const noexcept { return m[4 * row + col]; }
    float* data() noexcept { return m; }
    const float* data() const noexcept { return m; }

    void setIdentity() noexcept;
    void transpose() noexcept;
    // Rotation by angle degrees about axis (normalised here when not zero).
    void setRotation(float degrees, Point3 axis) noexcept;

    // (x, y, z, 1) through the matrix, first three components, no division.
    Point3 transformPoint(Point3 p) const noexcept;
    Point4 transform(const Point4& p) const noexcept;

    friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) noexcept;
    friend bool operator==(const Matrix4x4& a, const Matrix4x4& b) noexcept;
};
