#pragma once

#include <span>
#include <string_view>

// The stage functions of one variant, defined beside the sweep (ringmesh.cpp).
struct SweepStages;

// The fast sweep's per-section stages compiled for one kind of processor.
// Every variant gives the same mesh, bit for bit; they differ only in speed
// and in the processors they run on.
struct SweepVariant {
    const char* name;            // "baseline", "avx2"
    bool (*runsHere)() noexcept; // whether this processor has what they are compiled for
    const SweepStages* stages;
};

// Every variant of this build: first the baseline, which runs wherever the
// build itself runs, then each faster one.
std::span<const SweepVariant> sweepVariants() noexcept;

// The variant of that name, or null where this build has none.
const SweepVariant* sweepVariant(std::string_view name) noexcept;

// The last of sweepVariants that runs on this processor, the one
// RingMesh::sweep uses: looked up at the first call and kept, since the
// processor does not change under a running program.
const SweepVariant& chosenSweepVariant() noexcept;
