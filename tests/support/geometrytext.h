#pragma once

#include "fuzzycompare.h"
#include "point3.h"
#include "point4.h"

#include <QByteArray>

#include <cstddef>

// Values as failure messages show them, "(x, y, z)" with nine significant
// digits, enough to tell two floats apart: anything near() compares.
QByteArray describeComponents(const double* values, std::size_t count);

template <typename T>
requires requires(const T& value)
{
    components(value);
}
QByteArray describe(const T& value)
{
    const auto values = components(value);
    return describeComponents(values.data(), values.size());
}

// So that QCOMPARE shows the points and quaternions it compared.
namespace QTest
{
char* toString(const Point3& p);
char* toString(const Point4& q);
} // namespace QTest
