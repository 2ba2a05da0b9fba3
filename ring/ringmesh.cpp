// RingMesh::sweep gives what sweepPlainly (ringsweep_plain.cpp) gives, bit
// for bit, eight profile points or eight edges at a time: read that one
// first. Each lane is rounded exactly as the same operation on one float, and
// every sum is taken in the order Point3 and Matrix4x4 take it. The lanes and
// how they are loaded and stored are in sweeplanes.h.
//
// The stages, in order, and what each keeps for the next:
//
//   Once per sweep, from the profile (n points):
//   1. profileLanes: the points' positions, normals and texture t, eight to
//      a ProfileGroup.
//   2. faceEdges: the edges whose ends differ (a collapsed edge makes no
//      faces), as indices of their two points.
//   3. profileEdgeEnds: those edges' end points, eight edges to a group.
//   4. firstBandCorners: the corners of the faces between sections 0 and 1,
//      as pointers into the vertex array, whose capacity is taken whole first
//      so that it never moves. Band j's corners are these, j * n on.
//
//   Then for each cross-section j, from 0 to steps:
//   5. crossSectionTransform: its matrix.
//   6. placeCrossSection: its n vertices, written once into the vertex array
//      and not read again.
//   7. placeEdgeEnds: the edge ends through its matrix, the face corners'
//      positions as lanes, kept for the next section as well.
//   8. From section 1 on, computeBandNormals: the band's face normals from
//      this section's edge ends and the last one's; appendBand: the band's
//      faces, the corners of stage 4 shifted and those normals, written once
//      into the face array.
//
// What the cache holds: at 99 sides everything stages 1 to 4, 7 and 8 read
// again for every section (the profile lanes, 5.6 KB; three sets of edge
// ends, the profile's and the last two sections', 7.5 KB; the first band's
// corners, 4.8 KB; the band normals, 2.5 KB) is about 20 KB, which stays in
// a core's first-level cache for the whole sweep. The vertices and faces,
// 550 KB, are only written, a section and a band at a time.

#include "ringmesh.h"

#include "matrix4x4.h"
#include "ringprofile.h"
#include "sweeplanes.h"
#include "sweepvariants.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>

RingFace::RingFace(const RingVertex& c0, const RingVertex& c1, const RingVertex& c2) noexcept
    : corner{&c0, &c1, &c2}
{
    normal = cross(c1.position - c0.position, c2.position - c0.position);
    normal.normalize();
}

