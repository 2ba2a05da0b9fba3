#include "ringmesh.h"

#include "matrix4x4.h"
#include "ringprofile.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

RingFace::RingFace(const RingVertex& c0, const RingVertex& c1, const RingVertex& c2) noexcept
    : corner{&c0, &c1, &c2}
{
    normal = cross(c1.position - c0.position, c2.position - c0.position);
    normal.normalize();
}

// The sweep works on eight profile points, or eight edges, at a time. Each
// lane is rounded exactly as the same operation on one float, and every sum is
// taken in the order Point3 and Matrix4x4 take it, so the mesh is bit for bit
// the one those types give one vertex at a time.
namespace
{

// The lane helpers are inlined even into the AVX2 copies of the per-section
// work, where the compiler would otherwise call them for want of a matching
// target, passing every vector through memory.
#define LANE_HELPER inline __attribute__((always_inline))

using Lanes = float __attribute__((vector_size(16)));
constexpr std::size_t laneCount = 4;

// Rows become columns: afterwards lane i of a, b, c, d holds what lanes 0, 1,
// 2, 3 of the i-th argument held.
LANE_HELPER void transpose(Lanes& a, Lanes& b, Lanes& c, Lanes& d) noexcept
{
#if defined(__SSE2__)
    _MM_TRANSPOSE4_PS(a, b, c, d);
#else
    const Lanes r0 = a, r1 = b, r2 = c, r3 = d;
    a = Lanes{r0[0], r1[0], r2[0], r3[0]};
    b = Lanes{r0[1], r1[1], r2[1], r3[1]};
    c = Lanes{r0[2], r1[2], r2[2], r3[2]};
    d = Lanes{r0[3], r1[3], r2[3], r3[3]};
#endif
}

// Eight lanes for the per-section work: a processor with AVX2 works them in
// one register, the baseline in two.
using WideLanes = float __attribute__((vector_size(32)));
constexpr std::size_t wideLaneCount = 8;

// Lane by lane, so that the compiler gives one vector square root for the
// target (math errno is off for this file, which never reads errno).
LANE_HELPER WideLanes squareRoot(WideLanes v) noexcept
{
    WideLanes root;
    for (std::size_t i = 0; i < wideLaneCount; ++i)
        root[i] = __builtin_sqrtf(v[i]);
    return root;
}

// Aligned to a whole register even where the compiler would align a wide
// vector to less, since the AVX2 code loads them as aligned.
template <class L> struct alignas(sizeof(L)) PointLanes {
    L x, y, z;
};
using LanePoints = PointLanes<Lanes>;
using WideLanePoints = PointLanes<WideLanes>;

template <class L>
LANE_HELPER PointLanes<L> operator-(const PointLanes<L>& a, const PointLanes<L>& b) noexcept
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

LANE_HELPER LanePoints lowHalf(const WideLanePoints& p) noexcept
{
    return {__builtin_shufflevector(p.x, p.x, 0, 1, 2, 3),
            __builtin_shufflevector(p.y, p.y, 0, 1, 2, 3),
            __builtin_shufflevector(p.z, p.z, 0, 1, 2, 3)};
}

LANE_HELPER LanePoints highHalf(const WideLanePoints& p) noexcept
{
    return {__builtin_shufflevector(p.x, p.x, 4, 5, 6, 7),
            __builtin_shufflevector(p.y, p.y, 4, 5, 6, 7),
            __builtin_shufflevector(p.z, p.z, 4, 5, 6, 7)};
}

// (x, y, z, 1) through m, as Matrix4x4::transformPoint sums it.
template <class L>
LANE_HELPER PointLanes<L> pointsThrough(const Matrix4x4& m, const PointLanes<L>& p) noexcept
{
    return {m.at(0, 0) * p.x + m.at(0, 1) * p.y + m.at(0, 2) * p.z + m.at(0, 3),
            m.at(1, 0) * p.x + m.at(1, 1) * p.y + m.at(1, 2) * p.z + m.at(1, 3),
            m.at(2, 0) * p.x + m.at(2, 1) * p.y + m.at(2, 2) * p.z + m.at(2, 3)};
}

// (x, y, z, 0) through m, as Matrix4x4::transform sums it.
template <class L>
LANE_HELPER PointLanes<L> directionsThrough(const Matrix4x4& m, const PointLanes<L>& d) noexcept
{
    return {m.at(0, 0) * d.x + m.at(0, 1) * d.y + m.at(0, 2) * d.z + m.at(0, 3) * 0.0f,
            m.at(1, 0) * d.x + m.at(1, 1) * d.y + m.at(1, 2) * d.z + m.at(1, 3) * 0.0f,
            m.at(2, 0) * d.x + m.at(2, 1) * d.y + m.at(2, 2) * d.z + m.at(2, 3) * 0.0f};
}

// What RingFace's constructor stores as the normal: the cross product of the
// edges from corner 0, divided by its length unless that is 0.
template <class L>
LANE_HELPER PointLanes<L> planeNormals(const PointLanes<L>& c0, const PointLanes<L>& c1,
                                       const PointLanes<L>& c2) noexcept
{
    const PointLanes<L> a = c1 - c0;
    const PointLanes<L> b = c2 - c0;
    const PointLanes<L> n{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    const L length = squareRoot(n.x * n.x + n.y * n.y + n.z * n.z);
    const auto positive = length > 0.0f;
    return {positive ? n.x / length : n.x, positive ? n.y / length : n.y,
            positive ? n.z / length : n.z};
}

float edgeLength(const std::vector<RingVertex>& points, std::size_t k) noexcept
{
    const std::size_t next = k + 1 == points.size() ? 0 : k + 1;
    return (points[k].position - points[next].position).length();
}

// Versions for AVX2 and for the baseline, chosen at run time so that the same
// build runs on processors without AVX2. SARVELL_RING_BASELINE_ONLY leaves
// only the baseline one, for a test to hold it to the same bits.
#if defined(SARVELL_RING_BASELINE_ONLY)
#define CHOSEN_AT_RUN_TIME
#else
#define CHOSEN_AT_RUN_TIME __attribute__((target_clones("avx2", "default")))
#endif

// What every cross-section takes from the profile, eight points to an
// element; the lanes after the last point repeat it.
struct alignas(sizeof(WideLanes)) ProfileGroup {
    WideLanePoints position;
    WideLanePoints normal;
    WideLanes t; // texture coordinate round the cross-section
};
using ProfileLanes = std::vector<ProfileGroup>;

ProfileLanes profileLanes(const std::vector<RingVertex>& points)
{
    const std::size_t n = points.size();
    std::vector<float> lengths(n);
    float perimeter = 0.0f;
    for (std::size_t k = 0; k < n; ++k) {
        lengths[k] = edgeLength(points, k);
        perimeter += lengths[k];
    }
    const float inversePerimeter = 1.0f / perimeter;

    const std::size_t groups = (n + wideLaneCount - 1) / wideLaneCount;
    ProfileLanes lanes(groups);
    float along = 0.0f;
    for (std::size_t k = 0; k < groups * wideLaneCount; ++k) {
        const RingVertex& p = points[std::min(k, n - 1)];
        const std::size_t g = k / wideLaneCount;
        const std::size_t i = k % wideLaneCount;
        lanes[g].position.x[i] = p.position.x;
        lanes[g].position.y[i] = p.position.y;
        lanes[g].position.z[i] = p.position.z;
        lanes[g].normal.x[i] = p.normal.x;
        lanes[g].normal.y[i] = p.normal.y;
        lanes[g].normal.z[i] = p.normal.z;
        lanes[g].t[i] = inversePerimeter * along;
        if (k < n)
            along += lengths[k];
    }
    return lanes;
}

static_assert(sizeof(RingVertex) == 9 * sizeof(float) && offsetof(RingVertex, normal) == 12 &&
                  offsetof(RingVertex, texCoord) == 24,
              "a vertex is nine packed floats: position, normal, texture coordinate");

// Vertex i of out from lane i of each coordinate, for the first count lanes,
// written as two runs of four floats. Texture r keeps the zero the vertex was
// made with.
LANE_HELPER void storeVertices(RingVertex* out, std::size_t count, const LanePoints& position,
                               const LanePoints& normal, float s, Lanes t) noexcept
{
    Lanes head[laneCount] = {position.x, position.y, position.z, normal.x};
    Lanes tail[laneCount] = {normal.y, normal.z, Lanes{s, s, s, s}, t};
    transpose(head[0], head[1], head[2], head[3]);
    transpose(tail[0], tail[1], tail[2], tail[3]);
    for (std::size_t i = 0; i < count; ++i) {
        auto* bytes = reinterpret_cast<unsigned char*>(out + i);
        std::memcpy(bytes, &head[i], sizeof(Lanes));
        std::memcpy(bytes + sizeof(Lanes), &tail[i], sizeof(Lanes));
    }
}

// One cross-section's vertices: the profile through m, at s along the ring.
// m is a copy, so that the compiler knows the vertex stores leave it alone.
CHOSEN_AT_RUN_TIME void placeCrossSection(RingVertex* section, std::size_t n,
                                          const ProfileLanes& lanes, const Matrix4x4 m,
                                          float s) noexcept
{
    const ProfileGroup* group = lanes.data();
    const std::size_t groups = lanes.size();
    for (std::size_t g = 0; g < groups; ++g) {
        const std::size_t first = g * wideLaneCount;
        const WideLanePoints position = pointsThrough(m, group[g].position);
        const WideLanePoints normal = directionsThrough(m, group[g].normal);
        const WideLanes t = group[g].t;
        const Lanes lowT = __builtin_shufflevector(t, t, 0, 1, 2, 3);
        const Lanes highT = __builtin_shufflevector(t, t, 4, 5, 6, 7);
        RingVertex* out = section + first;
        const std::size_t count = std::min(wideLaneCount, n - first);
        // With the count known, a whole group's stores need no test per vertex.
        if (count == wideLaneCount) {
            storeVertices(out, laneCount, lowHalf(position), lowHalf(normal), s, lowT);
            storeVertices(out + laneCount, laneCount, highHalf(position), highHalf(normal), s,
                          highT);
            continue;
        }
        storeVertices(out, std::min(laneCount, count), lowHalf(position), lowHalf(normal), s, lowT);
        if (count > laneCount)
            storeVertices(out + laneCount, count - laneCount, highHalf(position), highHalf(normal),
                          s, highT);
    }
}

// The edges whose two end points differ, by the indices of their start and
// end points, padded to whole wide lanes by repeating the last edge. An edge that
// has collapsed to a point makes no faces in any band.
struct FaceEdges {
    std::vector<std::uint32_t> from, to;
    std::size_t count = 0;
};

FaceEdges faceEdges(const std::vector<RingVertex>& points)
{
    const std::size_t n = points.size();
    FaceEdges edges;
    edges.from.reserve(n + wideLaneCount);
    edges.to.reserve(n + wideLaneCount);
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t next = k + 1 == n ? 0 : k + 1;
        if (!(points[k].position == points[next].position)) {
            edges.from.push_back(static_cast<std::uint32_t>(k));
            edges.to.push_back(static_cast<std::uint32_t>(next));
        }
    }
    edges.count = edges.from.size();
    if (edges.count > 0) {
        const std::size_t padded =
            (edges.count + wideLaneCount - 1) / wideLaneCount * wideLaneCount;
        edges.from.resize(padded, edges.from.back());
        edges.to.resize(padded, edges.to.back());
    }
    return edges;
}

// The corners of one face of the first band. Band j's faces are the same
// faces j cross-sections on: worked out once per sweep, a corner of a later
// band is one addition.
struct FaceCorners {
    const RingVertex* corner[3];
};

// The first face of an edge runs start, end, end ahead; the second start,
// end ahead, start ahead. first is where the first cross-section goes, n
// vertices before the next one.
std::vector<FaceCorners> firstBandCorners(const FaceEdges& edges, const RingVertex* first,
                                          std::size_t n)
{
    std::vector<FaceCorners> corners;
    corners.reserve(2 * edges.count);
    const RingVertex* ahead = first + n;
    for (std::size_t e = 0; e < edges.count; ++e) {
        const std::uint32_t from = edges.from[e];
        const std::uint32_t to = edges.to[e];
        corners.push_back({{first + from, first + to, ahead + to}});
        corners.push_back({{first + from, ahead + to, ahead + from}});
    }
    return corners;
}

// Sixteen floats: lane i of first, then lane i of second, for each of the
// eight lanes.
LANE_HELPER void storeInterleaved(float* out, WideLanes first, WideLanes second) noexcept
{
    const WideLanes low = __builtin_shufflevector(first, second, 0, 8, 1, 9, 4, 12, 5, 13);
    const WideLanes high = __builtin_shufflevector(first, second, 2, 10, 3, 11, 6, 14, 7, 15);
    const WideLanes head = __builtin_shufflevector(low, high, 0, 1, 2, 3, 8, 9, 10, 11);
    const WideLanes tail = __builtin_shufflevector(low, high, 4, 5, 6, 7, 12, 13, 14, 15);
    std::memcpy(out, &head, sizeof head);
    std::memcpy(out + wideLaneCount, &tail, sizeof tail);
}

// The profile's edge end points in edge order, eight edges to an element:
// through a cross-section's matrix they give the face corners' positions as
// lanes, without gathering them from the vertices.
struct EdgeEnds {
    std::vector<WideLanePoints> from, to;
};

EdgeEnds profileEdgeEnds(const std::vector<RingVertex>& points, const FaceEdges& edges)
{
    const std::size_t groups = edges.from.size() / wideLaneCount;
    EdgeEnds ends{std::vector<WideLanePoints>(groups), std::vector<WideLanePoints>(groups)};
    for (std::size_t e = 0; e < groups * wideLaneCount; ++e) {
        const Point3& from = points[edges.from[e]].position;
        const Point3& to = points[edges.to[e]].position;
        WideLanePoints& f = ends.from[e / wideLaneCount];
        WideLanePoints& t = ends.to[e / wideLaneCount];
        const std::size_t i = e % wideLaneCount;
        f.x[i] = from.x;
        f.y[i] = from.y;
        f.z[i] = from.z;
        t.x[i] = to.x;
        t.y[i] = to.y;
        t.z[i] = to.z;
    }
    return ends;
}

// The edge ends of one cross-section: profile through m.
CHOSEN_AT_RUN_TIME void placeEdgeEnds(EdgeEnds& placed, const EdgeEnds& profile,
                                      const Matrix4x4& m) noexcept
{
    for (std::size_t g = 0; g < profile.from.size(); ++g) {
        placed.from[g] = pointsThrough(m, profile.from[g]);
        placed.to[g] = pointsThrough(m, profile.to[g]);
    }
}

// One band's face normals, a coordinate to an array, in face order: those of
// edge e at 2e and 2e + 1. Sized for whole wide lanes of edges. Kept apart,
// the coordinates are written without shuffling them into points.
struct BandNormals {
    std::vector<float> x, y, z;

