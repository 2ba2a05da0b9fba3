#pragma once

#include "desktop.h"

#include <QImage>
#include <QRect>

// Takes pictures of the viewer's GL view, and waits for them to change.
// Only the view is compared: the rest of the window has a blinking text
// cursor.
class ViewCamera
{
public:
    explicit ViewCamera(const Desktop& desktop) : desktop(desktop) {}

    // Waits until window shows a view (a large cyan area, in the same place
    // in two pictures running) and remembers where it is. False when none
    // comes.
    bool findView(WindowId window);
    QRect view() const { return viewRect; }

    QImage windowShot() const { return desktop.screenshot(window); }
    QImage shot() const;

    // A picture that differs from before and then holds still; null when
    // the view does not change in time.
    QImage waitForChange(const QImage& before) const;
    // True once the view shows exactly expected.
    bool waitFor(const QImage& expected) const;
    // A picture that holds over 300 ms; null when the view never holds still.
    QImage waitForStill() const;
    // A picture that differs from before, whether or not the view holds still.
    QImage waitForAnyChange(const QImage& before) const;

    static constexpr int timeoutMs = 90000;

private:
    const Desktop& desktop;
    WindowId window = 0;
    QRect viewRect;
};