namespace
{

using namespace sweeplanes;

// The sweep's arithmetic on lanes, each as the type it stands for sums it.

template <class L>
SWEEP_LANES_INLINE PointLanes<L> operator-(const PointLanes<L>& a, const PointLanes<L>& b) noexcept
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

// (x, y, z, 1) through m, as Matrix4x4::transformPoint sums it.
template <class L>
SWEEP_LANES_INLINE PointLanes<L> pointsThrough(const Matrix4x4& m, const PointLanes<L>& p) noexcept
{
    return {m.at(0, 0) * p.x + m.at(0, 1) * p.y + m.at(0, 2) * p.z + m.at(0, 3),
            m.at(1, 0) * p.x + m.at(1, 1) * p.y + m.at(1, 2) * p.z + m.at(1, 3),
            m.at(2, 0) * p.x + m.at(2, 1) * p.y + m.at(2, 2) * p.z + m.at(2, 3)};
}

// (x, y, z, 0) through m, as Matrix4x4::transform sums it.
template <class L>
SWEEP_LANES_INLINE PointLanes<L> directionsThrough(const Matrix4x4& m,
                                                   const PointLanes<L>& d) noexcept
{
    return {m.at(0, 0) * d.x + m.at(0, 1) * d.y + m.at(0, 2) * d.z + m.at(0, 3) * 0.0f,
            m.at(1, 0) * d.x + m.at(1, 1) * d.y + m.at(1, 2) * d.z + m.at(1, 3) * 0.0f,
            m.at(2, 0) * d.x + m.at(2, 1) * d.y + m.at(2, 2) * d.z + m.at(2, 3) * 0.0f};
}

// What RingFace's constructor stores as the normal: the cross product of the
// edges from corner 0, divided by its length unless that is 0.
SWEEP_LANES_INLINE PointLanes8 planeNormals(const PointLanes8& c0, const PointLanes8& c1,
                                            const PointLanes8& c2) noexcept
{
    const PointLanes8 a = c1 - c0;
    const PointLanes8 b = c2 - c0;
    const PointLanes8 n{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    const Lanes8 length = squareRoots(n.x * n.x + n.y * n.y + n.z * n.z);
    const auto positive = length > 0.0f;
    return {positive ? n.x / length : n.x, positive ? n.y / length : n.y,
            positive ? n.z / length : n.z};
}

constexpr std::size_t groupWidth = laneCount<Lanes8>; // points or edges worked at a time
constexpr std::size_t storeWidth = laneCount<Lanes4>; // vertices stored at a time

std::size_t wholeGroups(std::size_t count) noexcept
{
    return (count + groupWidth - 1) / groupWidth;
}

float edgeLength(const std::vector<RingVertex>& points, std::size_t k) noexcept
{
    const std::size_t next = k + 1 == points.size() ? 0 : k + 1;
    return (points[k].position - points[next].position).length();
}

// Stage 1. What every cross-section takes from the profile, eight points to
// an element; the lanes after the last point repeat it.
struct alignas(sizeof(Lanes8)) ProfileGroup {
    PointLanes8 position;
    PointLanes8 normal;
    Lanes8 t; // texture coordinate round the cross-section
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

    ProfileLanes lanes(wholeGroups(n));
    float along = 0.0f;
    for (std::size_t k = 0; k < lanes.size() * groupWidth; ++k) {
        const RingVertex& p = points[std::min(k, n - 1)];
        ProfileGroup& group = lanes[k / groupWidth];
        const std::size_t i = k % groupWidth;
        setLane(group.position, i, p.position);
        setLane(group.normal, i, p.normal);
        group.t[i] = inversePerimeter * along;
        if (k < n)
            along += lengths[k];
    }
    return lanes;
}

// Stage 2. The edges whose two end points differ, by the indices of their
// start and end points, padded to whole groups by repeating the last edge.
// An edge that has collapsed to a point makes no faces in any band.
struct FaceEdges {
    std::vector<std::uint32_t> from, to;
    std::size_t count = 0;
};

FaceEdges faceEdges(const std::vector<RingVertex>& points)
{
    const std::size_t n = points.size();
    FaceEdges edges;
    edges.from.reserve(n + groupWidth);
    edges.to.reserve(n + groupWidth);
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t next = k + 1 == n ? 0 : k + 1;
        if (!(points[k].position == points[next].position)) {
            edges.from.push_back(static_cast<std::uint32_t>(k));
            edges.to.push_back(static_cast<std::uint32_t>(next));
        }
    }
    edges.count = edges.from.size();
    if (edges.count > 0) {
        const std::size_t padded = wholeGroups(edges.count) * groupWidth;
        edges.from.resize(padded, edges.from.back());
        edges.to.resize(padded, edges.to.back());
    }
    return edges;
}

// Stage 3. The profile's edge end points in edge order, eight edges to an
// element: through a cross-section's matrix they give the face corners'
// positions as lanes, without gathering them from the vertices.
struct EdgeEnds {
    std::vector<PointLanes8> from, to;
};

EdgeEnds profileEdgeEnds(const std::vector<RingVertex>& points, const FaceEdges& edges)
{
    const std::size_t groups = edges.from.size() / groupWidth;
    EdgeEnds ends{std::vector<PointLanes8>(groups), std::vector<PointLanes8>(groups)};
    for (std::size_t e = 0; e < groups * groupWidth; ++e) {
        setLane(ends.from[e / groupWidth], e % groupWidth, points[edges.from[e]].position);
        setLane(ends.to[e / groupWidth], e % groupWidth, points[edges.to[e]].position);
    }
    return ends;
}

// Stage 4. The corners of one face of the first band. Band j's faces are the
// same faces j cross-sections on: worked out once per sweep, a corner of a
// later band is one addition.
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

// Stage 5. Where a cross-section goes: the profile turned by its share of
// the twist about z, moved out along x, and turned round the ring about y.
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

// Stages 6 to 8 run once for every cross-section, and each variant of the
// sweep (sweepvariants.h) has them compiled for its processor: they are
// inlined whole into that variant's functions, at the end of this file.

// Stage 6. One cross-section's vertices: the profile through m, at s along
// the ring. m is a copy, so that the compiler knows the vertex stores leave
// it alone.
SWEEP_LANES_INLINE void placeCrossSection(RingVertex* section, std::size_t n,
                                          const ProfileLanes& lanes, const Matrix4x4 m,
                                          float s) noexcept
{
    const ProfileGroup* group = lanes.data();
    const std::size_t groups = lanes.size();
    for (std::size_t g = 0; g < groups; ++g) {
        const std::size_t first = g * groupWidth;
        const PointLanes8 position = pointsThrough(m, group[g].position);
        const PointLanes8 normal = directionsThrough(m, group[g].normal);
        const Lanes8 t = group[g].t;
        const Lanes4 lowT = lowHalf(t);
        const Lanes4 highT = highHalf(t);
        RingVertex* out = section + first;
        const std::size_t count = std::min(groupWidth, n - first);
        // With the count known, a whole group's stores need no test per vertex.
        if (count == groupWidth) {
            storeVertices(out, storeWidth, lowHalf(position), lowHalf(normal), s, lowT);
            storeVertices(out + storeWidth, storeWidth, highHalf(position), highHalf(normal), s,
                          highT);
            continue;
        }
        storeVertices(out, std::min(storeWidth, count), lowHalf(position), lowHalf(normal), s,
                      lowT);
        if (count > storeWidth)
            storeVertices(out + storeWidth, count - storeWidth, highHalf(position),
                          highHalf(normal), s, highT);
    }
}

// Stage 7. The edge ends of one cross-section: profile through m.
SWEEP_LANES_INLINE void placeEdgeEnds(EdgeEnds& placed, const EdgeEnds& profile,
                                      const Matrix4x4& m) noexcept
{
    for (std::size_t g = 0; g < profile.from.size(); ++g) {
        placed.from[g] = pointsThrough(m, profile.from[g]);
        placed.to[g] = pointsThrough(m, profile.to[g]);
    }
}

// Stage 8. One band's face normals, a coordinate to an array, in face order:
// those of edge e at 2e and 2e + 1. Sized for whole groups of edges. Kept
// apart, the coordinates are written without shuffling them into points.
struct BandNormals {
    std::vector<float> x, y, z;

