/*
 * Takes one viewer process from launch to a usable window, and later to its end. start() goes
 * through folder, window, focus and view in that order and stores the first obstacle in problem,
 * which failure() reports. The window waits poll the desktop and also stop as soon as the process
 * has ended.
 */
#include "viewersession.h"

#include <QDeadlineTimer>
#include <QThread>

namespace
{

constexpr int windowTimeoutMs = 90000;

} // namespace

bool ViewerSession::start()
{
    if (!folderReady) {
        problem = QStringLiteral("the run folder could not be made");
        return false;
    }
    const WindowId shown = run.waitForWindow();
    if (!shown) {
        // The cause depends on the process: still running means the wait ran out, otherwise the
        // viewer quit early.
        problem = run.isRunning() ? QStringLiteral("no window captioned Sarvell appeared")
                                  : QStringLiteral("the viewer ended before showing its window");
        return false;
    }
    if (!desktop.focus(shown)) {
        problem = QStringLiteral("the window could not be given the keyboard focus");
        return false;
    }
    // Pictures from the camera are usable only after this call, which tells it the window and the
    // view's place.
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

QString ViewerSession::exitReport()
{
    QString how = run.isRunning() ? QStringLiteral("still running")
                                  : QStringLiteral("exit code %1").arg(run.exitCode());
    if (run.crashed())
        how += QStringLiteral(" (crashed)");
    return how + QStringLiteral("\nviewer output:\n") + run.log();
}

WindowId ViewerSession::waitForOtherWindow(const QString& caption)
{
    const QDeadlineTimer deadline(windowTimeoutMs);
    while (!deadline.hasExpired() && run.isRunning()) {
        // A null caption accepts any window except the main one.
        for (WindowId shown : desktop.visibleWindows(run.pid()))
            if (shown != run.window() && (caption.isNull() || desktop.windowName(shown) == caption))
                return shown;
        QThread::msleep(100);
    }
    return 0;
}

bool ViewerSession::waitForOnlyMainWindow()
{
    const QDeadlineTimer deadline(windowTimeoutMs);
    while (!deadline.hasExpired() && run.isRunning()) {
        // The list must equal the main window alone, so an empty list, with the main window gone
        // too, does not count.
        if (desktop.visibleWindows(run.pid()) == QList<WindowId>{run.window()})
            return true;
        QThread::msleep(100);
    }
    return false;
}

// The box takes the keyboard only once it is mapped and activated: without
// the explicit focus a Return sent at once could reach the main window.
bool ViewerSession::dismiss(WindowId box)
{
    // The chain stops at the first failure, so Return is not sent unless the box got the focus.
    return desktop.focus(box) && desktop.key(QStringLiteral("Return")) && waitForOnlyMainWindow();
}
