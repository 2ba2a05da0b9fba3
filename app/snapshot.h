#pragma once

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

class CIGLWidget;
class QPrinter;

// The view's current frame at the view's size, without alpha channel.
QImage grabSnapshot(CIGLWidget* view);

// The image format written for a file name: PNG, JPEG or BMP by suffix, or
// null when the suffix names none of them.
QByteArray snapshotFormatForPath(const QString& path);

// The formats Save As offers, in the order of its filters; the first is the
// default.
struct SnapshotFilter {
    const char* format;
    const char* suffix;
    const char* text; // to be translated in the MainForm context
};
extern const SnapshotFilter snapshotFilters[3];

// What Save As writes for the name the user gave and the filter chosen.
struct SnapshotTarget {
    QString path;
    QByteArray format;
    // The filter's suffix was added to the name given: the dialog asked
    // about replacing the name as given, not this one.
    bool suffixAdded = false;
};

// A name with a known suffix is written in the format it names, whatever
// the filter; any other name gets the chosen filter's format and suffix.
// chosenFilter outside snapshotFilters counts as the first.
SnapshotTarget snapshotTarget(const QString& givenPath, int chosenFilter);

// Writes image to path through a temporary file that replaces path only once
// complete, so a failed write leaves an existing file whole. Where path's
// folder takes no new file but path exists and may be written, it is written
// in place instead, and a failed write may leave it damaged. When path is a
// symbolic link, the file it points to is replaced and the link stays. On
// failure returns false and, if error is given, the reason.
bool writeSnapshot(const QImage& image, const QString& path, const QByteArray& format,
                   QString* error = nullptr);

// Where an image of imageSize goes on page: as large as the page allows with
// the image's aspect kept, centred, in the page's coordinates.
QRect snapshotPlacement(QSize imageSize, const QRect& page);

// Paints image on one page at its snapshotPlacement. A print to a file is
// written as writeSnapshot writes: whole or not at all, only over a regular
// file. On failure returns false and, if error is given, the reason.
bool printSnapshot(const QImage& image, QPrinter& printer, QString* error = nullptr);
