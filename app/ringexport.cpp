/*
 * Sweeps the ring into a solid, sizes it, encodes it in memory and only then writes it, so a ring
 * without triangles never touches the file.
 */
#include "ringexport.h"

#include "ringsolid.h"
#include "safewrite.h"

#include <QCoreApplication>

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
    // The title carries the ring's numbers into the encoder, such as "6 sides, twist 2, 80 mm
    // across".
    const std::string bytes = encodeSolid(solid, settings.format, title.toStdString());
    return writeFileSafely(QByteArray::fromStdString(bytes), path, error);
}
