#pragma once

// What the ring may be made of, and what it starts as: the spin boxes, the
// command line, the export dialog and their texts all read these, so a limit
// moves everywhere at once.
template <typename Number>
struct ParameterRange {
    Number lowest;
    Number highest;
    Number start;

    constexpr bool holds(Number value) const noexcept
    {
        return value >= lowest && value <= highest;
    }
};

namespace ringLimits
{

// The sides of the swept polygon; fewer than three make no polygon.
inline constexpr ParameterRange<int> sides{3, 99, 3};
// Whole sides the polygon turns by on its way once round.
inline constexpr ParameterRange<int> twist{0, 99, 1};
// The exported ring's width lying flat, in millimetres.
inline constexpr ParameterRange<double> exportWidth{1.0, 10000.0, 80.0};
// The exported sweep's steps round the ring.
inline constexpr ParameterRange<int> exportSteps{36, 720, 360};

} // namespace ringLimits
