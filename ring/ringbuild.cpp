/*
 * Builds a regular profile, then sweeps it into the mesh with the twist in degrees.
 */
#include "ringbuild.h"

#include "ringmesh.h"
#include "ringprofile.h"

int totalTwistDegrees(int twist, int sideNum) noexcept
{
    // Multiplying before dividing loses less: 5 of 7 sides give 257, not 5 * 51 = 255.
    return sideNum != 0 ? twist * 360 / sideNum : 0;
}

void buildRing(RingMesh& mesh, int sideNum, int twist)
{
    RingProfile profile;
    profile.makeRegular(sideNum, RingParameters::profileRadius);
    mesh.sweep(profile, RingParameters::sweepSteps, RingParameters::sweepRadius,
               static_cast<float>(totalTwistDegrees(twist, sideNum)));
}
