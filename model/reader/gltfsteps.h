#pragma once

#include <cstddef>
#include <set>
#include <string>
#include <string_view>
#include <tuple>

// The tracks a glTF holds its values on from one key to the next (its
// samplers' "STEP"), which the library (5.2) reads as keys of a linear
// track: each by the number of its animation, the name the library gives
// the node it moves (its name, or "nodes[N]" for the N-th without one) and
// the track (0 positions, 1 rotations, 2 scalings).
using StepTrack = std::tuple<std::size_t, std::string, int>;
using StepTracks = std::set<StepTrack>;

// None where the JSON cannot be read so far: every track is then linear.
StepTracks gltfStepTracks(std::string_view json);
