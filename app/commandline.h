#pragma once

#include <QString>
#include <QStringList>

// What the command line asks for. Qt's own options (-platform, -display,
// ...) are taken out by the application object before these are read.
struct CommandLine {
    enum Action { run, help, version, error };
    Action action = run;
    QString modelFile; // empty: the start-up model alone
    QString problem;   // for error: a one-line reason
};

// arguments as main receives them, the program's name first.
CommandLine parseCommandLine(const QStringList& arguments);
// Whether the arguments ask for the usage or the version only: those are
// answered before any display is looked for.
bool asksForHelpOrVersion(const QStringList& arguments);

QString usageText();
QString versionText();
