#pragma once

#include "exportformats.h"
#include "ringlimits.h"

#include <QString>

// How the ring is exported: the file format, the width in millimetres of
// what it stands on, lying flat on a printer's bed, and the steps of the
// sweep round the ring.
struct RingExportSettings {
    SolidFormat format = SolidFormat::binaryStl;
    double width = ringLimits::exportWidth.start;
    int steps = ringLimits::exportSteps.start;
};

// Writes the ring of sides and twist to path as settings say, through a
// temporary file as the snapshot is. On failure returns false, leaves an
// existing file as it was and, if error is given, says why.
bool exportRing(int sides, int twist, const RingExportSettings& settings, const QString& path,
                QString* error = nullptr);