    explicit BandNormals(std::size_t count) : x(count), y(count), z(count) {}
};

CHOSEN_AT_RUN_TIME void computeBandNormals(BandNormals& normals, const EdgeEnds& here,
                                           const EdgeEnds& ahead) noexcept
{
    for (std::size_t g = 0; g < here.from.size(); ++g) {
        const WideLanePoints first = planeNormals(here.from[g], here.to[g], ahead.to[g]);
        const WideLanePoints second = planeNormals(here.from[g], ahead.to[g], ahead.from[g]);
        const std::size_t f = 2 * g * wideLaneCount;
        storeInterleaved(&normals.x[f], first.x, second.x);
        storeInterleaved(&normals.y[f], first.y, second.y);
        storeInterleaved(&normals.z[f], first.z, second.z);
    }
}

// Where one band's faces come from, in plain pointers held by value: behind
// a reference the compiler would read them again after every corner pointer
// stored into a face, as that store might have changed them.
struct BandSource {
    std::ptrdiff_t shift; // vertices from the first band's corners to this band's
    const FaceCorners* corners;
    const float* x; // the normals' coordinates, as in BandNormals
    const float* y;
    const float* z;

    RingFace face(std::size_t number) const noexcept
    {
        const RingVertex* const* corner = corners[number].corner;
        return {corner[0][shift], corner[1][shift], corner[2][shift],
                Point3{x[number], y[number], z[number]}};
    }
};

// A band's faces as a range that std::vector::insert copies straight into
// place: the array's end then moves once per band instead of once per face.
class BandFaceIterator
{
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = RingFace;
    using difference_type = std::ptrdiff_t;
    using pointer = const RingFace*;
    using reference = RingFace;

