#include "scenemotion.h"

#include <algorithm>
#include <cmath>

namespace Scene
{
namespace
{

float length(const Vector& v)
{
    return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
}

Quaternion normalised(Quaternion q)
{
    const float l = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3]);
    if (!(l > 0) || !std::isfinite(l))
        return {1, 0, 0, 0};
    for (float& c : q)
        c /= l;
    return q;
}

// The rotation matrix r[row][column] as a unit quaternion.
Quaternion quaternionOf(const float r[3][3])
{
    const float trace = r[0][0] + r[1][1] + r[2][2];
    Quaternion q{};
    if (trace > 0) {
        const float s = std::sqrt(trace + 1.0f) * 2;
        q = {0.25f * s, (r[2][1] - r[1][2]) / s, (r[0][2] - r[2][0]) / s, (r[1][0] - r[0][1]) / s};
    } else if (r[0][0] > r[1][1] && r[0][0] > r[2][2]) {
        const float s = std::sqrt(1.0f + r[0][0] - r[1][1] - r[2][2]) * 2;
        q = {(r[2][1] - r[1][2]) / s, 0.25f * s, (r[0][1] + r[1][0]) / s, (r[0][2] + r[2][0]) / s};
    } else if (r[1][1] > r[2][2]) {
        const float s = std::sqrt(1.0f + r[1][1] - r[0][0] - r[2][2]) * 2;
        q = {(r[0][2] - r[2][0]) / s, (r[0][1] + r[1][0]) / s, 0.25f * s, (r[1][2] + r[2][1]) / s};
    } else {
        const float s = std::sqrt(1.0f + r[2][2] - r[0][0] - r[1][1]) * 2;
        q = {(r[1][0] - r[0][1]) / s, (r[0][2] + r[2][0]) / s, (r[1][2] + r[2][1]) / s, 0.25f * s};
    }
    return normalised(q);
}

struct Decomposed {
    Vector translation{0, 0, 0};
    Quaternion rotation{1, 0, 0, 0};
    Vector scale{1, 1, 1};
};

// Translation, rotation and scale of a transform, for a track that keys
// only some of them; a shear is lost.
Decomposed decompose(const Matrix& m)
{
    Decomposed d;
    d.translation = {m[12], m[13], m[14]};
    Vector columns[3];
    for (int c = 0; c < 3; ++c) {
        columns[c] = {m[4 * c], m[4 * c + 1], m[4 * c + 2]};
        d.scale[std::size_t(c)] = length(columns[c]);
    }
    const float det = m[0] * (m[5] * m[10] - m[9] * m[6]) - m[4] * (m[1] * m[10] - m[9] * m[2]) +
                      m[8] * (m[1] * m[6] - m[5] * m[2]);
    if (det < 0)
        d.scale[0] = -d.scale[0];
    if (d.scale[0] == 0 || d.scale[1] == 0 || d.scale[2] == 0 || !std::isfinite(det))
        return d;
    float r[3][3];
    for (std::size_t row = 0; row < 3; ++row)
        for (std::size_t c = 0; c < 3; ++c)
            r[row][c] = columns[c][row] / d.scale[c];
    d.rotation = quaternionOf(r);
    return d;
}

// translate(t) · rotate(q) · scale(s).
Matrix compose(const Vector& t, const Quaternion& q, const Vector& s)
{
    const float w = q[0], x = q[1], y = q[2], z = q[3];
    const float r[3][3] = {{1 - 2 * (y * y + z * z), 2 * (x * y - w * z), 2 * (x * z + w * y)},
                           {2 * (x * y + w * z), 1 - 2 * (x * x + z * z), 2 * (y * z - w * x)},
                           {2 * (x * z - w * y), 2 * (y * z + w * x), 1 - 2 * (x * x + y * y)}};
    Matrix m = identity;
    for (std::size_t c = 0; c < 3; ++c)
        for (std::size_t row = 0; row < 3; ++row)
            m[4 * c + row] = r[row][c] * s[c];
    m[12] = t[0];
    m[13] = t[1];
    m[14] = t[2];
    return m;
}

// Between a and b, in double so that two finite values far apart cannot
// overflow on the way.
template <std::size_t N>
std::array<float, N> lerp(const std::array<float, N>& a, const std::array<float, N>& b, float u)
{
    std::array<float, N> out{};
    for (std::size_t i = 0; i < N; ++i)
        out[i] = static_cast<float>(double(a[i]) * (1.0 - u) + double(b[i]) * u);
    return out;
}

// Spherical-linear, along the shorter arc.
Quaternion slerp(const Quaternion& from, const Quaternion& to, float u)
{
    const Quaternion a = normalised(from);
    Quaternion b = normalised(to);
    double dot = 0;
    for (std::size_t i = 0; i < 4; ++i)
        dot += double(a[i]) * b[i];
    if (dot < 0) {
        dot = -dot;
        for (float& c : b)
            c = -c;
    }
    double wa = 1.0 - u, wb = u;
    // Nearly the same rotation: the sine below would divide by almost 0.
    if (dot < 0.9995) {
        const double angle = std::acos(std::min(dot, 1.0));
        const double sine = std::sin(angle);
        wa = std::sin((1.0 - u) * angle) / sine;
        wb = std::sin(u * angle) / sine;
    }
    Quaternion q{};
    for (std::size_t i = 0; i < 4; ++i)
        q[i] = static_cast<float>(wa * a[i] + wb * b[i]);
    return normalised(q);
}

