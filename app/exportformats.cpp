/*
 * Keeps one table of the export formats and answers questions about it: by format, by name or by a
 * path's suffix. The command line, the file filters and the help lists draw on the same rows, so a
 * new format is added in one place.
 */
#include "exportformats.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>
#include <iterator>

namespace
{

// Order matters: solidFormatForPath takes the first row whose suffix fits, so binary STL must stay
// ahead of ASCII STL to be what ".stl" means.
const ExportFormat formats[] = {
    {SolidFormat::binaryStl, "stl", "stl", QT_TRANSLATE_NOOP("ExportDialog", "Binary STL (*.stl)")},
    {SolidFormat::asciiStl, "ascii-stl", "stl",
     QT_TRANSLATE_NOOP("ExportDialog", "ASCII STL (*.stl)")},
    {SolidFormat::obj, "obj", "obj",
     QT_TRANSLATE_NOOP("ExportDialog", "OBJ with normals and texture coordinates (*.obj)")},
    {SolidFormat::binaryPly, "ply", "ply", QT_TRANSLATE_NOOP("ExportDialog", "Binary PLY (*.ply)")},
};

} // namespace

std::span<const ExportFormat> exportFormats()
{
    return formats;
}

const ExportFormat& exportFormat(SolidFormat format)
{
    const auto found = std::find_if(std::begin(formats), std::end(formats),
                                    [format](const ExportFormat& row) { return row.format == format; });
    // Every format has its row; the first stands in should one be missing.
    return found != std::end(formats) ? *found : formats[0];
}

std::optional<SolidFormat> exportFormatNamed(const QString& name)
{
    // The comparison is exact, so "STL" is not found although "stl" is.
    for (const ExportFormat& row : formats)
        if (name == QLatin1String(row.name))
            return row.format;
    return std::nullopt;
}

std::optional<SolidFormat> solidFormatForPath(const QString& path)
{
    // The part after the last dot counts: "ring.v2.stl" gives "stl". A path without one gives an
    // empty suffix, which fits no row.
    const QString suffix = QFileInfo(path).suffix();
    for (const ExportFormat& row : formats)
        if (suffix.compare(QLatin1String(row.suffix), Qt::CaseInsensitive) == 0)
            return row.format;
    return std::nullopt;
}

QString solidFormatSuffix(SolidFormat format)
{
    return QLatin1String(exportFormat(format).suffix);
}

QString withSolidFormatSuffix(const QString& path, SolidFormat format)
{
    const QString suffix = solidFormatSuffix(format);
    if (QFileInfo(path).suffix().compare(suffix, Qt::CaseInsensitive) == 0)
        return path;
    // Adds to the name and replaces nothing: "ring.obj" for binary STL becomes "ring.obj.stl".
    return path + QLatin1Char('.') + suffix;
}

QString solidFormatFilter(SolidFormat format)
{
    return QCoreApplication::translate("ExportDialog", exportFormat(format).filter);
}

QStringList exportFormatNames()
{
    QStringList names;
    for (const ExportFormat& row : formats)
        names << QLatin1String(row.name);
    return names;
}

QStringList exportSuffixes()
{
    QStringList suffixes;
    for (const ExportFormat& row : formats) {
        const QString suffix = QLatin1Char('.') + QLatin1String(row.suffix);
        // Both STL rows share a suffix, so four rows give three entries.
        if (!suffixes.contains(suffix))
            suffixes << suffix;
    }
    return suffixes;
}

QString alternatives(const QStringList& items)
{
    // An empty list gives an empty text and a single item stands alone; ".stl", ".obj" and ".ply"
    // become ".stl, .obj or .ply".
    if (items.size() < 2)
        return items.join(QString());
    return QCoreApplication::translate("ExportFormats", "%1 or %2")
        .arg(items.mid(0, items.size() - 1).join(QLatin1String(", ")), items.last());
}