    BandFaceIterator(const BandSource& source, std::size_t number) noexcept
        : source(source), number(number)
    {
    }

    RingFace operator*() const noexcept { return source.face(number); }
    BandFaceIterator& operator++() noexcept
    {
        ++number;
        return *this;
    }
    BandFaceIterator operator++(int) noexcept
    {
        BandFaceIterator before = *this;
        ++number;
        return before;
    }
    friend bool operator==(const BandFaceIterator& a, const BandFaceIterator& b) noexcept
    {
        return a.number == b.number;
    }

private:
    BandSource source;
    std::size_t number;
};

void appendBand(std::vector<RingFace>& faces, const BandSource& band, std::size_t faceCount)
{
    faces.insert(faces.end(), BandFaceIterator(band, 0), BandFaceIterator(band, faceCount));
}

Matrix4x4 crossSectionTransform(float ringDegrees, float sweepRadius, float twistDegrees) noexcept
{
    Matrix4x4 aroundRing;
    aroundRing.setRotation(ringDegrees, {0.0f, 1.0f, 0.0f});
    Matrix4x4 outward;
    outward.at(0, 3) = sweepRadius;
    Matrix4x4 twist;
    twist.setRotation(twistDegrees, {0.0f, 0.0f, 1.0f});
    return (aroundRing * outward) * twist;
}

} // namespace

