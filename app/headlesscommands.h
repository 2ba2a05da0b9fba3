#pragma once

#include <QCoreApplication>

struct CommandLine;

// The commands that end without a window: the usage, the version, a mistake
// in the options, the export, the snapshot and a model's information. None needs a display; each
// says what it has to say on standard output or standard error, in the
// user's language, and returns the program's exit status.

// An application object that reads no display, with the viewer's
// translations installed: enough for every command here but the snapshot,
// and for the reasons the command line gives.
class ApplicationWithoutDisplay
{
public:
    ApplicationWithoutDisplay(int argc, char** argv);

private:
    // Qt holds on to the count it is given, and may change it: this copy
    // leaves main's for the application object that comes after.
    int argumentCount;
    QCoreApplication application;
};

// The command line as given to main, with Qt's own options set aside for the
// window's application object.
CommandLine readCommandLine(int argc, char** argv);

// A mistake in the options: its reason and the usage, status 2.
int refuseCommandLine(const CommandLine& line);
// --help's usage or --version's version, status 0.
int answerHelpOrVersion(const CommandLine& line);
// Writes the ring line describes to line.exportFile: 0 when written, else 1
// with the reason. Needs an application object; a core one will do.
int exportWithoutDisplay(const CommandLine& line);
// Reads line.modelFile as the window would and prints what it holds on
// standard output as one JSON object: 0, else 1 with the reason. Needs an
// application object; a core one will do.
int printModelInformation(const CommandLine& line);
// Draws the first frame the window would show for line (its ring, its model
// file) at line.snapshotSize into line.snapshotFile, with no window and no
// display: 0 when written, else 1 with the reason. Needs an application
// object, on a platform that shows nothing.
int writeSnapshotWithoutDisplay(const CommandLine& line);
// The same with an application object of its own on a platform that needs
// no display; argc and argv are main's, for Qt's own options. No other
// application object may exist.
int snapshotWithoutDisplay(int& argc, char** argv, const CommandLine& line);
