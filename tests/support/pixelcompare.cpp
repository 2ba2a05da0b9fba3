/*
 * Settles whether two pixels differ and derives a count, a bounding rectangle and a marked picture
 * from that. pixelsDiffer holds the rule for all three: the count hands it to countDiffering as a
 * predicate, the other two reach it through differAt.
 */
#include "pixelcompare.h"

#include <cstdlib>

namespace
{

bool differAt(const QImage& a, const QImage& b, int x, int y, int tolerance)
{
    // The range checks come first because pixel() must not be asked for a position outside its
    // image.
    return !a.valid(x, y) || !b.valid(x, y) ||
           pixelsDiffer(a.pixel(x, y), b.pixel(x, y), tolerance);
}

} // namespace

bool pixelsDiffer(QRgb a, QRgb b, int tolerance)
{
    // nearColour ignores alpha, so tolerance 0 compares the whole value instead.
    return tolerance == 0 ? a != b : !nearColour(a, b, tolerance);
}

int differingPixels(const QImage& a, const QImage& b, int tolerance)
{
    return countDiffering(a, b,
                          [tolerance](QRgb p, QRgb q) { return pixelsDiffer(p, q, tolerance); });
}

QRect differenceBounds(const QImage& a, const QImage& b, int tolerance)
{
    if (a.size() != b.size())
        return a.rect() | b.rect();
    // Uniting a null rectangle with another gives the other, so equal pictures return a null one.
    QRect bounds;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (differAt(a, b, x, y, tolerance))
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

QImage differenceImage(const QImage& actual, const QImage& expected, int tolerance)
{
    const QSize size = actual.size().expandedTo(expected.size());
    QImage diff(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            if (differAt(actual, expected, x, y, tolerance)) {
                diff.setPixel(x, y, qRgb(255, 0, 0));
                // Skipping the rest also keeps expected.pixel() from positions outside the
                // expected picture.
                continue;
            }
            // A third of the brightness: the shapes show, the marks stand out.
            const int grey = qGray(expected.pixel(x, y)) / 3;
            diff.setPixel(x, y, qRgb(grey, grey, grey));
        }
    }
    return diff;
}

bool nearColour(QRgb colour, QRgb expected, int tolerance)
{
    return std::abs(qRed(colour) - qRed(expected)) <= tolerance &&
           std::abs(qGreen(colour) - qGreen(expected)) <= tolerance &&
           std::abs(qBlue(colour) - qBlue(expected)) <= tolerance;
}

QString describeColour(QRgb colour)
{
    return QStringLiteral("(%1, %2, %3)").arg(qRed(colour)).arg(qGreen(colour)).arg(qBlue(colour));
}
