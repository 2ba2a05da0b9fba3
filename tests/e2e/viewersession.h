#pragma once

#include "desktop.h"
#include "sarvellrun.h"
#include "testfolder.h"
#include "viewcamera.h"

#include <QString>

// One run of the viewer in its own folder, brought to the point where a
// user would start working: the window is up, has the keyboard focus and
// shows its view.
class ViewerSession
{
public:
    ViewerSession(const Desktop& desktop, const TestFolder& folder,
                  const QStringList& arguments = QStringList(),
                  const QString& program = sarvellBinary())
        : desktop(desktop), folderReady(folder.isReady()),
          run(desktop, folder.path(), arguments, program), camera(desktop)
    {
    }

    // False, with failure() saying why, when the viewer does not get there.
    bool start();
    WindowId window() const { return run.window(); }
    QString failure() { return problem + QStringLiteral("\nviewer output:\n") + run.log(); }

    // A window of the viewer's besides its main window (a message box, a
    // menu), with the caption given unless that is null; 0 when none comes.
    WindowId waitForOtherWindow(const QString& caption = QString());
    // True once the main window is the viewer's only window again.
    bool waitForOnlyMainWindow();
    // Presses Return in a message box, as a user does who has it in front
    // of them, and waits for it to go; false when it stays.
    bool dismiss(WindowId box);

    // Closes the window as a window manager would and waits for the end.
    bool closeAndWait();
    // The process ended by itself with exit code 0.
    bool endedCleanly() const { return !run.isRunning() && !run.crashed() && run.exitCode() == 0; }
    // How it ended, with its output, for failure messages.
    QString exitReport();

    const Desktop& desktop;
    const bool folderReady;
    SarvellRun run;
    ViewCamera camera;

private:
    QString problem;
};
