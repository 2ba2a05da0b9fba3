/*
 * Each pointer move becomes a small quaternion, which is multiplied onto an accumulated
 * orientation and written out as a matrix. A drag step scales the previous and current pixels to
 * ball coordinates, lifts both onto the surface, and derives an axis and angle from the pair. A
 * press must come before the first drag, because steps are measured from the last stored position
 * and a reset leaves that position alone. The rescale counter is shared by all trackballs, so one
 * ball's drags affect when another's orientation is rescaled.
 */
#include "trackball.h"

#include <cmath>

namespace
{

constexpr float ballRadius = 0.8f;
constexpr float inverseSqrt2 = 0.70710677f;
// Every this many compositions the orientation is brought back to unit length.
constexpr int compositionsPerRescale = 98;

// Compositions since the last rescale; composeRotations takes it from 0 up to 97 and then back to
// 0.
int compositionCounter = 0;

int atLeastOne(int size) noexcept
{
    return size > 0 ? size : 1;
}

} // namespace

int& trackballCompositionCounter() noexcept
{
    return compositionCounter;
}

float sphereDepth(float r, float x, float y) noexcept
{
    const float d = std::sqrt(x * x + y * y);
    // Sphere and sheet meet at r/√2 with equal height, so the surface has no step: for r = 0.8
    // both give about 0.566 there, and the sheet falls to 0.32 at distance 1.
    if (d < r * inverseSqrt2)
        return std::sqrt(r * r - d * d);
    const float t = r * inverseSqrt2;
    return t * t / d;
}

void quatFromAxisAngle(float axis[3], float angle, Point4& q) noexcept
{
    const float len = std::sqrt(axis[0] * axis[0] + axis[1] * axis[1] + axis[2] * axis[2]);
    if (len > 0.0f) {
        const float inv = 1.0f / len;
        axis[0] *= inv;
        axis[1] *= inv;
        axis[2] *= inv;
    }
    const float s = std::sin(0.5f * angle);
    q = Point4(axis[0] * s, axis[1] * s, axis[2] * s, std::cos(0.5f * angle));
}

void dragRotation(Point4& q, float p1x, float p1y, float p2x, float p2y) noexcept
{
    if (p1x == p2x && p1y == p2y) {
        q = Point4(0.0f, 0.0f, 0.0f, 1.0f);
        return;
    }
    const float z1 = sphereDepth(ballRadius, p1x, p1y);
    const float z2 = sphereDepth(ballRadius, p2x, p2y);
    float axis[3] = {p2y * z1 - z2 * p1y, z2 * p1x - p2x * z1, p2x * p1y - p2y * p1x};

    const float dx = p1x - p2x, dy = p1y - p2y, dz = z1 - z2;
    // Half the chord over the radius is the sine of half the angle. From (0, 0) to (0.4, 0) the
    // chord is about 0.414, t about 0.259 and the angle 30 degrees.
    float t = std::sqrt(dx * dx + dy * dy + dz * dz) * (1.0f / (2.0f * ballRadius));
    // Points far out on the sheet can be more than a diameter apart, and asin would then return
    // NaN; the clamp caps the turn at 180 degrees.
    if (t > 1.0f)
        t = 1.0f;
    else if (t < -1.0f)
        t = -1.0f;
    const float phi = static_cast<float>(2.0 * std::asin(static_cast<double>(t)));
    quatFromAxisAngle(axis, phi, q);
}

void rescaleQuat(Point4& q) noexcept
{
    const float length =
        std::sqrt(q.v[0] * q.v[0] + q.v[1] * q.v[1] + q.v[2] * q.v[2] + q.v[3] * q.v[3]);
    // Written as a negation so that a NaN length returns here too, as zero does.
    if (!(length > 0.0f))
        return;
    const float inv = 1.0f / length;
    for (float& c : q.v)
        c *= inv;
}

void composeRotations(const Point4& q1, const Point4& q2, Point4& dest) noexcept
{
    // Both inputs are copied first because dest may be one of them, as it is in drag.
    const float x1 = q1.v[0], y1 = q1.v[1], z1 = q1.v[2], w1 = q1.v[3];
    const float x2 = q2.v[0], y2 = q2.v[1], z2 = q2.v[2], w2 = q2.v[3];
    // clang-format off
    dest = Point4(x1 * w2 + x2 * w1 + (y2 * z1 - z2 * y1),
                  y1 * w2 + y2 * w1 + (z2 * x1 - x2 * z1),
                  z1 * w2 + z2 * w1 + (x2 * y1 - y2 * x1),
                  w1 * w2 - (x1 * x2 + y1 * y2 + z1 * z2));
    // clang-format on

    if (compositionCounter + 1 >= compositionsPerRescale) {
        compositionCounter = 0;
        rescaleQuat(dest);
    } else {
        ++compositionCounter;
    }
}

// Nothing here divides by the length, so q must be close to unit length or the matrix will also
// distort.
void matrixFromQuat(Matrix4x4& m, const Point4& q) noexcept
{
    const float x = q.v[0], y = q.v[1], z = q.v[2], w = q.v[3];
    // clang-format off
    const float rows[16] = {
        1.0f - 2.0f * (y * y + z * z), 2.0f * (x * y + z * w), 2.0f * (z * x - w * y), 0.0f,
        2.0f * (x * y - w * z), 1.0f - 2.0f * (z * z + x * x), 2.0f * (y * z + x * w), 0.0f,
        2.0f * (z * x + y * w), 2.0f * (y * z - w * x), 1.0f - 2.0f * (y * y + x * x), 0.0f,
        0.0f, 0.0f, 0.0f, 1.0f,
    };
    // clang-format on
    for (int i = 0; i < 16; ++i)
        m.m[i] = rows[i];
}

void Trackball::reset(int newWidth, int newHeight) noexcept
{
    resize(newWidth, newHeight);
    dragRotation(orientation, 0.0f, 0.0f, 0.0f, 0.0f);
}

void Trackball::resize(int newWidth, int newHeight) noexcept
{
    width = newWidth;
    height = newHeight;
}

void Trackball::press(int x, int y) noexcept
{
    lastX = x;
    lastY = y;
}

float Trackball::ballX(int x) const noexcept
{
    const float w = static_cast<float>(atLeastOne(width));
    // In a view 200 wide, x = 150 gives 1 - 2 * 50 / 200 = 0.5.
    return 1.0f - 2.0f * (w - static_cast<float>(x)) / w;
}

float Trackball::ballY(int y) const noexcept
{
    const float h = static_cast<float>(atLeastOne(height));
    return 1.0f - 2.0f * static_cast<float>(y) / h;
}

void Trackball::drag(Matrix4x4& matrix, int x, int y) noexcept
{
    // An unmoved pointer adds no composition, so it does not advance the shared counter.
    if (x != lastX || y != lastY) {
        dragRotation(increment, ballX(lastX), ballY(lastY), ballX(x), ballY(y));
        lastX = x;
        lastY = y;
        composeRotations(increment, orientation, orientation);
    }
    matrixFromQuat(matrix, orientation);
}

// No pressed state is kept, so there is nothing to end.
void Trackball::release(int, int) noexcept {}
