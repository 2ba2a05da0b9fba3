// Writes the ring's texture: beveled tiles of two warm tones with dark grout
// and an inlaid diamond, periodic in both directions so that it repeats
// seamlessly round the ring (5 times) and round the tube (3 times).
#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace
{

constexpr int size = 256;
constexpr int tilesPerSide = 2;

struct Rgb {
    double r, g, b;
};

Rgb mix(Rgb a, Rgb b, double t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

double smooth(double edge0, double edge1, double x)
{
    const double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
    return t * t * (3.0 - 2.0 * t);
}

Rgb texel(int px, int py)
{
    const double u = (px + 0.5) / size * tilesPerSide;
    const double v = (py + 0.5) / size * tilesPerSide;
    const int tileX = static_cast<int>(u);
    const int tileY = static_cast<int>(v);
    const double fx = u - tileX - 0.5; // -0.5 .. 0.5 inside the tile
    const double fy = v - tileY - 0.5;

    const Rgb cream{0.98, 0.94, 0.82};
    const Rgb gold{0.95, 0.80, 0.45};
    const Rgb grout{0.25, 0.18, 0.12};
    const Rgb inlay{0.55, 0.75, 0.95};

    Rgb base = ((tileX + tileY) % 2 == 0) ? cream : gold;

    // Bevel: light from the top left, darker towards the bottom right edge.
    const double edge = std::max(std::abs(fx), std::abs(fy));
    const double bevel = smooth(0.36, 0.46, edge);
    const double shade = (fx + fy) > 0.0 ? -0.25 : 0.18;
    base = mix(base, shade > 0 ? Rgb{1, 1, 1} : Rgb{0, 0, 0}, bevel * std::abs(shade));

    // Inlaid diamond with a thin dark rim.
    const double diamond = std::abs(fx) + std::abs(fy);
    const double inside = 1.0 - smooth(0.20, 0.22, diamond);
    const double rim = smooth(0.18, 0.20, diamond) * (1.0 - smooth(0.23, 0.25, diamond));
    base = mix(base, inlay, inside);
    base = mix(base, grout, rim * 0.8);

    // Grout between tiles.
    const double groutLine = smooth(0.46, 0.49, edge);
    return mix(base, grout, groutLine);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.png\n", argv[0]);
        return 2;
    }
    QImage image(size, size, QImage::Format_RGB32);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const Rgb c = texel(x, y);
            image.setPixel(x, y,
                           qRgb(static_cast<int>(std::lround(c.r * 255)),
                                static_cast<int>(std::lround(c.g * 255)),
                                static_cast<int>(std::lround(c.b * 255))));
        }
    if (!image.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
