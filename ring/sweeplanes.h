#pragma once

// The lanes the fast sweep (ringmesh.cpp, its only user) works in, and how
// values get into them and out of them again. Lane i of every operand is one
// point or one edge; an operation on lanes is the same operation on each
// lane's float, rounded the same, so nothing here changes a bit of the
// result. What moves between lanes is here; what computes stays with the
// sweep.
//
// Names: types end in their lane count (Lanes4, PointLanes8); a helper says
// what it does to the lanes: setLane, lowHalf and highHalf, transpose4x4,
// squareRoots, storeInterleaved, storeVertices. Where a helper has SSE code,
// the plain C++ beside it gives the same lanes on other processors.

#include "ringvertex.h"

#include <cstddef>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Inlined even into the AVX2 copies of the sweep's stages, where the compiler
// would otherwise call them for want of a matching target, passing every
// vector through memory.
#define SWEEP_LANES_INLINE inline __attribute__((always_inline))

namespace sweeplanes
{

// Four floats: one SSE register, and one quarter of a stored vertex.
using Lanes4 = float __attribute__((vector_size(16)));
// Eight floats, what the sweep works at a time: a processor with AVX2 holds
// them in one register, the baseline in two.
using Lanes8 = float __attribute__((vector_size(32)));

template <class L> constexpr std::size_t laneCount = sizeof(L) / sizeof(float);

// Points (or directions) a coordinate to a vector. Aligned to a whole register
// even where the compiler would align a wide vector to less, since the AVX2
// code loads them as aligned.
template <class L> struct alignas(sizeof(L)) PointLanes {
    L x, y, z;
};
using PointLanes4 = PointLanes<Lanes4>;
using PointLanes8 = PointLanes<Lanes8>;

// Lane i of the three coordinates from p.
template <class L>
SWEEP_LANES_INLINE void setLane(PointLanes<L>& lanes, std::size_t i, const Point3& p) noexcept
{
    lanes.x[i] = p.x;
    lanes.y[i] = p.y;
    lanes.z[i] = p.z;
}

SWEEP_LANES_INLINE Lanes4 lowHalf(Lanes8 v) noexcept
{
    return __builtin_shufflevector(v, v, 0, 1, 2, 3);
}

SWEEP_LANES_INLINE Lanes4 highHalf(Lanes8 v) noexcept
{
    return __builtin_shufflevector(v, v, 4, 5, 6, 7);
}

SWEEP_LANES_INLINE PointLanes4 lowHalf(const PointLanes8& p) noexcept
{
    return {lowHalf(p.x), lowHalf(p.y), lowHalf(p.z)};
}

SWEEP_LANES_INLINE PointLanes4 highHalf(const PointLanes8& p) noexcept
{
    return {highHalf(p.x), highHalf(p.y), highHalf(p.z)};
}

// Rows become columns: afterwards lane i of a, b, c, d holds what lanes 0, 1,
// 2, 3 of the i-th argument held.
SWEEP_LANES_INLINE void transpose4x4(Lanes4& a, Lanes4& b, Lanes4& c, Lanes4& d) noexcept
{
#if defined(__SSE2__)
    _MM_TRANSPOSE4_PS(a, b, c, d);
#else
    const Lanes4 r0 = a, r1 = b, r2 = c, r3 = d;
    a = Lanes4{r0[0], r1[0], r2[0], r3[0]};
    b = Lanes4{r0[1], r1[1], r2[1], r3[1]};
    c = Lanes4{r0[2], r1[2], r2[2], r3[2]};
    d = Lanes4{r0[3], r1[3], r2[3], r3[3]};
#endif
}

// Lane by lane, so that the compiler gives one vector square root for the
// target (math errno is off for the sweep, which never reads errno).
SWEEP_LANES_INLINE Lanes8 squareRoots(Lanes8 v) noexcept
{
    Lanes8 root;
    for (std::size_t i = 0; i < laneCount<Lanes8>; ++i)
        root[i] = __builtin_sqrtf(v[i]);
    return root;
}

// Sixteen floats: lane i of first, then lane i of second, for each of the
// eight lanes.
SWEEP_LANES_INLINE void storeInterleaved(float* out, Lanes8 first, Lanes8 second) noexcept
{
    const Lanes8 low = __builtin_shufflevector(first, second, 0, 8, 1, 9, 4, 12, 5, 13);
    const Lanes8 high = __builtin_shufflevector(first, second, 2, 10, 3, 11, 6, 14, 7, 15);
    const Lanes8 head = __builtin_shufflevector(low, high, 0, 1, 2, 3, 8, 9, 10, 11);
    const Lanes8 tail = __builtin_shufflevector(low, high, 4, 5, 6, 7, 12, 13, 14, 15);
    std::memcpy(out, &head, sizeof head);
    std::memcpy(out + laneCount<Lanes8>, &tail, sizeof tail);
}

static_assert(sizeof(RingVertex) == 9 * sizeof(float) && offsetof(RingVertex, normal) == 12 &&
                  offsetof(RingVertex, texCoord) == 24,
              "a vertex is nine packed floats: position, normal, texture coordinate");

// Vertex i of out from lane i of each coordinate, for the first count lanes,
// written as two runs of four floats. Texture r keeps the zero the vertex was
// made with.
SWEEP_LANES_INLINE void storeVertices(RingVertex* out, std::size_t count,
                                      const PointLanes4& position, const PointLanes4& normal,
                                      float s, Lanes4 t) noexcept
{
    Lanes4 head[laneCount<Lanes4>] = {position.x, position.y, position.z, normal.x};
    Lanes4 tail[laneCount<Lanes4>] = {normal.y, normal.z, Lanes4{s, s, s, s}, t};
    transpose4x4(head[0], head[1], head[2], head[3]);
    transpose4x4(tail[0], tail[1], tail[2], tail[3]);
    for (std::size_t i = 0; i < count; ++i) {
        auto* bytes = reinterpret_cast<unsigned char*>(out + i);
        std::memcpy(bytes, &head[i], sizeof(Lanes4));
        std::memcpy(bytes + sizeof(Lanes4), &tail[i], sizeof(Lanes4));
    }
}

} // namespace sweeplanes
