#pragma once

#include <QString>
#include <QStringList>

// What the command line asks for. Qt's own options (-platform, -display,
// ...) are taken out by the application object before these are read.
struct CommandLine {
    enum Action { run, help, version, exportRing, error };
    Action action = run;
    QString modelFile; // empty: the start-up model alone
    QString problem;   // for error: a one-line reason

    // The ring the window starts with, or the one exported.
    int sides = 3;
    int twist = 1;
    // For exportRing: the file, its format by its suffix, the ring's outer
    // diameter in millimetres and the sweep's steps.
    QString exportFile;
    double exportSize = 80.0;
    int exportSteps = 360;
};

// arguments as main receives them, the program's name first.
CommandLine parseCommandLine(const QStringList& arguments);
// Whether the arguments ask for the usage or the version only: those are
// answered before any display is looked for.
bool asksForHelpOrVersion(const QStringList& arguments);
// Whether the arguments name any of the export options: an export, or a
// mistake in one, is answered without a display too.
bool asksForExport(const QStringList& arguments);

QString usageText();
QString versionText();
