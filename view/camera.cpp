#include "camera.h"

#include <algorithm>
#include <cmath>

namespace
{

constexpr Point3 startEye{2.0f, 5.0f, 12.0f};
constexpr double pi = 3.14159265358979323846;
// The near plane never comes closer than this share of the far one, which
// keeps the depth buffer's steps small enough to tell surfaces apart.
constexpr float nearestShareOfFar = 1.0f / 2000.0f;

float tanHalfFov() noexcept
{
    // Dividing by 360 halves the angle and makes it radians: 45 degrees gives tan 22.5 degrees,
    // about 0.414.
    return static_cast<float>(std::tan(Camera::fieldOfView * pi / 360.0));
}

Point3 eyeAxes(const Matrix4x4& lookAndTurn, Point3 p) noexcept
{
    return lookAndTurn.transformPoint(p);
}

} // namespace

namespace
{

// Where points seen from the eye axes land across the view, in units of the
// tangent of the angle from the line of sight: the extent of each axis.
struct SeenExtent {
    double lowX = 0, highX = 0, lowY = 0, highY = 0;
    double width() const noexcept { return highX - lowX; }
    double height() const noexcept { return highY - lowY; }
    double larger() const noexcept { return std::max(width(), height()); }
};

// eyePoints seen with the camera at depth eyeDepth of the eye axes, looking
// along -z at (aimX, aimY).
SeenExtent seenExtent(const std::vector<Point3>& eyePoints, double aimX, double aimY,
                      double eyeDepth) noexcept
{
    SeenExtent seen;
    bool first = true;
    for (const Point3& e : eyePoints) {
        const double depth = eyeDepth - e.z;
        const double x = (e.x - aimX) / depth;
        const double y = (e.y - aimY) / depth;
        seen.lowX = first ? x : std::min(seen.lowX, x);
        seen.highX = first ? x : std::max(seen.highX, x);
        seen.lowY = first ? y : std::min(seen.lowY, y);
        seen.highY = first ? y : std::max(seen.highY, y);
        first = false;
    }
    return seen;
}

// The eye's depth, past the nearest point, at which the points' larger
// extent is wanted: the extent shrinks as the eye backs away.
double depthForExtent(const std::vector<Point3>& eyePoints, double aimX, double aimY,
                      double nearestZ, double wanted) noexcept
{
    double span = 1.0;
    double low = nearestZ;
    double high = nearestZ + span;
    while (seenExtent(eyePoints, aimX, aimY, high).larger() > wanted && span < 1e12) {
        low = high;
        span *= 2.0;
        high = nearestZ + span;
    }
    for (int i = 0; i < 100 && high - low > 1e-9 * span; ++i) {
        const double middle = (low + high) / 2.0;
        (seenExtent(eyePoints, aimX, aimY, middle).larger() > wanted ? low : high) = middle;
    }
    return high;
}

} // namespace

float Camera::startDistance() noexcept
{
    return startEye.length();
}

float Camera::nearestDistance() noexcept
{
    return startDistance() / 500.0f;
}

float Camera::farthestDistance() noexcept
{
    return startDistance() * 20.0f;
}

