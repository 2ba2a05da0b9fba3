#include "commandline.h"
#include "headlesscommands.h"
#include "windowstart.h"

#include <optional>

// Everything but the window is answered before any display is looked for,
// in the user's language: the usage, the version, a mistake in the options,
// the export and the snapshot.
int main(int argc, char** argv)
{
    std::optional<ApplicationWithoutDisplay> texts(std::in_place, argc, argv);
    const CommandLine line = readCommandLine(argc, argv);
    switch (line.action) {
    case CommandLine::error:
        return refuseCommandLine(line);
    case CommandLine::help:
    case CommandLine::version:
        return answerHelpOrVersion(line);
    case CommandLine::exportRing:
        return exportWithoutDisplay(line);
    case CommandLine::snapshot:
        // One application object at a time: each of these makes its own.
        texts.reset();
        return snapshotWithoutDisplay(argc, argv, line);
    case CommandLine::run: {
        // Found while the translations are there: where there is no
        // display, the window's application object never comes.
        const QByteArray noDisplay = noDisplaySentence(argc, argv);
        texts.reset();
        return runWindow(argc, argv, noDisplay);
    }
    }
    return 2;
}
