#pragma once

#include "desktop.h"

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryFile>

// The viewer the build made, copied into a prefix without its data files:
// in a folder without "Texture.png" and "knot3.3DS" it has neither.
QString sarvellBinary();
// The viewer where the build made it, which finds the data files in the
// build tree's share/sarvell from any folder.
QString buildViewer();

// The real viewer (the build's, or another copy of it, such as an installed
// one), started as a separate process in a folder of the test's choosing, on
// the test's display. A run that is still going when the object dies is
// killed, so a failing test leaves no process behind.
class SarvellRun
{
public:
    SarvellRun(const Desktop& desktop, const QString& folder,
               const QStringList& arguments = QStringList(),
               const QString& program = sarvellBinary());
    ~SarvellRun();
    SarvellRun(const SarvellRun&) = delete;
    SarvellRun& operator=(const SarvellRun&) = delete;

    // Waits for the main window captioned "Sarvell"; 0 when it never comes
    // or the process ends first.
    WindowId waitForWindow();
    WindowId window() const { return mainWindow; }
    qint64 pid() const { return process.processId(); }
    QString folder() const { return process.workingDirectory(); }
    bool isRunning() const { return process.state() != QProcess::NotRunning; }

    // Waits for the process to end by itself; false when it does not.
    bool waitForExit();
    bool crashed() const { return process.exitStatus() == QProcess::CrashExit; }
    int exitCode() const { return process.exitCode(); }

    // Everything the viewer wrote to stdout and stderr, for failure messages.
    QString log();

    // Generous, for a loaded machine and a sanitizer build.
    static constexpr int startTimeoutMs = 180000;
    static constexpr int exitTimeoutMs = 120000;

private:
    const Desktop& desktop;
    QTemporaryFile output; // the viewer's stdout and stderr, kept out of its folder
    QProcess process;
    WindowId mainWindow = 0;
};