namespace
{

// The rotation of a look from eye towards the origin, upHint up as far as it
// can be.
Matrix4x4 lookRotation(Point3 eye, Point3 upHint) noexcept
{
    Point3 forward = Point3() - eye;
    forward.normalize();
    Point3 side = cross(forward, upHint);
    side.normalize();
    const Point3 up = cross(side, forward);
    Matrix4x4 m;
    for (int col = 0; col < 3; ++col) {
        m.at(0, col) = side[col];
        m.at(1, col) = up[col];
        m.at(2, col) = -forward[col];
    }
    return m;
}

Matrix4x4 standardViewRotation(StandardView view) noexcept
{
    const Point3 yUp(0.0f, 1.0f, 0.0f);
    switch (view) {
    case StandardView::front:
        return lookRotation(Point3(0.0f, 0.0f, 1.0f), yUp);
    case StandardView::back:
        return lookRotation(Point3(0.0f, 0.0f, -1.0f), yUp);
    case StandardView::left:
        return lookRotation(Point3(-1.0f, 0.0f, 0.0f), yUp);
    case StandardView::right:
        return lookRotation(Point3(1.0f, 0.0f, 0.0f), yUp);
    case StandardView::top:
        return lookRotation(Point3(0.0f, 1.0f, 0.0f), Point3(0.0f, 0.0f, -1.0f));
    case StandardView::bottom:
        return lookRotation(Point3(0.0f, -1.0f, 0.0f), Point3(0.0f, 0.0f, 1.0f));
    case StandardView::iso:
        return lookRotation(Point3(1.0f, 1.0f, 1.0f), yUp);
    }
    return {};
}

// The unit quaternion of the rotation m, as matrixFromQuat writes one.
Point4 quatFromRotation(const Matrix4x4& m) noexcept
{
    // matrixFromQuat's rows are the transpose of the usual convention's, so
    // the usual formula's off-diagonal differences change sign.
    const double trace = double(m.at(0, 0)) + m.at(1, 1) + m.at(2, 2);
    double x, y, z, w;
    if (trace > 0.0) {
        const double s = 2.0 * std::sqrt(trace + 1.0);
        w = s / 4.0;
        x = (m.at(1, 2) - m.at(2, 1)) / s;
        y = (m.at(2, 0) - m.at(0, 2)) / s;
        z = (m.at(0, 1) - m.at(1, 0)) / s;
    } else if (m.at(0, 0) > m.at(1, 1) && m.at(0, 0) > m.at(2, 2)) {
        const double s = 2.0 * std::sqrt(1.0 + m.at(0, 0) - m.at(1, 1) - m.at(2, 2));
        w = (m.at(1, 2) - m.at(2, 1)) / s;
        x = s / 4.0;
        y = (m.at(0, 1) + m.at(1, 0)) / s;
        z = (m.at(2, 0) + m.at(0, 2)) / s;
    } else if (m.at(1, 1) > m.at(2, 2)) {
        const double s = 2.0 * std::sqrt(1.0 + m.at(1, 1) - m.at(0, 0) - m.at(2, 2));
        w = (m.at(2, 0) - m.at(0, 2)) / s;
        x = (m.at(0, 1) + m.at(1, 0)) / s;
        y = s / 4.0;
        z = (m.at(1, 2) + m.at(2, 1)) / s;
    } else {
        const double s = 2.0 * std::sqrt(1.0 + m.at(2, 2) - m.at(0, 0) - m.at(1, 1));
        w = (m.at(0, 1) - m.at(1, 0)) / s;
        x = (m.at(2, 0) + m.at(0, 2)) / s;
        y = (m.at(1, 2) + m.at(2, 1)) / s;
        z = s / 4.0;
    }
    Point4 q;
    q.v[0] = float(x);
    q.v[1] = float(y);
    q.v[2] = float(z);
    q.v[3] = float(w);
    return q;
}

Matrix4x4 transposed(Matrix4x4 m) noexcept
{
    m.transpose();
    return m;
}

} // namespace

Matrix4x4 startLookRotation() noexcept
{
    return lookRotation(startEye, Point3(0.0f, 1.0f, 0.0f));
}

Matrix4x4 translation(Point3 offset) noexcept
{
    Matrix4x4 m;
    m.at(0, 3) = offset.x;
    m.at(1, 3) = offset.y;
    m.at(2, 3) = offset.z;
    return m;
}

Matrix4x4 perspective(float fovyDegrees, float aspect, float nearPlane, float farPlane) noexcept
{
    const double f = 1.0 / std::tan(fovyDegrees * pi / 360.0);
    const double depth = double(nearPlane) - double(farPlane);
    Matrix4x4 m;
    m.at(0, 0) = static_cast<float>(f / aspect);
    m.at(1, 1) = static_cast<float>(f);
    m.at(2, 2) = static_cast<float>((double(farPlane) + nearPlane) / depth);
    m.at(2, 3) = static_cast<float>(2.0 * farPlane * nearPlane / depth);
    m.at(3, 2) = -1.0f;
    m.at(3, 3) = 0.0f;
    return m;
}

