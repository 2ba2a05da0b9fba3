#pragma once

#include <QString>
#include <QStringList>

// Debian's admesh, the outside checker of STL solids: what it reports of the
// file at path (it writes nothing without options), or an empty report and
// problem set when it could not run. It runs without the sanitizer runtime
// a sanitized test run preloads, which it is not built with.
QString admeshReport(const QString& path, QString* problem);

// The repairs admesh says it made or would make (edges fixed, facets removed
// or added or reversed, backwards edges, degenerate facets, normals fixed):
// each label whose count is not 0, or that the report lacks.
QStringList admeshRepairs(const QString& report);
