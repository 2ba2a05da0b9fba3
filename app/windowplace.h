#pragma once

#include <QByteArray>
#include <QList>
#include <QRect>

#include <optional>

// A window's place as QWidget::saveGeometry writes it.
struct SavedWindow {
    QRect frame;  // with the window system's frame
    QRect normal; // the window itself, when neither maximized nor full screen
    bool maximized = false;
    bool fullScreen = false;
};

// What saveGeometry wrote into saved; nothing when saved is not what it
// writes.
std::optional<SavedWindow> savedWindow(const QByteArray& saved);

// Where a window whose frame was at frame goes among screens of the given
// available areas: on the one it overlaps most, as large as it was up to the
// whole area, moved in as little as makes it fit. Nothing when it overlaps
// none of them. Sizes reaching past the range of int are taken as they are,
// without overflow.
std::optional<QRect> windowPlaceOnScreens(const QRect& frame, const QList<QRect>& available);
