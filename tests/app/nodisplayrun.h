#pragma once

#include <QByteArrayList>
#include <QString>
#include <QStringList>

// How a run of the viewer ended; exitCode -1 when it crashed or hung.
struct NoDisplayRun {
    int exitCode = -1;
    QString out;
    QString err;
    QString firstErrorLine() const { return err.section(QLatin1Char('\n'), 0, 0); }
};

// The viewer at binary run in folder with no display to be had: every
// variable that could name one is taken out.
NoDisplayRun runWithoutDisplay(const QString& binary, const QStringList& arguments,
                               const QString& folder);
// The same with arguments given as bytes, which reach the viewer as they
// stand, text or not.
NoDisplayRun runWithoutDisplay(const QString& binary, const QByteArrayList& arguments,
                               const QString& folder);
