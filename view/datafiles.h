#pragma once

#include <QString>

#include <string>

// The folder of an installed Sarvell's data: share/sarvell beside the bin
// folder the executable is in, so an install moved elsewhere still finds
// it. The build tree lays its data out the same way.
QString installedDataDirectory();

// Where the viewer reads the data file called name: the working folder's,
// when there is one there, else the installed data folder's, when there is
// one there; else name itself, which then reads as missing.
QString dataFilePath(const QString& name);

// The start-up model's file: "knot3.3DS", found as dataFilePath finds it.
std::string startupModelPath();
