#pragma once

#include <QImage>
#include <QRect>
#include <QString>

#include <algorithm>

// Pixel comparison for the tests and the frame benchmark; Qt GUI only.

// Pixels for which wanted(pixel) holds.
template <typename Wanted> int countPixels(const QImage& image, Wanted wanted)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += wanted(image.pixel(x, y)) ? 1 : 0;
    return count;
}

// Pixels at which a and b differ by differs(pixel of a, pixel of b); every
// pixel of the larger picture when the sizes differ.
template <typename Differs> int countDiffering(const QImage& a, const QImage& b, Differs differs)
{
    if (a.size() != b.size())
        return std::max(a.width() * a.height(), b.width() * b.height());
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            count += differs(a.pixel(x, y), b.pixel(x, y)) ? 1 : 0;
    return count;
}

// Colours whose red, green and blue each lie within tolerance; alpha aside.
bool nearColour(QRgb colour, QRgb expected, int tolerance);

// Whether two pixels count as different: with tolerance 0 any difference,
// alpha too; else a channel of red, green and blue further apart than that.
bool pixelsDiffer(QRgb a, QRgb b, int tolerance);

// Pixels that differ, and the smallest rectangle holding them (both
// pictures' when the sizes differ).
int differingPixels(const QImage& a, const QImage& b, int tolerance = 0);
QRect differenceBounds(const QImage& a, const QImage& b, int tolerance = 0);

// The expected picture dimmed to grey with every pixel where the actual one
// differs marked in pure red, over the larger of the two sizes (outside
// either picture counts as differing).
QImage differenceImage(const QImage& actual, const QImage& expected, int tolerance = 0);
QString describeColour(QRgb colour); // "(r, g, b)"
