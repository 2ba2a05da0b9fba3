// Prints "SideNum Twist digest" for each sampled window ring, from the ring
// library as the viewer links it; the sweep reference test built for the
// host processor compares its own meshes with these.
#include "ringdigests.h"

#include "ringbuild.h"

#include <cinttypes>
#include <cstdio>

int main()
{
    RingMesh mesh;
    for (const WindowRing& ring : sampledWindowRings()) {
        buildRing(mesh, ring.sideNum, ring.twist);
        std::printf("%d %d %016" PRIx64 "\n", ring.sideNum, ring.twist, meshDigest(mesh));
    }
    return 0;
}
