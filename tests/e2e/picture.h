#pragma once

#include "pixelcompare.h"

#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>

// What the tests look for in screenshots of the viewer. The view clears to
// pure cyan, so every other colour inside it is the ring or the model.

bool isBackground(QRgb pixel);

// The bounding box of the cyan pixels: the view, while the scene stays
// clear of its edges (as it does at start-up).
QRect cyanArea(const QImage& shot);

// Pixels that are not background, and their bounding box.
int foregroundCount(const QImage& view);
QRect foregroundBounds(const QImage& view);

// The share of foreground pixels whose green and blue agree: 1 for the ring
// lit in its plain colour, far less once the texture shows.
double plainColourShare(const QImage& view);

// Pixels that are background in one picture and not in the other: a model
// shows against the background, while its materials, which carry over to
// the ring, change only colours.
int shapeDifference(const QImage& a, const QImage& b);

// A spin box as drawn in the control row: its frame, and the line between
// its text field and its arrow buttons.
struct SpinBoxShape {
    QRect frame;
    int separatorX = 0;

    QPoint field() const { return {(frame.left() + separatorX) / 2, frame.center().y()}; }
    QPoint upArrow() const
    {
        return {(separatorX + frame.right()) / 2, frame.top() + frame.height() / 4};
    }
    QPoint downArrow() const
    {
        return {(separatorX + frame.right()) / 2, frame.bottom() - frame.height() / 4};
    }
};

// The spin boxes below row top of a window screenshot, left to right, found
// by their frames: the only long straight vertical lines there.
QList<SpinBoxShape> findSpinBoxes(const QImage& shot, int top);
