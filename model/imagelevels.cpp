#include "imagelevels.h"

#include <algorithm>
#include <cmath>

namespace
{

// Where a texel of the smaller level samples the larger one, along one
// side: the two texels either side of its centre and the weight of the
// second, in 256ths.
struct Tap {
    int first = 0;
    int second = 0;
    int weight = 0;
};

Tap tapAt(int texel, int from, int to)
{
    const double centre = (double(texel) + 0.5) * double(from) / double(to) - 0.5;
    const long fixed = std::lround(std::floor(std::max(centre, 0.0) * 256.0));
    Tap tap;
    tap.first = std::min(int(fixed >> 8), from - 1);
    tap.second = std::min(tap.first + 1, from - 1);
    tap.weight = int(fixed & 255);
    return tap;
}

// From a towards b by weight 256ths, rounded half up: 8-bit texels
// filtered as Mesa's software renderer filters them, so that a texture
// looks the same whoever made its levels.
int between(int a, int b, int weight)
{
    return a + (((b - a) * weight + 128) >> 8);
}

} // namespace

ModelImage halvedImage(const ModelImage& image)
{
    ModelImage smaller;
    smaller.width = std::max(image.width / 2, 1);
    smaller.height = std::max(image.height / 2, 1);
    smaller.status = image.status;
    smaller.rgba.resize(std::size_t(smaller.width) * std::size_t(smaller.height) * 4);
    const auto at = [&image](int x, int y, int channel) {
        return int(image.rgba[(std::size_t(y) * std::size_t(image.width) + std::size_t(x)) * 4 +
                              std::size_t(channel)]);
    };
    std::uint8_t* out = smaller.rgba.data();
    for (int y = 0; y < smaller.height; ++y) {
        const Tap row = tapAt(y, image.height, smaller.height);
        for (int x = 0; x < smaller.width; ++x) {
            const Tap column = tapAt(x, image.width, smaller.width);
            for (int channel = 0; channel < 4; ++channel) {
                const int lower = between(at(column.first, row.first, channel),
                                          at(column.second, row.first, channel), column.weight);
                const int upper = between(at(column.first, row.second, channel),
                                          at(column.second, row.second, channel), column.weight);
                *out++ = std::uint8_t(between(lower, upper, row.weight));
            }
        }
    }
    return smaller;
}
