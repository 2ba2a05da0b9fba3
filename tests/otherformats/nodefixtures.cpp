/*
 * Writes small glTF and COLLADA documents as text, together with the points and rotations to
 * expect from them. The public functions turn transforms and points into fragments of JSON or XML,
 * which gltf() and collada() set into a fixed frame. A glTF file's numbers travel in a Buffer,
 * whose views are numbered in the order they were added, so that order must match the indices
 * written in the accessors. Expected positions come from Transform::apply through placed(), apart
 * from the writers, and slerp() gives the rotation between two keys. No state is shared between
 * calls.
 */
#include "nodefixtures.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace NodeFixtures
{

namespace
{

// Nine significant digits are enough for a float written as text to be read back as the same
// float.
QString number(double value)
{
    return QString::number(value, 'g', 9);
}

QString joined(std::initializer_list<double> values, const QString& separator)
{
    QStringList parts;
    for (double v : values)
        parts << number(v);
    return parts.join(separator);
}

QString json(const Vec3& v)
{
    return "[" + joined({v[0], v[1], v[2]}, ",") + "]";
}

QString json(const Quaternion& q)
{
    return "[" + joined({q[0], q[1], q[2], q[3]}, ",") + "]";
}

// q must be of unit length. A quarter turn round z, u = (0, 0, 0.7071) and w = 0.7071, takes (1,
// 0, 0) to c = (0, 0.7071, 0) and cc = (-0.5, 0, 0), which gives (0, 1, 0).
Vec3 rotated(const Quaternion& q, const Vec3& p)
{
    // p + 2w (u × p) + 2 u × (u × p), u the vector part.
    const Vec3 u{q[0], q[1], q[2]};
    const auto cross = [](const Vec3& a, const Vec3& b) {
        return Vec3{a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2],
                    a[0] * b[1] - a[1] * b[0]};
    };
    const Vec3 c = cross(u, p);
    const Vec3 cc = cross(u, c);
    return {p[0] + 2 * (q[3] * c[0] + cc[0]), p[1] + 2 * (q[3] * c[1] + cc[1]),
            p[2] + 2 * (q[3] * c[2] + cc[2])};
}

// The argument's type sets how many bytes are written, so callers cast to float first: a double
// would take eight bytes where the accessors declare four. The bytes go out in the machine's own
// order, and glTF reads little-endian.
template <typename Value> void append(QByteArray& bytes, Value value)
{
    bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// Describes buffer view 0, so the positions must be the first view added. points must not be
// empty, since the bounds start from its front.
QString positionsAccessor(const std::vector<Vec3>& points)
{
    Vec3 low = points.front(), high = points.front();
    for (const Vec3& p : points)
        for (int i = 0; i < 3; ++i) {
            // Rounded to float as floats() stores them, so that the bounds are those of the stored
            // values: 1.1 is stored as about 1.10000002, above a bound kept as a double.
            low[i] = std::min(low[i], double(float(p[i])));
            high[i] = std::max(high[i], double(float(p[i])));
        }
    return QStringLiteral(R"({"bufferView":0,"componentType":5126,"count":%1,"type":"VEC3",)"
                          R"("min":%2,"max":%3})")
        .arg(int(points.size()))
        .arg(json(low), json(high));
}

// One buffer of the positions, then any key times and values, as a data
// URI; one buffer view per part.
struct Buffer {
    QByteArray bytes;
    QStringList views;
    void addView(const QByteArray& data)
    {
        // The offset is the size before data is appended, so this must come first. For twelve
        // points and two rotation keys the views start at 0, 144 and 152; as every part is made of
        // four-byte floats, no padding is needed between them.
        views << QStringLiteral(R"({"buffer":0,"byteOffset":%1,"byteLength":%2})")
                     .arg(bytes.size())
                     .arg(data.size());
        bytes += data;
    }
    QString json() const
    {
        return QStringLiteral(R"("buffers":[{"byteLength":%1,"uri":"data:application/octet-stream;base64,%2"}],)"
                              R"("bufferViews":[%3])")
            .arg(bytes.size())
            .arg(QString::fromLatin1(bytes.toBase64()), views.join(","));
    }
};

QByteArray floats(const std::vector<Vec3>& points)
{
    QByteArray bytes;
    for (const Vec3& p : points)
        for (double c : p)
            append(bytes, float(c));
    return bytes;
}

// rest goes inside the node's object after the rotation, so it brings its own leading comma, or is
// empty.
QString gltfNode(const Transform& t, const QString& rest)
{
    return QStringLiteral(R"({"translation":%1,"rotation":%2%3})")
        .arg(json(t.translation), json(t.rotation.quaternion()), rest);
}

// The scene's root is node 0, so the outermost node must be first in nodes. The mesh has no
// indices: each three points in a row make a triangle. animations is empty or starts with a comma,
// as it follows the buffer's members directly.
QByteArray gltf(const QString& nodes, const QString& accessors, const Buffer& buffer,
                const QString& animations)
{
    return QStringLiteral(R"({"asset":{"version":"2.0"},"scene":0,"scenes":[{"nodes":[0]}],)"
                          R"("nodes":[%1],)"
                          R"("meshes":[{"primitives":[{"attributes":{"POSITION":0}}]}],)"
                          R"("accessors":[%2],%3%4})")
        .arg(nodes, accessors, buffer.json(), animations)
        .toUtf8();
}

// COLLADA applies a node's transforms to a point from the last written to the first, so the
// rotation stands after the translation to act before it, as in Transform::apply. The angle stays
// in degrees here.
QString colladaTransform(const Transform& t)
{
    const Rotation& r = t.rotation;
    return QStringLiteral("<translate>%1</translate><rotate>%2</rotate>")
        .arg(joined({t.translation[0], t.translation[1], t.translation[2]}, " "),
             joined({r.axis[0], r.axis[1], r.axis[2], r.degrees}, " "));
}

// points come in threes, one triangle each, and no corner is shared: twelve points give 36 floats,
// 4 triangles and the indices 0 to 11.
QByteArray collada(const std::vector<Vec3>& points, const QString& nodes)
{
    QStringList coordinates, corners;
    for (std::size_t i = 0; i < points.size(); ++i) {
        coordinates << joined({points[i][0], points[i][1], points[i][2]}, " ");
        corners << QString::number(i);
    }
    return QStringLiteral(
               R"(<?xml version="1.0" encoding="utf-8"?>
<COLLADA xmlns="http://www.collada.org/2005/11/COLLADASchema" version="1.4.1">
<asset><unit name="meter" meter="1"/><up_axis>Y_UP</up_axis></asset>
<library_geometries><geometry id="part" name="part"><mesh>
<source id="part-positions"><float_array id="part-positions-array" count="%1">%2</float_array>
<technique_common><accessor source="#part-positions-array" count="%3" stride="3">
<param name="X" type="float"/><param name="Y" type="float"/><param name="Z" type="float"/>
</accessor></technique_common></source>
<vertices id="part-vertices"><input semantic="POSITION" source="#part-positions"/></vertices>
<triangles count="%4"><input semantic="VERTEX" source="#part-vertices" offset="0"/><p>%5</p></triangles>
</mesh></geometry></library_geometries>
<library_visual_scenes><visual_scene id="scene" name="scene">%6</visual_scene></library_visual_scenes>
<scene><instance_visual_scene url="#scene"/></scene>
</COLLADA>
)")
        .arg(int(3 * points.size()))
        .arg(coordinates.join(" "))
        .arg(int(points.size()))
        .arg(int(points.size() / 3))
        .arg(corners.join(" "), nodes)
        .toUtf8();
}

// The url must match the geometry id that collada() writes.
const QString colladaPart = QStringLiteral(R"(<instance_geometry url="#part"/>)");

} // namespace

Quaternion Rotation::quaternion() const
{
    // Half the angle, in radians: 90 degrees give pi / 4, so s and w are both 0.7071.
    const double half = degrees * std::numbers::pi / 360.0;
    const double s = std::sin(half);
    return {axis[0] * s, axis[1] * s, axis[2] * s, std::cos(half)};
}

// With a quarter turn round z and a translation of (1, 0, 0), the point (1, 0, 0) goes to (0, 1,
// 0) and then (1, 1, 0); translating first would give (0, 2, 0).
Vec3 Transform::apply(const Vec3& p) const
{
    const Vec3 r = rotated(rotation.quaternion(), p);
    return {r[0] + translation[0], r[1] + translation[1], r[2] + translation[2]};
}

std::vector<Vec3> partPoints()
{
    const Vec3 a{1.0, 0.2, 0.1}, b{2.0, 0.3, -0.2}, c{1.2, 1.1, 0.0}, d{1.4, 0.5, 0.8};
    // Each face runs counterclockwise seen from outside, so its normal points outward.
    return {a, c, b, a, b, d, a, d, c, b, c, d};
}

std::vector<Vec3> placed(const Transform& parent, const Transform& child)
{
    std::vector<Vec3> points;
    for (const Vec3& p : partPoints())
        points.push_back(parent.apply(child.apply(p)));
    return points;
}

QByteArray gltfNested(const Transform& parent, const Transform& child)
{
    Buffer buffer;
    buffer.addView(floats(partPoints()));
    return gltf(gltfNode(parent, R"(,"children":[1])") + "," + gltfNode(child, R"(,"mesh":0)"),
                positionsAccessor(partPoints()), buffer, {});
}

// The child has no translation, only the rotation, which rests at from. seconds must be above 0,
// as glTF wants key times that increase.
QByteArray gltfTurning(const Transform& parent, const Quaternion& from, const Quaternion& to,
                       double seconds)
{
    Buffer buffer;
    buffer.addView(floats(partPoints()));
    QByteArray times, values;
    append(times, 0.0f);
    append(times, float(seconds));
    for (const Quaternion& q : {from, to})
        for (double c : q)
            append(values, float(c));
    buffer.addView(times);
    buffer.addView(values);
    // Accessors 1 and 2 follow the positions' 0 and read views 1 and 2, the times and the
    // rotations; the sampler below names them by these numbers.
    const QString accessors =
        positionsAccessor(partPoints()) +
        QStringLiteral(R"(,{"bufferView":1,"componentType":5126,"count":2,"type":"SCALAR",)"
                       R"("min":[0],"max":[%1]},)"
                       R"({"bufferView":2,"componentType":5126,"count":2,"type":"VEC4"})")
            .arg(number(seconds));
    // Node 1 is the child, second in the list of nodes below.
    const QString animations =
        R"(,"animations":[{"channels":[{"sampler":0,"target":{"node":1,"path":"rotation"}}],)"
        R"("samplers":[{"input":1,"output":2,"interpolation":"LINEAR"}]}])";
    return gltf(gltfNode(parent, R"(,"children":[1])") + "," +
                    QStringLiteral(R"({"rotation":%1,"mesh":0})").arg(json(from)),
                accessors, buffer, animations);
}

QByteArray gltfBaked(const std::vector<Vec3>& points)
{
    Buffer buffer;
    buffer.addView(floats(points));
    return gltf(R"({"mesh":0})", positionsAccessor(points), buffer, {});
}

QByteArray colladaNested(const Transform& parent, const Transform& child)
{
    return collada(partPoints(),
                   QStringLiteral(R"(<node id="parent" name="parent">%1<node id="child" name="child">%2%3</node></node>)")
                       .arg(colladaTransform(parent), colladaTransform(child), colladaPart));
}

QByteArray colladaBaked(const std::vector<Vec3>& points)
{
    return collada(points, R"(<node id="part" name="part">)" + colladaPart + "</node>");
}

Quaternion slerp(const Quaternion& a, const Quaternion& b, double t)
{
    double dot = a[0] * b[0] + a[1] * b[1] + a[2] * b[2] + a[3] * b[3];
    Quaternion to = b;
    // q and -q are the same rotation, so a negative dot means that b's negative is nearer. From no
    // turn to 270 degrees round z the dot is -0.7071; negated, b is a turn of 90 degrees back, and
    // t = 0.5 gives 45 degrees back.
    if (dot < 0) {
        dot = -dot;
        for (double& c : to)
            c = -c;
    }
    // Rounding can bring the dot of two equal rotations just above 1, where acos gives NaN.
    const double angle = std::acos(std::min(dot, 1.0));
    // The weights below divide by sin(angle), which is 0 when the two rotations are the same.
    if (angle < 1e-9)
        return a;
    const double wa = std::sin((1 - t) * angle) / std::sin(angle);
    const double wb = std::sin(t * angle) / std::sin(angle);
    return {wa * a[0] + wb * to[0], wa * a[1] + wb * to[1], wa * a[2] + wb * to[2],
            wa * a[3] + wb * to[3]};
}

} // namespace NodeFixtures