void Camera::reset(int width, int height) noexcept
{
    trackball.reset(width, height);
    rotation.setIdentity();
    distance = startDistance();
    target = Point3();
    shiftX = 0.0f;
    shiftY = 0.0f;
}

float Camera::principalX(int width) const noexcept
{
    return (shiftX + 1.0f) / 2.0f * static_cast<float>(width);
}

float Camera::principalY(int height) const noexcept
{
    return (1.0f - shiftY) / 2.0f * static_cast<float>(height);
}

float Camera::unitsPerPixel(int height) const noexcept
{
    return 2.0f * distance * tanHalfFov() / static_cast<float>(std::max(height, 1));
}

void Camera::zoom(float factor, float x, float y, int width, int height) noexcept
{
    // Written as a negation so that NaN is turned away along with zero and negative factors.
    if (!(factor > 0.0f) || !std::isfinite(factor))
        return;
    const float before = unitsPerPixel(height);
    distance = std::clamp(distance / factor, nearestDistance(), farthestDistance());
    // Measured after the clamp, so zooming on at a distance limit gives 0 and leaves the target
    // alone. If a pixel goes from 0.02 to 0.01 units, a cursor 100 pixels right of the target adds
    // 1 to target.x: the point 2 units away is then 1 unit away, still 100 pixels.
    const float shrink = before - unitsPerPixel(height);
    // The cursor's offset from where the target shows, in pixels, y up.
    const float across = x - principalX(width);
    const float up = principalY(height) - y;
    target.x += across * shrink;
    target.y += up * shrink;
}

void Camera::zoomNotches(float notches, float x, float y, int width, int height) noexcept
{
    zoom(std::pow(notchFactor, notches), x, y, width, height);
}

void Camera::pan(float dx, float dy, int width, int height) noexcept
{
    // The view is 2 device units wide, so 40 pixels of 800 add 0.1. Pixel y grows downwards but
    // shiftY upwards, hence the minus below.
    shiftX += 2.0f * dx / static_cast<float>(std::max(width, 1));
    shiftY -= 2.0f * dy / static_cast<float>(std::max(height, 1));
}

void Camera::turn(float rightDegrees, float upDegrees) noexcept
{
    // A drag from the ball's centre to a point at angle a from it turns
    // the ball by a; the trackball's ball has radius 0.8.
    constexpr float ballRadius = 0.8f;
    const auto reach = [](float degrees) {
        // The sine falls again past 90 degrees, so without the clamp a larger request would turn
        // less.
        return ballRadius * static_cast<float>(std::sin(std::clamp(degrees, -89.0f, 89.0f) * pi / 180.0));
    };
    dragRotation(trackball.increment, 0.0f, 0.0f, reach(rightDegrees), reach(upDegrees));
    composeRotations(trackball.increment, trackball.orientation, trackball.orientation);
    // rotation is derived from the trackball's orientation; a change made to rotation alone is
    // lost here.
    matrixFromQuat(rotation, trackball.orientation);
}

