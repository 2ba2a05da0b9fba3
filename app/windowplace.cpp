#include "windowplace.h"

#include <QDataStream>

#include <algorithm>

namespace
{

// A rectangle's edges in 64 bits: QRect's width and height are int, and
// overflow for a rectangle spanning the range of its coordinates.
struct Span {
    qint64 left, top, right, bottom; // right and bottom inclusive, as QRect's

    explicit Span(const QRect& r)
        : left(r.left()), top(r.top()), right(r.right()), bottom(r.bottom())
    {
    }
    qint64 width() const { return right - left + 1; }
    qint64 height() const { return bottom - top + 1; }
};

qint64 overlap(const Span& a, const Span& b)
{
    const qint64 w = std::min(a.right, b.right) - std::max(a.left, b.left) + 1;
    const qint64 h = std::min(a.bottom, b.bottom) - std::max(a.top, b.top) + 1;
    return w > 0 && h > 0 ? w * h : 0;
}

// The start of a length placed as near start as it can, within [low, high].
qint64 fitted(qint64 start, qint64 length, qint64 low, qint64 high)
{
    return std::clamp(start, low, std::max(low, high - length + 1));
}

} // namespace

std::optional<SavedWindow> savedWindow(const QByteArray& saved)
{
    QDataStream stream(saved);
    stream.setVersion(QDataStream::Qt_4_0);
    quint32 magic = 0;
    quint16 major = 0;
    quint16 minor = 0;
    SavedWindow window;
    qint32 screenNumber = 0;
    quint8 maximized = 0;
    quint8 fullScreen = 0;
    stream >> magic >> major >> minor >> window.frame >> window.normal >> screenNumber >>
        maximized >> fullScreen;
    if (stream.status() != QDataStream::Ok || magic != 0x1D9D0CB || major < 1 || major > 3)
        return std::nullopt;
    window.maximized = maximized != 0;
    window.fullScreen = fullScreen != 0;
    return window;
}

std::optional<QRect> windowPlaceOnScreens(const QRect& frame, const QList<QRect>& available)
{
    const Span window(frame.normalized());
    const QRect* best = nullptr;
    qint64 most = 0;
    for (const QRect& area : available) {
        const qint64 shared = overlap(window, Span(area));
        if (shared > most) {
            most = shared;
            best = &area;
        }
    }
    if (!best)
        return std::nullopt;
    const Span screen(*best);
    const qint64 w = std::clamp<qint64>(window.width(), 1, screen.width());
    const qint64 h = std::clamp<qint64>(window.height(), 1, screen.height());
    return QRect(int(fitted(window.left, w, screen.left, screen.right)),
                 int(fitted(window.top, h, screen.top, screen.bottom)), int(w), int(h));
}
