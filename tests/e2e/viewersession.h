#pragma once

#include "desktop.h"
#include "runfolder.h"
#include "sarvellrun.h"
#include "viewcamera.h"

#include <QString>

// One run of the viewer in its own folder, brought to the point where a
// user would start working: the window is up, has the keyboard focus and
// shows its view.
class ViewerSession {
public:
    ViewerSession(const Desktop& desktop, const RunFolder& folder)
        : desktop(desktop), folderReady(folder.isReady()), run(desktop, folder.path()),
          camera(desktop)
    {
    }

    // False, with failure() saying why, when the viewer does not get there.
    bool start();
    WindowId window() const { return run.window(); }
    QString failure() { return problem + QStringLiteral("\nviewer output:\n") + run.log(); }

    // Closes the window as a window manager would and waits for the end.
    bool closeAndWait();
    // The process ended by itself with exit code 0.
    bool endedCleanly() const { return !run.isRunning() && !run.crashed() && run.exitCode() == 0; }

    const Desktop& desktop;
    const bool folderReady;
    SarvellRun run;
    ViewCamera camera;

private:
    QString problem;
};
