#include "commandline.h"
#include "headlesscommands.h"
#include "quitsignals.h"
#include "windowstart.h"

#include <optional>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace
{

// glibc raises its threshold for handing a block its own pages each time
// such a block is freed, so that after a model's first arrays come and go
// the rest (a megabyte or so a mesh) are carved from the threads' heaps,
// where freeing them returns nothing and the memory GL then asks for is
// taken anew. A fixed threshold keeps every large block apart, returned
// to the system once freed.
void keepLargeBlocksApart()
{
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

} // namespace

// Everything but the window is answered before any display is looked for,
// in the user's language: the usage, the version, a mistake in the options,
// the export, the snapshot and a model's information.
int main(int argc, char** argv)
{
    keepLargeBlocksApart();
    std::optional<ApplicationWithoutDisplay> texts(std::in_place, argc, argv);
    const CommandLine line = readCommandLine(argc, argv);
    switch (line.action) {
    case CommandLine::error:
        return refuseCommandLine(line);
    case CommandLine::help:
    case CommandLine::version:
        return answerHelpOrVersion(line);
    case CommandLine::exportRing:
        endCleanlyOnQuitSignals();
        return exportWithoutDisplay(line);
    case CommandLine::info:
        endCleanlyOnQuitSignals();
        return printModelInformation(line);
    case CommandLine::snapshot:
        // Before the model's reader starts, on a thread of its own.
        endCleanlyOnQuitSignals();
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
