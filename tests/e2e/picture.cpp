#include "picture.h"

#include <QHash>

#include <algorithm>
#include <cstdlib>

bool isBackground(QRgb pixel)
{
    return (pixel & 0xffffff) == 0x00ffff;
}

namespace
{

template <typename Wanted> QRect boundsOf(const QImage& image, Wanted wanted)
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (wanted(image.pixel(x, y)))
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

} // namespace

QRect cyanArea(const QImage& shot)
{
    return boundsOf(shot, isBackground);
}

int foregroundCount(const QImage& view)
{
    return countPixels(view, [](QRgb pixel) { return !isBackground(pixel); });
}

QRect foregroundBounds(const QImage& view)
{
    return boundsOf(view, [](QRgb pixel) { return !isBackground(pixel); });
}

double plainColourShare(const QImage& view)
{
    int foreground = 0;
    int plain = 0;
    for (int y = 0; y < view.height(); ++y) {
        for (int x = 0; x < view.width(); ++x) {
            const QRgb pixel = view.pixel(x, y);
            if (isBackground(pixel))
                continue;
            ++foreground;
            // Edge pixels blend with the cyan background; a small margin
            // keeps rounding from counting against the plain colour.
            plain += std::abs(qGreen(pixel) - qBlue(pixel)) <= 2 ? 1 : 0;
        }
    }
    return foreground ? double(plain) / foreground : 0.0;
}

int shapeDifference(const QImage& a, const QImage& b)
{
    return countDiffering(a, b, [](QRgb p, QRgb q) { return isBackground(p) != isBackground(q); });
}

namespace
{

QRgb commonestColour(const QImage& shot, int top)
{
    QHash<QRgb, int> counts;
    for (int y = top; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            ++counts[shot.pixel(x, y)];
    QRgb commonest = 0;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            commonest = it.key();
        }
    }
    return commonest;
}

// A column's longest run of pixels darker than the background, as
// [top, top + length). Frame lines count with their antialiased corners,
// whatever their colour (a focused box has a highlighted frame).
struct Run {
    int top = 0;
    int length = 0;
};

Run longestDarkRun(const QImage& shot, int x, int top, int darkBelow)
{
    Run best;
    Run current;
    for (int y = top; y < shot.height(); ++y) {
        if (qGray(shot.pixel(x, y)) >= darkBelow) {
            current.length = 0;
            continue;
        }
        if (current.length == 0)
            current.top = y;
        ++current.length;
        if (current.length > best.length)
            best = current;
    }
    return best;
}

// Longer than any glyph stem of the labels, shorter than a spin box.
constexpr int lineLength = 10;

} // namespace

QList<SpinBoxShape> findSpinBoxes(const QImage& shot, int top)
{
    // The white text field and the light buttons are not frame lines.
    const int darkBelow = qGray(commonestColour(shot, top)) - 16;
    QList<QRect> candidates; // one per group of neighbouring line columns
    int longest = 0;
    for (int x = 0; x < shot.width(); ++x) {
        const Run run = longestDarkRun(shot, x, top, darkBelow);
        if (run.length < lineLength)
            continue;
        longest = std::max(longest, run.length);
        const QRect column(x, run.top, 1, run.length);
        if (!candidates.isEmpty() && candidates.last().right() >= x - 1)
            candidates.last() |= column;
        else
            candidates.append(column);
    }
    // A focused box's text cursor is a line too, shorter than the frame.
    QList<QRect> lines;
    for (const QRect& line : candidates)
        if (line.height() * 5 >= longest * 4)
            lines.append(line);

    // Left edge, separator and right edge of each box.
    QList<SpinBoxShape> boxes;
    if (lines.size() % 3 != 0)
        return boxes;
    for (qsizetype i = 0; i + 2 < lines.size(); i += 3) {
        const QRect frame = lines[i] | lines[i + 1] | lines[i + 2];
        boxes.append(SpinBoxShape{frame, lines[i + 1].left()});
    }
    return boxes;
}
