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

// The sweep works on four profile points, or four edges, at a time. Each lane
// is rounded exactly as the same operation on one float, and every sum is
// taken in the order Point3 and Matrix4x4 take it, so the mesh is bit for bit
// the one those types give one vertex at a time.
namespace
{

using Lanes = float __attribute__((vector_size(16)));
constexpr std::size_t laneCount = 4;

std::size_t wholeLanes(std::size_t count) noexcept
{
    return (count + laneCount - 1) / laneCount;
}

Lanes squareRoot(Lanes v) noexcept
{
#if defined(__SSE2__)
    return _mm_sqrt_ps(v);
#else
    return Lanes{std::sqrt(v[0]), std::sqrt(v[1]), std::sqrt(v[2]), std::sqrt(v[3])};
#endif
}

// Rows become columns: afterwards lane i of a, b, c, d holds what lanes 0, 1,
// 2, 3 of the i-th argument held.
void transpose(Lanes& a, Lanes& b, Lanes& c, Lanes& d) noexcept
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

void storeLanes(float* out, Lanes v) noexcept
{
    std::memcpy(out, &v, sizeof v);
}

struct LanePoints {
    Lanes x, y, z;
};

LanePoints operator-(const LanePoints& a, const LanePoints& b) noexcept
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

// (x, y, z, 1) through m, as Matrix4x4::transformPoint sums it.
LanePoints pointsThrough(const Matrix4x4& m, const LanePoints& p) noexcept
{
    return {m.at(0, 0) * p.x + m.at(0, 1) * p.y + m.at(0, 2) * p.z + m.at(0, 3),
            m.at(1, 0) * p.x + m.at(1, 1) * p.y + m.at(1, 2) * p.z + m.at(1, 3),
            m.at(2, 0) * p.x + m.at(2, 1) * p.y + m.at(2, 2) * p.z + m.at(2, 3)};
}

// (x, y, z, 0) through m, as Matrix4x4::transform sums it.
LanePoints directionsThrough(const Matrix4x4& m, const LanePoints& d) noexcept
{
    return {m.at(0, 0) * d.x + m.at(0, 1) * d.y + m.at(0, 2) * d.z + m.at(0, 3) * 0.0f,
            m.at(1, 0) * d.x + m.at(1, 1) * d.y + m.at(1, 2) * d.z + m.at(1, 3) * 0.0f,
            m.at(2, 0) * d.x + m.at(2, 1) * d.y + m.at(2, 2) * d.z + m.at(2, 3) * 0.0f};
}

// What RingFace's constructor stores as the normal: the cross product of the
// edges from corner 0, divided by its length unless that is 0.
LanePoints planeNormals(const LanePoints& c0, const LanePoints& c1, const LanePoints& c2) noexcept
{
    const LanePoints a = c1 - c0;
    const LanePoints b = c2 - c0;
    const LanePoints n{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    const Lanes length = squareRoot(n.x * n.x + n.y * n.y + n.z * n.z);
    const auto positive = length > 0.0f;
    return {positive ? n.x / length : n.x, positive ? n.y / length : n.y,
            positive ? n.z / length : n.z};
}

float edgeLength(const std::vector<RingVertex>& points, std::size_t k) noexcept
{
    const std::size_t next = k + 1 == points.size() ? 0 : k + 1;
    return (points[k].position - points[next].position).length();
}

// What every cross-section takes from the profile, four points to an element;
// the lanes after the last point repeat it.
struct ProfileLanes {
    std::vector<LanePoints> position;
    std::vector<LanePoints> normal;
    std::vector<Lanes> t; // texture coordinate round the cross-section
};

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

    const std::size_t groups = wholeLanes(n);
    ProfileLanes lanes{std::vector<LanePoints>(groups), std::vector<LanePoints>(groups),
                       std::vector<Lanes>(groups)};
    float along = 0.0f;
    for (std::size_t k = 0; k < groups * laneCount; ++k) {
        const RingVertex& p = points[std::min(k, n - 1)];
        const std::size_t g = k / laneCount;
        const std::size_t i = k % laneCount;
        lanes.position[g].x[i] = p.position.x;
        lanes.position[g].y[i] = p.position.y;
        lanes.position[g].z[i] = p.position.z;
        lanes.normal[g].x[i] = p.normal.x;
        lanes.normal[g].y[i] = p.normal.y;
        lanes.normal[g].z[i] = p.normal.z;
        lanes.t[g][i] = inversePerimeter * along;
        if (k < n)
            along += lengths[k];
    }
    return lanes;
}

static_assert(sizeof(RingVertex) == 9 * sizeof(float) && offsetof(RingVertex, normal) == 12 &&
                  offsetof(RingVertex, texCoord) == 24,
              "a vertex is nine packed floats: position, normal, texture coordinate");

// Vertex i of out from lane i of each coordinate, for the first count lanes.
// Written as two runs of four floats per vertex, then texture r, which is 0.
void storeVertices(RingVertex* out, std::size_t count, const LanePoints& position,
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
        out[i].texCoord.z = 0.0f;
    }
}

// The positions of section[index[0]] to section[index[3]], one coordinate to
// each Lanes.
LanePoints gatherPositions(const RingVertex* section, const std::uint32_t* index) noexcept
{
    Lanes rows[laneCount]; // x, y, z and normal x of one vertex each
    for (std::size_t i = 0; i < laneCount; ++i)
        std::memcpy(&rows[i], &section[index[i]], sizeof(Lanes));
    transpose(rows[0], rows[1], rows[2], rows[3]);
    return {rows[0], rows[1], rows[2]};
}

