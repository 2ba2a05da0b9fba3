#pragma once

#include "ringlimits.h"
#include "solidformats.h"
#include "viewoptions.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QSize>
#include <QString>
#include <QStringList>

// What the command line asks for. Qt's own options (-platform, -display,
// ...) are taken out by the application object before these are read.
struct CommandLine {
    enum Action { run, help, version, exportRing, snapshot, info, error };
    Action action = run;
    QString modelFile; // empty: the start-up model alone; for info, the file told of
    QString problem;   // for error: a one-line reason

    // The ring the window starts with, or the one exported.
    int sides = ringLimits::sides.start;
    int twist = ringLimits::twist.start;
    // For exportRing: the file, its format (by its suffix unless
    // --export-format says), the width of the ring lying flat in
    // millimetres and the sweep's steps.
    QString exportFile;
    SolidFormat exportFormat = SolidFormat::binaryStl;
    double exportSize = ringLimits::exportWidth.start;
    int exportSteps = ringLimits::exportSteps.start;
    // For snapshot: the picture's file, its format by its suffix, and its
    // size in pixels.
    QString snapshotFile;
    QByteArray snapshotFormat;
    QSize snapshotSize{578, 367};
    // For the window and snapshot: the model framed to fill the view, and
    // the ring left out.
    bool frameModel = false;
    bool hideRing = false;
    // The model's animation to play, counted from 1 as the View menu lists
    // them; whether the model has it is known once it is read.
    int animation = 1;
    // The view options given; the rest at their start values.
    ViewOptions view;
    // The names of the view options given, so that the window lets them
    // stand over what its settings remember.
    QStringList viewOptionsGiven;
    // A model refused is told with the details of why: the words of the
    // library its reader reads it with.
    bool verbose = false;
};

// The animations --animation counts up to.
inline constexpr ParameterRange<int> animationNumbers{1, 9999, 1};

// The largest side --size takes.
constexpr int largestSnapshotSide = 8192;

// arguments as main receives them, the program's name first.
CommandLine parseCommandLine(const QStringList& arguments);
// The same for arguments as main receives them, bytes and all, with Qt's own
// options set aside. One that is not text in the system's encoding is
// refused: read as text, its stray bytes would all turn into U+FFFD and name
// some other file.
CommandLine parseMainArguments(const QByteArrayList& arguments);
// arguments without the options Qt's application object takes for itself
// (-platform NAME, -display NAME, -reverse, ...), so that the rest can be
// judged before there is one.
QStringList withoutToolkitOptions(const QStringList& arguments);
QString usageText();
QString versionText();
