// The ring rebuild against the memory limit: copying as many bytes as the
// finished mesh holds.
#include "ringbuild.h"
#include "ringmesh.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace
{

// Both benchmarks build with this twist, so for one side number the copy moves as many bytes as
// the rebuilt mesh holds.
constexpr int twist = 99;

// Counts the elements in use, not the capacity the vectors have reserved.
std::size_t meshBytes(const RingMesh& mesh)
{
    return mesh.vertexArray.size() * sizeof(RingVertex) + mesh.faceArray.size() * sizeof(RingFace);
}

void rebuild(benchmark::State& state)
{
    const int sideNum = static_cast<int>(state.range(0));
    // Kept across iterations: from the second one on, buildRing() gets a mesh that is already
    // filled.
    RingMesh mesh;
    for (auto _ : state) {
        buildRing(mesh, sideNum, twist);
        // Without these two calls the compiler could treat the arrays as never read and drop the
        // work.
        benchmark::DoNotOptimize(mesh.faceArray.data());
        benchmark::ClobberMemory();
    }
    state.counters["bytes"] = static_cast<double>(meshBytes(mesh));
    state.counters["faces"] = static_cast<double>(mesh.faceArray.size());
}

void copyMeshBytes(benchmark::State& state)
{
    RingMesh mesh;
    buildRing(mesh, static_cast<int>(state.range(0)), twist);
    const std::size_t bytes = meshBytes(mesh);
    // Both vectors are written as they are built, so their first page faults fall outside the
    // timed loop.
    std::vector<unsigned char> source(bytes, 1);
    std::vector<unsigned char> target(bytes);
    for (auto _ : state) {
        std::memcpy(target.data(), source.data(), bytes);
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}

} // namespace

// Both benchmarks take the same side numbers, so their results can be compared pair by pair.
BENCHMARK(rebuild)->Name("rebuild")->Arg(3)->Arg(24)->Arg(99);
BENCHMARK(copyMeshBytes)->Name("copy")->Arg(3)->Arg(24)->Arg(99);

BENCHMARK_MAIN();
