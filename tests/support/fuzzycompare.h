#pragma once

#include "point3.h"
#include "point4.h"

#include <array>
#include <cmath>
#include <cstddef>

// The one fuzzy compare of the tests: two values are near when every
// component of one lies within tolerance of the other's. NaN is near nothing.

inline bool near(double a, double b, double tolerance)
{
    return std::abs(a - b) <= tolerance;
}

// Anything with x, y and z: Point3, and the exported solid's double points.
template <typename P>
concept HasXYZ = requires(const P& p)
{
    double(p.x);
    double(p.y);
    double(p.z);
};

template <HasXYZ P> std::array<double, 3> components(const P& p)
{
    return {double(p.x), double(p.y), double(p.z)};
}

inline std::array<double, 4> components(const Point4& q)
{
    return {q.v[0], q.v[1], q.v[2], q.v[3]};
}

// Colours and matrices as GL hands them back.
template <std::size_t N> std::array<double, N> components(const std::array<float, N>& values)
{
    std::array<double, N> result{};
    for (std::size_t i = 0; i < N; ++i)
        result[i] = values[i];
    return result;
}

template <typename A, typename B>
requires requires(const A& a, const B& b)
{
    components(a);
    components(b);
}
bool near(const A& a, const B& b, double tolerance)
{
    const auto first = components(a);
    const auto second = components(b);
    static_assert(first.size() == second.size(), "near compares values of as many components");
    for (std::size_t i = 0; i < first.size(); ++i)
        if (!near(first[i], second[i], tolerance))
            return false;
    return true;
}
