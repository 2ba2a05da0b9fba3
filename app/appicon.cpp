#include "appicon.h"

#include "ringbuild.h"
#include "ringmesh.h"

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{

// The ring the window starts with.
constexpr int iconSides = 3;
constexpr int iconTwist = 1;

// Seen from higher up than the view's camera, so that the hole shows even
// at 16 pixels, and turned a little so that the twist reads.
constexpr double tiltDegrees = 38.0;
constexpr double turnDegrees = 20.0;

// Light from the upper left and in front, as on a desktop's other icons.
const Point3 lightDirection = [] {
    Point3 d(-0.5f, 0.8f, 0.35f);
    d.normalize();
    return d;
}();

struct ProjectedFace {
    QPolygonF corners;
    double depth = 0.0;
    QColor colour;
};

// The view's matrix for the icon: a turn about the ring's axis, then a tilt
// towards the viewer.
Point3 viewed(Point3 p)
{
    const double turn = turnDegrees * M_PI / 180.0;
    const double tilt = tiltDegrees * M_PI / 180.0;
    const double x = p.x * std::cos(turn) + p.z * std::sin(turn);
    const double z = -p.x * std::sin(turn) + p.z * std::cos(turn);
    const double y = p.y * std::cos(tilt) - z * std::sin(tilt);
    const double depth = p.y * std::sin(tilt) + z * std::cos(tilt);
    return Point3(float(x), float(y), float(depth));
}

// The view's ring colour, glColor3f(1, 0.4, 0.4), lit as fixed-function GL
// lights it: some ambient light and the diffuse share.
QColor litRingColour(Point3 normal)
{
    const double diffuse =
        std::max(0.0f, normal.x * lightDirection.x + normal.y * lightDirection.y +
                           normal.z * lightDirection.z);
    const double light = std::min(1.0, 0.25 + 0.85 * diffuse);
    return QColor::fromRgbF(float(light), float(0.4 * light), float(0.4 * light));
}

// The faces that face the viewer, far ones first, in pixels of an icon of
// the given side.
std::vector<ProjectedFace> projectedRing(int side)
{
    RingMesh mesh;
    buildRing(mesh, iconSides, iconTwist);
    // The ring's outer radius is the sweep's and the profile's together.
    const double outerRadius = RingParameters::sweepRadius + RingParameters::profileRadius;
    const double scale = side * 0.42 / outerRadius;
    const QPointF centre(side / 2.0, side / 2.0);

    std::vector<ProjectedFace> faces;
    for (const RingFace& face : mesh.faceArray) {
        const Point3 normal = viewed(face.normal);
        if (normal.z <= 0.0f)
            continue;
        ProjectedFace projected;
        for (const RingVertex* corner : face.corner) {
            const Point3 p = viewed(corner->position);
            projected.corners << centre + QPointF(p.x * scale, -p.y * scale);
            projected.depth += p.z;
        }
        // Lit by its corners' normals, as the view lights it: each side of
        // the profile shades smoothly along the ring, without facets.
        Point3 cornerNormals;
        for (const RingVertex* corner : face.corner)
            cornerNormals = cornerNormals + corner->normal;
        cornerNormals.normalize();
        projected.colour = litRingColour(viewed(cornerNormals));
        faces.push_back(projected);
    }
    std::sort(faces.begin(), faces.end(),
              [](const ProjectedFace& a, const ProjectedFace& b) { return a.depth < b.depth; });
    return faces;
}

void paintDisc(QPainter& painter, int side)
{
    const double rim = std::max(1.0, side / 32.0);
    const QRectF disc = QRectF(0, 0, side, side).adjusted(rim / 2, rim / 2, -rim / 2, -rim / 2);
    painter.setPen(QPen(QColor(0, 139, 150), rim));
    painter.setBrush(QColor(0, 255, 255));
    painter.drawEllipse(disc);
}

// Drawn without antialiasing at several times the side and then scaled
// down: antialiased triangles would let the background show through the
// seams between neighbours.
QImage ringImage(int side)
{
    constexpr int oversampling = 4;
    QImage large(side * oversampling, side * oversampling, QImage::Format_ARGB32_Premultiplied);
    large.fill(Qt::transparent);
    QPainter painter(&large);
    painter.setPen(Qt::NoPen);
    for (const ProjectedFace& face : projectedRing(side * oversampling)) {
        painter.setBrush(face.colour);
        painter.drawPolygon(face.corners);
    }
    painter.end();
    return large.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace

const QList<int>& applicationIconSides()
{
    static const QList<int> sides{16, 22, 24, 32, 48, 64, 128, 256};
    return sides;
}

QImage applicationIconImage(int side)
{
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    paintDisc(painter, side);
    painter.drawImage(0, 0, ringImage(side));
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

QIcon applicationIcon()
{
    QIcon icon;
    for (int side : applicationIconSides())
        icon.addPixmap(QPixmap::fromImage(applicationIconImage(side)));
    return icon;
}