    explicit BandNormals(std::size_t count) : x(count), y(count), z(count) {}
};

SWEEP_LANES_INLINE void computeBandNormals(BandNormals& normals, const EdgeEnds& here,
                                           const EdgeEnds& ahead) noexcept
{
    for (std::size_t g = 0; g < here.from.size(); ++g) {
        const PointLanes8 first = planeNormals(here.from[g], here.to[g], ahead.to[g]);
        const PointLanes8 second = planeNormals(here.from[g], ahead.to[g], ahead.from[g]);
        const std::size_t f = 2 * g * groupWidth;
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

} // namespace

// A variant's stages 6 to 8, called through these once per cross-section:
// next to the section's work the indirect calls cost nothing.
struct SweepStages {
    void (*placeCrossSection)(RingVertex* section, std::size_t n, const ProfileLanes& lanes,
                              Matrix4x4 m, float s) noexcept;
    void (*placeEdgeEnds)(EdgeEnds& placed, const EdgeEnds& profile, const Matrix4x4& m) noexcept;
    void (*computeBandNormals)(BandNormals& normals, const EdgeEnds& here,
                               const EdgeEnds& ahead) noexcept;
};

namespace
{

// Each variant's stage functions are one template called with the stage: the
// stage's body is inlined into it and compiled for that variant's processor,
// so one source gives the code of all.

// For the processor the build targets, and so for any it runs on.
template <auto stage, class... Arguments> void baselineStage(Arguments... arguments) noexcept
{
    stage(arguments...);
}

constexpr SweepStages baselineStages{baselineStage<placeCrossSection>,
                                     baselineStage<placeEdgeEnds>,
                                     baselineStage<computeBandNormals>};

bool runsEverywhere() noexcept
{
    return true;
}

#if defined(__x86_64__) || defined(__i386__)
// Eight lanes to a register where the baseline takes two.
template <auto stage, class... Arguments>
__attribute__((target("avx2"))) void avx2Stage(Arguments... arguments) noexcept
{
    stage(arguments...);
}

constexpr SweepStages avx2Stages{avx2Stage<placeCrossSection>, avx2Stage<placeEdgeEnds>,
                                 avx2Stage<computeBandNormals>};

// The runtime's check includes the operating system's saving of the wide
// registers on a task switch, without which AVX2 code would fault.
bool processorHasAvx2() noexcept
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
}
#endif

constexpr SweepVariant variants[] = {
    {"baseline", runsEverywhere, &baselineStages},
#if defined(__x86_64__) || defined(__i386__)
    {"avx2", processorHasAvx2, &avx2Stages},
#endif
};

const SweepVariant& fastestRunningHere() noexcept
{
    for (auto v = std::rbegin(variants); v != std::rend(variants); ++v)
        if (v->runsHere())
            return *v;
    return variants[0];
}

} // namespace

std::span<const SweepVariant> sweepVariants() noexcept
{
    return variants;
}

const SweepVariant* sweepVariant(std::string_view name) noexcept
{
    for (const SweepVariant& v : variants)
        if (name == v.name)
            return &v;
    return nullptr;
}

const SweepVariant& chosenSweepVariant() noexcept
{
    static const SweepVariant& chosen = fastestRunningHere();
    return chosen;
}

void RingMesh::sweep(const RingProfile& profile, int steps, float sweepRadius, float twistDegrees)
{
    sweep(chosenSweepVariant(), profile, steps, sweepRadius, twistDegrees);
}

void RingMesh::sweep(const SweepVariant& variant, const RingProfile& profile, int steps,
                     float sweepRadius, float twistDegrees)
{
    const SweepStages& stages = *variant.stages;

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

    // Stages 1 to 4, once.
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

    // Stages 5 to 8, for each cross-section.
    for (std::size_t j = 0; j < sections; ++j) {
        const float sectionIndex = static_cast<float>(j);
        const Matrix4x4 m =
            crossSectionTransform(sectionIndex * ringStep, sweepRadius, sectionIndex * twistStep);
        const float s = static_cast<float>(static_cast<double>(j) * stepFraction);
        vertexArray.resize(vertexArray.size() + n);
        RingVertex* section = vertexArray.data() + j * n;
        stages.placeCrossSection(section, n, lanes, m, s);
        stages.placeEdgeEnds(aheadEnds, profileEnds, m);
        if (j > 0) {
            stages.computeBandNormals(bandNormals, behindEnds, aheadEnds);
            const auto shift = static_cast<std::ptrdiff_t>((j - 1) * n);
            const BandSource band{shift, corners.data(), bandNormals.x.data(), bandNormals.y.data(),
                                  bandNormals.z.data()};
            appendBand(faceArray, band, corners.size());
        }
        std::swap(behindEnds, aheadEnds);
    }
}