void RingMesh::sweep(const RingProfile& profile, int steps, float sweepRadius, float twistDegrees)
{
    // Release the old storage rather than only clearing it.
    std::vector<RingVertex>().swap(vertexArray);
    std::vector<RingFace>().swap(faceArray);

    const std::vector<RingVertex>& points = profile.points;
    const std::size_t n = points.size();
    if (n == 0 || steps < 1)
        return;

    const double stepFraction = 1.0 / steps;
    const float ringStep = static_cast<float>(-360.0 * stepFraction);
    const float twistStep = static_cast<float>(stepFraction * twistDegrees);
    const ProfileLanes lanes = profileLanes(points);
    const FaceEdges edges = faceEdges(points);
    BandNormals bandNormals(2 * edges.from.size());
    const EdgeEnds profileEnds = profileEdgeEnds(points, edges);
    EdgeEnds behindEnds = profileEnds, aheadEnds = profileEnds; // sized as the profile's

    // With the capacity for everything taken first, the vertices never move,
    // so each band's faces can point into them as soon as its two
    // cross-sections are placed.
    const std::size_t sections = static_cast<std::size_t>(steps) + 1;
    vertexArray.reserve(sections * n);
    faceArray.reserve(static_cast<std::size_t>(steps) * n * 2);
    const std::vector<FaceCorners> corners = firstBandCorners(edges, vertexArray.data(), n);
    for (std::size_t j = 0; j < sections; ++j) {
        const float sectionIndex = static_cast<float>(j);
        const Matrix4x4 m =
            crossSectionTransform(sectionIndex * ringStep, sweepRadius, sectionIndex * twistStep);
        const float s = static_cast<float>(static_cast<double>(j) * stepFraction);
        vertexArray.resize(vertexArray.size() + n);
        RingVertex* section = vertexArray.data() + j * n;
        placeCrossSection(section, n, lanes, m, s);
        placeEdgeEnds(aheadEnds, profileEnds, m);
        if (j > 0) {
            computeBandNormals(bandNormals, behindEnds, aheadEnds);
            const auto shift = static_cast<std::ptrdiff_t>((j - 1) * n);
            const BandSource band{shift, corners.data(), bandNormals.x.data(), bandNormals.y.data(),
                                  bandNormals.z.data()};
            appendBand(faceArray, band, corners.size());
        }
        std::swap(behindEnds, aheadEnds);
    }
}
