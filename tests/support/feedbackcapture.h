#pragma once

#include <array>
#include <vector>

// A vertex as GL's feedback mode hands it back: window position, lit colour
// and texture coordinate.
struct FedVertex {
    std::array<float, 3> window;
    std::array<float, 4> colour;
    std::array<float, 4> texture;
};
using FedTriangle = std::array<FedVertex, 3>;

// Records the triangles drawn between begin and end, display lists
// included, instead of rasterising them: GL hands back each one's window
// positions, colours and texture coordinates after transformation,
// lighting and clipping.
class FeedbackCapture
{
public:
    explicit FeedbackCapture(std::size_t floats = 1 << 20);
    void begin();
    // The triangles in drawing order, up to the first thing that was not
    // one, and none when the buffer was too small for all that was drawn.
    // overflowed is true after end() in either case (too small a buffer, or
    // something other than a triangle came back: a polygon clipping gave
    // more corners, a point, a line); false when GL handed back triangles
    // only. What clipping removes whole comes back as nothing at all.
    std::vector<FedTriangle> end();
    bool overflowed = false;

private:
    std::vector<float> buffer;
};
