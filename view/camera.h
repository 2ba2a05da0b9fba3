#pragma once

#include "matrix4x4.h"
#include "point3.h"
#include "trackball.h"

#include <vector>

// The views along the scene's axes, Y up, and the one from the corner
// (1, 1, 1) between them: front looks from +Z, right from +X, top from +Y.
enum class StandardView { front, back, left, right, top, bottom, iso };

// Where the scene is seen from: the start-up look from (2, 5, 12) at the
// origin, turned by the trackball, moved along the line of sight (distance)
// and across it (target, in the eye's axes before the distance), and the
// picture slid across the view (shift). Pure maths: no GL, no toolkit.
// Sizes are the view's in pixels.
class Camera
{
public:
    static constexpr float fieldOfView = 45.0f; // vertical, degrees
    // One wheel notch brings the camera this many times nearer.
    static constexpr float notchFactor = 1.2f;
    // How much of the view's smaller side a framed model takes.
    static constexpr float frameFill = 0.8f;

    static float startDistance() noexcept;
    // However far the wheel goes: short of the target, and no further out
    // than 20 times the start.
    static float nearestDistance() noexcept;
    static float farthestDistance() noexcept;

    Trackball trackball;
    Matrix4x4 rotation;
    float distance = startDistance();
    Point3 target;
    // Where the picture's centre has slid to, in GL's normalised device
    // units (-1 to 1 across the view), so it stays put as the view resizes.
    float shiftX = 0.0f;
    float shiftY = 0.0f;
    // Parallel projection: the view's height spans what the perspective
    // shows on the plane through the target, so zoom and pan mean the same.
    bool orthographic = false;

    // The start-up camera, for a view of width × height.
    void reset(int width, int height) noexcept;

    // Nearer by factor (further below 1), keeping the point under the
    // cursor at (x, y), on the plane through the target, where it is.
    void zoom(float factor, float x, float y, int width, int height) noexcept;
    // notches of the wheel, fractions for a touchpad's pixel steps.
    void zoomNotches(float notches, float x, float y, int width, int height) noexcept;
    // Slides the picture by (dx, dy) pixels across the view: whatever is
    // under the cursor, near or far, stays under it.
    void pan(float dx, float dy, int width, int height) noexcept;
    // Where the target shows, in pixels from the top left.
    float principalX(int width) const noexcept;
    float principalY(int height) const noexcept;
    // Turns the scene as a drag from the view's centre would, by degrees to
    // the right and up.
    void turn(float rightDegrees, float upDegrees) noexcept;
    // Looks, from the current direction, at the points (the scene's
    // coordinates, a box's corners) so that their picture, as the
    // perspective draws it, is centred and its larger side takes frameFill
    // of the view's smaller side. Nothing changes for no points.
    void frame(const std::vector<Point3>& points, int width, int height) noexcept;

    // Looks at centre (scene coordinates) along view's axis, the distance
    // kept and the picture unshifted.
    void lookFrom(StandardView view, Point3 centre) noexcept;

    // Scene to eye: the look-at, the rotation, the target and the distance.
    Matrix4x4 modelview() const noexcept;
    // The perspective (or the parallel projection) for a view of that
    // aspect, its near and far planes
    // about a scene that lies within reach of centre (scene coordinates),
    // slid by the shift.
    Matrix4x4 projection(float aspect, Point3 centre, float reach) const noexcept;

    struct Depths {
        float nearPlane;
        float farPlane;
    };
    Depths depths(Point3 centre, float reach) const noexcept;

    // Scene units a pixel spans on the plane through the target.
    float unitsPerPixel(int height) const noexcept;
};

// The rotation of the start-up look from (2, 5, 12) at the origin, Y up.
Matrix4x4 startLookRotation() noexcept;
// OpenGL's perspective (as gluPerspective makes it), row-major.
Matrix4x4 perspective(float fovyDegrees, float aspect, float nearPlane, float farPlane) noexcept;
// OpenGL's parallel projection (as glOrtho makes it) about the line of
// sight, row-major.
Matrix4x4 orthographicProjection(float halfWidth, float halfHeight, float nearPlane,
                                 float farPlane) noexcept;
Matrix4x4 translation(Point3 offset) noexcept;
