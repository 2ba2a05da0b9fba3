#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// What a program that is not the viewer (cmake, cpack, dpkg-deb, the desktop
// files' checkers, xprop) did when the test ran it.
struct ToolRun {
    bool finished = false; // started and ended by itself in time, without a crash
    int exitCode = -1;
    QByteArray output; // standard output
    QByteArray errors; // standard error

    bool succeeded() const { return finished && exitCode == 0; }
    // For failure messages: the command, how it ended, what it said.
    QString report;
};

// Generous: packaging a sanitized build on a loaded machine takes a while.
constexpr int outsideToolTimeoutMs = 240000;

// Runs program in folder (the test's own when empty), killed after
// timeoutMs. It runs without the sanitizer runtime a sanitized test run
// preloads: these programs are not built with it, and its leak check would
// fail them at exit.
ToolRun runOutsideTool(const QString& program, const QStringList& arguments,
                       const QString& folder = QString(), int timeoutMs = outsideToolTimeoutMs);
