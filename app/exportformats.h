#pragma once

#include "solidformats.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <span>

// One way File -> Export Ring and --export write the ring: the encoder's
// format, the name --export-format takes, the file suffix without its dot,
// and what the file dialog shows (translated in the ExportDialog context).
struct ExportFormat {
    SolidFormat format;
    const char* name;
    const char* suffix;
    const char* filter;
};

// Every format, in the order the export dialog offers them. The first of a
// suffix is the one that suffix alone asks for.
std::span<const ExportFormat> exportFormats();

const ExportFormat& exportFormat(SolidFormat format);
std::optional<SolidFormat> exportFormatNamed(const QString& name);

// The format a file name asks for by its suffix, whatever its case: .stl
// is binary STL. None for any other suffix.
std::optional<SolidFormat> solidFormatForPath(const QString& path);
// The suffix, without the dot, that files of format take.
QString solidFormatSuffix(SolidFormat format);
// path, with format's suffix added unless it already ends in it.
QString withSolidFormatSuffix(const QString& path, SolidFormat format);
// What the file dialog shows for files of format, e.g. "Binary STL (*.stl)".
QString solidFormatFilter(SolidFormat format);

// The names --export-format takes, and the suffixes --export writes, with
// their dots, each once.
QStringList exportFormatNames();
QStringList exportSuffixes();

// "a, b or c", in the user's language.
QString alternatives(const QStringList& items);