// The edges whose two end points differ, by the indices of their start and
// end points, padded to whole lanes by repeating the last edge. An edge that
// has collapsed to a point makes no faces in any band.
struct FaceEdges {
    std::vector<std::uint32_t> from, to;
    std::size_t count = 0;
};

FaceEdges faceEdges(const std::vector<RingVertex>& points)
{
    const std::size_t n = points.size();
    FaceEdges edges;
    edges.from.reserve(n + laneCount);
    edges.to.reserve(n + laneCount);
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t next = k + 1 == n ? 0 : k + 1;
        if (!(points[k].position == points[next].position)) {
            edges.from.push_back(static_cast<std::uint32_t>(k));
            edges.to.push_back(static_cast<std::uint32_t>(next));
        }
    }
    edges.count = edges.from.size();
    if (edges.count > 0) {
        edges.from.resize(wholeLanes(edges.count) * laneCount, edges.from.back());
        edges.to.resize(wholeLanes(edges.count) * laneCount, edges.to.back());
    }
    return edges;
}

// The normals of the two faces of every edge of one band, a row per
// coordinate. The first face of an edge runs start, end, end ahead; the
// second start, end ahead, start ahead.
struct BandNormals {
    std::vector<float> x1, y1, z1, x2, y2, z2;

    explicit BandNormals(std::size_t edges)
        : x1(edges), y1(edges), z1(edges), x2(edges), y2(edges), z2(edges)
    {
    }
};

void computeBandNormals(BandNormals& normals, const RingVertex* here, const RingVertex* ahead,
                        const FaceEdges& edges) noexcept
{
    for (std::size_t e = 0; e < edges.count; e += laneCount) {
        const std::uint32_t* from = &edges.from[e];
        const std::uint32_t* to = &edges.to[e];
        const LanePoints start = gatherPositions(here, from);
        const LanePoints endAhead = gatherPositions(ahead, to);
        const LanePoints first = planeNormals(start, gatherPositions(here, to), endAhead);
        const LanePoints second = planeNormals(start, endAhead, gatherPositions(ahead, from));
        storeLanes(&normals.x1[e], first.x);
        storeLanes(&normals.y1[e], first.y);
        storeLanes(&normals.z1[e], first.z);
        storeLanes(&normals.x2[e], second.x);
        storeLanes(&normals.y2[e], second.y);
        storeLanes(&normals.z2[e], second.z);
    }
}

// Where one band's faces come from, in plain pointers held by value: behind
// a reference the compiler would read them again after every corner pointer
// stored into a face, as that store might have changed them.
struct BandSource {
    const RingVertex* here;  // the cross-section the band starts on
    const RingVertex* ahead; // the next one
    const std::uint32_t* from;
    const std::uint32_t* to;
    const float *x1, *y1, *z1, *x2, *y2, *z2;

    BandSource(const RingVertex* section, const RingVertex* nextSection, const FaceEdges& edges,
               const BandNormals& normals) noexcept
        : here(section), ahead(nextSection), from(edges.from.data()), to(edges.to.data()),
          x1(normals.x1.data()), y1(normals.y1.data()), z1(normals.z1.data()),
          x2(normals.x2.data()), y2(normals.y2.data()), z2(normals.z2.data())
    {
    }

    // Faces 2e and 2e + 1 are the two faces of edge e.
    RingFace face(std::size_t number) const noexcept
    {
        const std::size_t e = number / 2;
        const RingVertex& start = here[from[e]];
        const RingVertex& endAhead = ahead[to[e]];
        if (number % 2 == 0)
            return {start, here[to[e]], endAhead, Point3(x1[e], y1[e], z1[e])};
        return {start, endAhead, ahead[from[e]], Point3(x2[e], y2[e], z2[e])};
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

void appendBand(std::vector<RingFace>& faces, const BandSource& band, std::size_t edgeCount)
{
    faces.insert(faces.end(), BandFaceIterator(band, 0), BandFaceIterator(band, 2 * edgeCount));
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
    BandNormals bandNormals(edges.from.size());

    // With the capacity for everything taken first, the vertices never move,
    // so each band's faces can be made as soon as its two cross-sections are
    // there, while those are still in the cache.
    const std::size_t sections = static_cast<std::size_t>(steps) + 1;
    vertexArray.reserve(sections * n);
    faceArray.reserve(static_cast<std::size_t>(steps) * n * 2);
    for (std::size_t j = 0; j < sections; ++j) {
        const float sectionIndex = static_cast<float>(j);
        const Matrix4x4 m =
            crossSectionTransform(sectionIndex * ringStep, sweepRadius, sectionIndex * twistStep);
        const float s = static_cast<float>(static_cast<double>(j) * stepFraction);
        vertexArray.resize(vertexArray.size() + n);
        RingVertex* section = vertexArray.data() + j * n;
        for (std::size_t g = 0; g < lanes.t.size(); ++g) {
            const std::size_t first = g * laneCount;
            storeVertices(section + first, std::min(laneCount, n - first),
                          pointsThrough(m, lanes.position[g]),
                          directionsThrough(m, lanes.normal[g]), s, lanes.t[g]);
        }
        if (j > 0) {
            const RingVertex* behind = section - n;
            computeBandNormals(bandNormals, behind, section, edges);
            appendBand(faceArray, BandSource(behind, section, edges, bandNormals), edges.count);
        }
    }
}
