/*
 * Cuts the view out of screenshots of the viewer's window and polls it until it holds still,
 * changes or matches a given picture. findView() has to succeed first, as it stores the window and
 * rectangle that the later shots use. Each wait gives up after timeoutMs with a null image or
 * false.
 */
#include "viewcamera.h"

#include "picture.h"

#include <QDeadlineTimer>
#include <QThread>

namespace
{

constexpr int pollMs = 100;
// Longer than the viewer waits after a move before it draws its one smooth
// frame (200 ms), so that the plain frames before it never pass for still.
constexpr int heldMs = 300;

} // namespace

QImage ViewCamera::shot() const
{
    const QImage whole = desktop.screenshot(window);
    if (whole.isNull() || !whole.rect().contains(viewRect))
        return {};
    return whole.copy(viewRect);
}

bool ViewCamera::findView(WindowId shown)
{
    window = shown;
    const QDeadlineTimer deadline(timeoutMs);
    QRect previous;
    while (!deadline.hasExpired()) {
        const QImage whole = desktop.screenshot(window);
        const QRect area = cyanArea(whole);
        // Cyan must fill over two fifths of the window: of 800 by 600 pixels, more than 192000.
        // Two successive polls must agree, so a window still being laid out is not measured.
        const bool large = area.width() * area.height() * 5 > whole.width() * whole.height() * 2;
        if (large && area == previous) {
            viewRect = area;
            return true;
        }
        previous = large ? area : QRect();
        QThread::msleep(pollMs);
    }
    return false;
}

QImage ViewCamera::waitForStill() const
{
    const QDeadlineTimer deadline(timeoutMs);
    QImage previous = shot();
    QDeadlineTimer held(heldMs);
    while (!deadline.hasExpired()) {
        QThread::msleep(pollMs);
        const QImage current = shot();
        // A failed shot restarts the hold as a change does, so the picture returned is never a
        // null one.
        if (current.isNull() || current != previous) {
            previous = current;
            held.setRemainingTime(heldMs);
        } else if (held.hasExpired()) {
            return current;
        }
    }
    return {};
}

QImage ViewCamera::waitForAnyChange(const QImage& before) const
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        const QImage current = shot();
        if (!current.isNull() && current != before)
            return current;
        QThread::msleep(pollMs);
    }
    return {};
}

QImage ViewCamera::waitForChange(const QImage& before) const
{
    // Without this first wait, the old picture, still standing, could pass for the new one.
    if (waitForAnyChange(before).isNull())
        return {};
    return waitForStill();
}

bool ViewCamera::waitFor(const QImage& expected) const
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        if (shot() == expected)
            return true;
        QThread::msleep(pollMs);
    }
    return false;
}