void Camera::frame(const std::vector<Point3>& points, int width, int height) noexcept
{
    if (points.empty())
        return;
    const Matrix4x4 lookAndTurn = startLookRotation() * rotation;
    std::vector<Point3> eyePoints;
    eyePoints.reserve(points.size());
    Point3 low = eyeAxes(lookAndTurn, points.front());
    Point3 high = low;
    for (const Point3& p : points) {
        const Point3 e = eyeAxes(lookAndTurn, p);
        eyePoints.push_back(e);
        for (int i = 0; i < 3; ++i) {
            low[i] = std::min(low[i], e[i]);
            high[i] = std::max(high[i], e[i]);
        }
    }
    const Point3 centre = (low + high) * 0.5f;
    shiftX = 0.0f;
    shiftY = 0.0f;
    const double nearestZ = high.z;
    double aimX = centre.x;
    double aimY = centre.y;
    if (!(seenExtent(eyePoints, aimX, aimY, nearestZ + 1.0).larger() > 0.0)) {
        target = centre; // a point, or a line along the line of sight
        distance = nearestDistance();
        return;
    }
    const float aspect = static_cast<float>(width) / static_cast<float>(std::max(height, 1));
    if (orthographic) {
        // The picture's size does not change with depth: the box's own
        // extent across the view decides the distance.
        const float larger = std::max(high.x - low.x, high.y - low.y);
        target = centre;
        distance = std::clamp(larger / (2.0f * frameFill * tanHalfFov() * std::min(1.0f, aspect)),
                              nearestDistance(), farthestDistance());
        return;
    }
    const double wanted = 2.0 * frameFill * tanHalfFov() * std::min(1.0f, aspect);
    // Nearer corners show larger, so the picture of the box is centred on
    // the view by moving the aim until its middle shows in the middle.
    double eyeDepth = depthForExtent(eyePoints, aimX, aimY, nearestZ, wanted);
    for (int round = 0; round < 12; ++round) {
        const SeenExtent seen = seenExtent(eyePoints, aimX, aimY, eyeDepth);
        const double offsetX = (seen.lowX + seen.highX) / 2.0;
        const double offsetY = (seen.lowY + seen.highY) / 2.0;
        if (std::max(std::fabs(offsetX), std::fabs(offsetY)) < 1e-7 * wanted)
            break;
        aimX += offsetX * (eyeDepth - centre.z);
        aimY += offsetY * (eyeDepth - centre.z);
        eyeDepth = depthForExtent(eyePoints, aimX, aimY, nearestZ, wanted);
    }
    target = Point3(static_cast<float>(aimX), static_cast<float>(aimY), centre.z);
    distance = std::clamp(static_cast<float>(eyeDepth - centre.z), nearestDistance(),
                          farthestDistance());
}

void Camera::lookFrom(StandardView view, Point3 centre) noexcept
{
    const Matrix4x4 look = standardViewRotation(view);
    rotation = transposed(startLookRotation()) * look;
    trackball.orientation = quatFromRotation(rotation);
    matrixFromQuat(rotation, trackball.orientation);
    target = look.transformPoint(centre);
    shiftX = 0.0f;
    shiftY = 0.0f;
}

Matrix4x4 Camera::modelview() const noexcept
{
    // Applied from right to left: the rotation precedes the move by target, so the scene turns
    // about its own origin.
    return translation(Point3(0.0f, 0.0f, -distance)) * translation(Point3() - target) *
           startLookRotation() * rotation;
}

Camera::Depths Camera::depths(Point3 centre, float reach) const noexcept
{
    const float centreDepth = -modelview().transformPoint(centre).z;
    // A parallel projection sees behind the eye as well: the scene stays
    // whole however near the camera comes.
    if (orthographic)
        return {centreDepth - reach, std::max(centreDepth + reach, centreDepth - reach + 1e-3f)};
    const float farPlane = std::max(centreDepth + reach, nearestDistance());
    const float nearPlane = std::max(centreDepth - reach, farPlane * nearestShareOfFar);
    return {nearPlane, farPlane};
}

Matrix4x4 orthographicProjection(float halfWidth, float halfHeight, float nearPlane,
                                 float farPlane) noexcept
{
    Matrix4x4 m;
    m.at(0, 0) = 1.0f / halfWidth;
    m.at(1, 1) = 1.0f / halfHeight;
    m.at(2, 2) = -2.0f / (farPlane - nearPlane);
    m.at(2, 3) = -(farPlane + nearPlane) / (farPlane - nearPlane);
    return m;
}

Matrix4x4 Camera::projection(float aspect, Point3 centre, float reach) const noexcept
{
    const Depths d = depths(centre, reach);
    const float halfHeight = distance * tanHalfFov();
    Matrix4x4 m = orthographic ? orthographicProjection(halfHeight * aspect, halfHeight,
                                                        d.nearPlane, d.farPlane)
                               : perspective(fieldOfView, aspect, d.nearPlane, d.farPlane);
    // Clip x and y move by the shift times w, so that after the division
    // every point moves by the shift alike.
    for (int col = 0; col < 4; ++col) {
        m.at(0, col) += shiftX * m.at(3, col);
        m.at(1, col) += shiftY * m.at(3, col);
    }
    return m;
}
