#pragma once

#include "matrix4x4.h"
#include "point4.h"

// Turns mouse drags into a rotation: positions are lifted onto a virtual ball
// of radius 0.8 that blends into a hyperbolic sheet towards the view's edges,
// and each move's rotation is composed onto the accumulated orientation.
// Pure maths: no GL, no toolkit.
class Trackball
{
public:
    int width = 1;
    int height = 1;
    Point4 orientation{0.0f, 0.0f, 0.0f, 1.0f};
    Point4 increment{0.0f, 0.0f, 0.0f, 1.0f};
    int lastX = 0;
    int lastY = 0;

    void reset(int width, int height) noexcept;
    void resize(int width, int height) noexcept;
    void press(int x, int y) noexcept;
    // One drag step to (x, y); always rewrites matrix from the orientation.
    void drag(Matrix4x4& matrix, int x, int y) noexcept;
    void release(int x, int y) noexcept;

    // Widget pixels to ball coordinates: -1..1 across, +1 at the top edge.
    float ballX(int x) const noexcept;
    float ballY(int y) const noexcept;
};

// Height of the ball surface of radius r above (x, y).
float sphereDepth(float r, float x, float y) noexcept;
// q = the rotation carrying the ball point above p1 to the one above p2.
void dragRotation(Point4& q, float p1x, float p1y, float p2x, float p2y) noexcept;
// axis is normalised in place when it is not zero; angle in radians.
void quatFromAxisAngle(float axis[3], float angle, Point4& q) noexcept;
// dest = q2 * q1 (dest may be q2); every 98th call program-wide rescales dest.
void composeRotations(const Point4& q1, const Point4& q2, Point4& dest) noexcept;
// Brings q back to unit length.
void rescaleQuat(Point4& q) noexcept;
void matrixFromQuat(Matrix4x4& m, const Point4& q) noexcept;

// Compositions since start, shared by every trackball; exposed so that the
// rescale cadence can be checked.
int& trackballCompositionCounter() noexcept;
