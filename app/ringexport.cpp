#include "ringexport.h"

#include "ringsolid.h"
#include "safewrite.h"

#include <QCoreApplication>
#include <QFileInfo>

std::optional<SolidFormat> solidFormatForPath(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("stl"))
        return SolidFormat::binaryStl;
    if (suffix == QLatin1String("obj"))
        return SolidFormat::obj;
    if (suffix == QLatin1String("ply"))
        return SolidFormat::binaryPly;
    return std::nullopt;
}

QString solidFormatSuffix(SolidFormat format)
{
    switch (format) {
    case SolidFormat::binaryStl:
    case SolidFormat::asciiStl:
        return QStringLiteral("stl");
    case SolidFormat::obj:
        return QStringLiteral("obj");
    case SolidFormat::binaryPly:
        return QStringLiteral("ply");
    }
    return {};
}

QString withSolidFormatSuffix(const QString& path, SolidFormat format)
{
    const QString suffix = solidFormatSuffix(format);
    if (QFileInfo(path).suffix().compare(suffix, Qt::CaseInsensitive) == 0)
        return path;
    return path + QLatin1Char('.') + suffix;
}

bool exportRing(int sides, int twist, const RingExportSettings& settings, const QString& path,
                QString* error)
{
    RingSolid solid = sweepRingSolid({sides, twist, settings.steps});
    if (solid.triangles.empty()) {
        if (error)
            *error = QCoreApplication::translate("RingExport", "There is no ring to export.");
        return false;
    }
    placeOnBed(solid, settings.width);
    const QString title = QStringLiteral("Sarvell ring, %1 sides, twist %2, %3 mm across")
                              .arg(sides)
                              .arg(twist)
                              .arg(settings.width);
    const std::string bytes = encodeSolid(solid, settings.format, title.toStdString());
    return writeFileSafely(QByteArray::fromStdString(bytes), path, error);
}
