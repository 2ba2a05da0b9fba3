#pragma once

#include <QByteArray>

#include <array>
#include <vector>

// Small glTF and COLLADA files of one part under two nodes, written as
// text: a parent that moves or turns a child that holds the part, or the
// same part with its points already where those nodes put them.
namespace NodeFixtures
{

using Vec3 = std::array<double, 3>;
// x, y, z, w: glTF's order.
using Quaternion = std::array<double, 4>;

struct Rotation {
    Vec3 axis; // of unit length
    double degrees = 0;
    Quaternion quaternion() const;
};

// A node's own transform: the rotation first, then the translation.
struct Transform {
    Vec3 translation{};
    Rotation rotation{{0, 0, 1}, 0};
    Vec3 apply(const Vec3& p) const;
};

// The part: a lopsided tetrahedron off its node's origin, four triangles
// of three points each.
std::vector<Vec3> partPoints();
// The part's points as the parent's transform puts the child's.
std::vector<Vec3> placed(const Transform& parent, const Transform& child);

// The part under a child node under a parent node.
QByteArray gltfNested(const Transform& parent, const Transform& child);
// As gltfNested, the child's rotation keyed instead: from at 0 s to to at
// seconds, interpolated linearly.
QByteArray gltfTurning(const Transform& parent, const Quaternion& from, const Quaternion& to,
                       double seconds);
// The part at points, in one node without a transform.
QByteArray gltfBaked(const std::vector<Vec3>& points);

QByteArray colladaNested(const Transform& parent, const Transform& child);
QByteArray colladaBaked(const std::vector<Vec3>& points);

// The shorter way from a to b (of unit length), at t from 0 to 1.
Quaternion slerp(const Quaternion& a, const Quaternion& b, double t);

} // namespace NodeFixtures
