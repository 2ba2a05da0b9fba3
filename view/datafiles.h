#pragma once

#include <QString>

#include <string>
#include <vector>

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

// The reader of models in other formats than 3DS and its first arguments:
// sarvell-reader in lib/sarvell beside the bin folder the executable is in,
// as an install and the build tree lay it out, unless set otherwise.
std::vector<std::string> readerCommand();
// Runs another reader (a test's) in its place; an empty command goes back
// to the one beside the executable.
void setReaderCommand(std::vector<std::string> command);
