#include "viewersession.h"

bool ViewerSession::start()
{
    if (!folderReady) {
        problem = QStringLiteral("the run folder could not be made");
        return false;
    }
    const WindowId shown = run.waitForWindow();
    if (!shown) {
        problem = run.isRunning() ? QStringLiteral("no window captioned Sarvell appeared")
                                  : QStringLiteral("the viewer ended before showing its window");
        return false;
    }
    if (!desktop.focus(shown)) {
        problem = QStringLiteral("the window could not be given the keyboard focus");
        return false;
    }
    if (!camera.findView(shown)) {
        problem = QStringLiteral("the window never showed a cyan view");
        return false;
    }
    return true;
}

bool ViewerSession::closeAndWait()
{
    if (!desktop.close(run.window())) {
        problem = QStringLiteral("the window did not take the close request");
        return false;
    }
    if (!run.waitForExit()) {
        problem = QStringLiteral("the viewer did not end after its window was closed");
        return false;
    }
    return true;
}
