/*
 * Turns components into text for failure messages and hooks the point types into QTest's printing.
 */
#include "geometrytext.h"

#include <QtGlobal>

QByteArray describeComponents(const double* values, std::size_t count)
{
    QByteArray text = "(";
    for (std::size_t i = 0; i < count; ++i)
        text += (i ? ", " : "") + QByteArray::number(values[i], 'g', 9);
    return text + ")";
}

namespace QTest
{
char* toString(const Point3& p)
{
    // QTest frees the result with delete[], hence a qstrdup copy.
    return qstrdup(describe(p).constData());
}
char* toString(const Point4& q)
{
    return qstrdup(describe(q).constData());
}
} // namespace QTest
