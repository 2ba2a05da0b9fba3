/*
 * Holds the scene's small arithmetic: triangle counts, column-major matrix products, the turn to z
 * up and the frame count of an animation. The functions keep no state and depend only on their
 * arguments.
 */
#include "scenedata.h"

#include <algorithm>
#include <cmath>

namespace Scene
{

std::size_t Mesh::faceCount() const noexcept
{
    std::size_t faces = 0;
    for (const PrimitiveSet& set : primitives)
        if (set.kind == Primitive::triangles)
            faces += set.indexCount / 3;
    return faces;
}

std::size_t Data::drawnFaceCount() const noexcept
{
    std::size_t faces = 0;
    if (nodes.empty()) {
        for (const Mesh& mesh : meshes)
            faces += mesh.faceCount();
        return faces;
    }
    // Hidden nodes count as well, and a mesh index past the end is skipped.
    for (const Node& node : nodes)
        for (std::uint32_t m : node.meshes)
            if (m < meshes.size())
                faces += meshes[m].faceCount();
    return faces;
}

Matrix multiply(const Matrix& a, const Matrix& b) noexcept
{
    Matrix product{};
    // The product applies b first and then a; each element is summed in double and rounded to
    // float once.
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row) {
            double sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += double(a[4 * k + row]) * b[4 * column + k];
            product[4 * column + row] = static_cast<float>(sum);
        }
    return product;
}

Vector transformPoint(const Matrix& m, const Vector& p) noexcept
{
    Vector out{};
    // Takes p's fourth coordinate as 1 and ignores the matrix's bottom row, so there is no
    // perspective divide.
    for (int row = 0; row < 3; ++row)
        out[row] = m[row] * p[0] + m[4 + row] * p[1] + m[8 + row] * p[2] + m[12 + row];
    return out;
}

// The file's up axis becomes z, and a right-handed frame stays one: x
// (or y, for an x-up file) stays across the view.
Matrix upRotation(UpAxis up) noexcept
{
    const float sign = up.negative ? -1.0f : 1.0f;
    Vector upward{0, 0, 0};
    upward[std::min<std::size_t>(up.axis, 2)] = sign;
    const Vector right = up.axis == 0 ? Vector{0, 1, 0} : Vector{1, 0, 0};
    // The cross product of upward and right. For a y-up file it is (0, 0, -1): file y becomes view
    // z, and file z becomes view -y.
    const Vector second{upward[1] * right[2] - upward[2] * right[1],
                        upward[2] * right[0] - upward[0] * right[2],
                        upward[0] * right[1] - upward[1] * right[0]};
    // Rows right, second, up: a point's file coordinates onto the view's.
    Matrix m = identity;
    for (int column = 0; column < 3; ++column) {
        m[4 * column + 0] = right[column];
        m[4 * column + 1] = second[column];
        m[4 * column + 2] = upward[column];
    }
    return m;
}

int frameCountOf(float seconds) noexcept
{
    // 2 seconds give 60 steps and so 61 frames. The cap at 1e8 keeps the cast within int's range.
    const float frames = std::round(seconds * framesPerSecond);
    if (!std::isfinite(frames) || frames < 0)
        return 1;
    return static_cast<int>(std::min(frames, 1e8f)) + 1;
}

} // namespace Scene
