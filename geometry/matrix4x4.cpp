/*
 * Does the arithmetic of a row-major 4x4 float matrix. The sixteen floats are its whole state,
 * with nothing cached, so the calls need no set order. The order of factors does matter: in a * b,
 * b acts on the vector first.
 */
#include "matrix4x4.h"

#include <cmath>
#include <cstring>

void Matrix4x4::setIdentity() noexcept
{
    // The diagonal sits at 0, 5, 10 and 15, the multiples of 5.
    for (int i = 0; i < 16; ++i)
        m[i] = (i % 5 == 0) ? 1.0f : 0.0f;
}

void Matrix4x4::transpose() noexcept
{
    // c starts right of the diagonal so that each pair is swapped once; a full loop would swap it
    // back.
    for (int r = 0; r < 4; ++r)
        for (int c = r + 1; c < 4; ++c) {
            const float t = at(r, c);
            at(r, c) = at(c, r);
            at(c, r) = t;
        }
}

// Builds the axis-angle matrix. For 90 degrees about z, co is about 0, and si and t about 1, so
// (1, 0, 0) goes to (0, 1, 0).
void Matrix4x4::setRotation(float degrees, Point3 axis) noexcept
{
    const float radians = degrees * 3.14159265f * (1.0f / 180.0f);
    axis.normalize();
    const float x = axis.x, y = axis.y, z = axis.z;
    const float co = std::cos(radians);
    const float si = std::sin(radians);
    const float t = 1.0f - co;

    // clang-format off
    const float rows[16] = {
        t * x * x + co,     t * x * y - si * z, t * x * z + si * y, 0.0f,
        t * x * y + si * z, t * y * y + co,     t * y * z - si * x, 0.0f,
        t * x * z - si * y, t * y * z + si * x, t * z * z + co,     0.0f,
        0.0f,               0.0f,               0.0f,               1.0f,
    };
    // clang-format on
    std::memcpy(m, rows, sizeof m);
}

Point3 Matrix4x4::transformPoint(Point3 p) const noexcept
{
    return {at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
            at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
            at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)};
}

Point4 Matrix4x4::transform(const Point4& p) const noexcept
{
    Point4 r;
    for (int row = 0; row < 4; ++row)
        r.v[row] =
            at(row, 0) * p.v[0] + at(row, 1) * p.v[1] + at(row, 2) * p.v[2] + at(row, 3) * p.v[3];
    return r;
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) noexcept
{
    // A separate result keeps the operands intact, so m = m * n works.
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += a.at(row, k) * b.at(k, col);
            r.at(row, col) = sum;
        }
    return r;
}

bool operator==(const Matrix4x4& a, const Matrix4x4& b) noexcept
{
    // Compares bits, not values: 0.0 and -0.0 differ, and a NaN equals its own copy.
    return std::memcmp(a.m, b.m, sizeof a.m) == 0;
}