template <std::size_t N>
std::array<float, N> between(const std::array<float, N>& a, const std::array<float, N>& b,
                             float u)
{
    if constexpr (N == 4)
        return slerp(a, b, u);
    else
        return lerp(a, b, u);
}

// A track's value at seconds: the first key's before it, the last's after
// it, and between two keys as interpolation says. Keys at one time are a
// jump: from that time on, the last of them holds.
template <std::size_t N>
std::array<float, N> valueAt(const std::vector<Key<N>>& keys, Interpolation interpolation,
                             float seconds)
{
    const auto next = std::upper_bound(keys.begin(), keys.end(), seconds,
                                       [](float t, const Key<N>& key) { return t < key.time; });
    if (next == keys.begin())
        return keys.front().value;
    if (next == keys.end())
        return keys.back().value;
    const Key<N>& previous = *(next - 1);
    if (interpolation == Interpolation::step)
        return previous.value;
    // next's time is above seconds, which is at or above previous's.
    const float u = (seconds - previous.time) / (next->time - previous.time);
    return between(previous.value, next->value, std::clamp(u, 0.0f, 1.0f));
}

template <std::size_t N>
void sortByTime(std::vector<Key<N>>& keys)
{
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Key<N>& a, const Key<N>& b) { return a.time < b.time; });
}

// Whether the keys give different values at different times.
template <std::size_t N>
bool changes(const std::vector<Key<N>>& keys)
{
    const auto differentTime = [&](const Key<N>& key) { return key.time != keys.front().time; };
    const auto differentValue = [&](const Key<N>& key) { return key.value != keys.front().value; };
    return std::any_of(keys.begin(), keys.end(), differentTime) &&
           std::any_of(keys.begin(), keys.end(), differentValue);
}

bool changes(const Track& track)
{
    return changes(track.positions) || changes(track.rotations) || changes(track.scalings);
}

bool keysAnything(const Track& track)
{
    return !track.positions.empty() || !track.rotations.empty() || !track.scalings.empty();
}

class TrackMotion final : public Motion
{
public:
    TrackMotion(const Data& data, std::size_t animation);

    int frameCount() const noexcept override { return frames; }
    bool moves() const noexcept override { return moving; }
    void poseAt(float frame, Pose& pose) override;

private:
    struct NodeMotion {
        std::int32_t parent = -1; // a node before this one, or -1
        Matrix rest = identity;
        // Where a track keys the node: its rest decomposed, for what the
        // track leaves unkeyed.
        const Track* track = nullptr;
        Decomposed restParts;
    };

    Matrix localAt(const NodeMotion& node, float seconds) const;

    std::vector<Track> tracks;
    std::vector<NodeMotion> nodes;
    int frames = 1;
    bool moving = false;
};

TrackMotion::TrackMotion(const Data& data, std::size_t animation)
{
    nodes.resize(data.nodes.size());
    for (std::size_t n = 0; n < data.nodes.size(); ++n) {
        const std::int32_t parent = data.nodes[n].parent;
        nodes[n].parent = parent >= 0 && std::size_t(parent) < n ? parent : -1;
        nodes[n].rest = data.nodes[n].transform;
    }
    if (animation >= data.animations.size())
        return;
    const Animation& playing = data.animations[animation];
    frames = frameCountOf(playing.seconds);
    // The first track of a node is the one that moves it.
    tracks.reserve(playing.tracks.size());
    std::vector<bool> keyed(nodes.size(), false);
    for (const Track& track : playing.tracks)
        if (track.node < nodes.size() && !keyed[track.node] && keysAnything(track)) {
            keyed[track.node] = true;
            tracks.push_back(track);
        }
    for (Track& track : tracks) {
        sortByTime(track.positions);
        sortByTime(track.rotations);
        sortByTime(track.scalings);
        NodeMotion& node = nodes[track.node];
        node.track = &track;
        node.restParts = decompose(node.rest);
        moving = moving || changes(track);
    }
    moving = moving && frames > 1;
}

Matrix TrackMotion::localAt(const NodeMotion& node, float seconds) const
{
    if (!node.track)
        return node.rest;
    const Track& track = *node.track;
    const Vector translation =
        track.positions.empty()
            ? node.restParts.translation
            : valueAt(track.positions, track.positionInterpolation, seconds);
    const Quaternion rotation =
        track.rotations.empty()
            ? node.restParts.rotation
            : normalised(valueAt(track.rotations, track.rotationInterpolation, seconds));
    const Vector scale = track.scalings.empty()
                             ? node.restParts.scale
                             : valueAt(track.scalings, track.scaleInterpolation, seconds);
    return compose(translation, rotation, scale);
}

void TrackMotion::poseAt(float frame, Pose& pose)
{
    const float last = static_cast<float>(frames - 1);
    const float clamped = std::isfinite(frame) ? std::clamp(frame, 0.0f, last) : 0.0f;
    const float seconds = clamped / framesPerSecond;
    if (pose.world.size() != nodes.size())
        pose.world.resize(nodes.size());
    pose.hidden.assign(nodes.size(), false);
    for (std::size_t n = 0; n < nodes.size(); ++n) {
        const NodeMotion& node = nodes[n];
        const Matrix local = localAt(node, seconds);
        pose.world[n] = node.parent < 0 ? local : multiply(pose.world[std::size_t(node.parent)], local);
    }
}

} // namespace

std::unique_ptr<Motion> trackMotion(const Data& data, std::size_t animation)
{
    return std::make_unique<TrackMotion>(data, animation);
}

} // namespace Scene
