#pragma once

#include "solidformats.h"

#include <QString>

#include <optional>

// How the ring is exported: the file format, the width in millimetres of
// what it stands on, lying flat on a printer's bed, and the steps of the
// sweep round the ring.
struct RingExportSettings {
    static constexpr double smallestSize = 1.0;
    static constexpr double largestSize = 10000.0;
    static constexpr int fewestSteps = 36;
    static constexpr int mostSteps = 720;

    SolidFormat format = SolidFormat::binaryStl;
    double width = 80.0;
    int steps = 360;
};

// The format a file name asks for by its suffix, whatever its case: .stl
// is binary STL. None for any other suffix.
std::optional<SolidFormat> solidFormatForPath(const QString& path);
// The suffix, without the dot, that files of format take.
QString solidFormatSuffix(SolidFormat format);
// path, with format's suffix added unless it already ends in it.
QString withSolidFormatSuffix(const QString& path, SolidFormat format);

// Writes the ring of sides and twist to path as settings say, through a
// temporary file as the snapshot is. On failure returns false, leaves an
// existing file as it was and, if error is given, says why.
bool exportRing(int sides, int twist, const RingExportSettings& settings, const QString& path,
                QString* error = nullptr);
