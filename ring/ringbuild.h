#pragma once

class RingMesh;

// The ring the window shows for its two spin-box values.
struct RingParameters {
    static constexpr double profileRadius = 1.0;
    static constexpr int sweepSteps = 36;
    static constexpr float sweepRadius = 3.0f;
};

// Twist sides of turn in whole degrees, truncated toward zero when 360 * twist
// is not a multiple of sideNum.
int totalTwistDegrees(int twist, int sideNum) noexcept;

// Regenerates mesh in place for a regular profile of sideNum sides.
void buildRing(RingMesh& mesh, int sideNum, int twist);
