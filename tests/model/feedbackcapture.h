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
// included, instead of rasterising them.
class FeedbackCapture
{
public:
    explicit FeedbackCapture(std::size_t floats = 1 << 20);
    void begin();
    // The triangles in drawing order; false in overflowed when the buffer
    // was too small or something other than triangles came back.
    std::vector<FedTriangle> end();
    bool overflowed = false;

private:
    std::vector<float> buffer;
};
