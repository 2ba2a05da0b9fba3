#include "modelclock.h"

#include <cmath>

namespace
{

// A time that is a whole number of frames in theory comes out a hair below
// it in floating point.
constexpr double wholeFrameSlack = 1e-6;

} // namespace

void ModelClock::start(int frameCount, double now) noexcept
{
    frames = frameCount > 0 ? frameCount : 0;
    originTime = now;
    originPosition = 0.0;
}

void ModelClock::reset(int frameCount, double now) noexcept
{
    rate = 1.0;
    playing = true;
    start(frameCount, now);
}

double ModelClock::position(double now) const noexcept
{
    if (!playing)
        return originPosition;
    // From position 10 at double speed, half a second later: 10 + 2 * 30 * 0.5 = 40.
    return originPosition + rate * framesPerSecond * (now - originTime);
}

int ModelClock::wrapped(long long frame) const noexcept
{
    if (frames <= 1)
        return 0;
    const long long inside = frame % frames;
    // The remainder keeps the sign of frame: with 100 frames, -1 becomes 99.
    return static_cast<int>(inside < 0 ? inside + frames : inside);
}

int ModelClock::frameAt(double now) const noexcept
{
    const double p = std::floor(position(now) + wholeFrameSlack);
    if (!std::isfinite(p))
        return 0;
    // fmod comes before the cast, so a huge position cannot overflow the integer.
    return wrapped(static_cast<long long>(std::fmod(p, frames > 1 ? frames : 1)));
}

void ModelClock::rebase(double now) noexcept
{
    // Kept within the frames, so that precision does not wear away over a
    // long run.
    double p = position(now);
    if (frames > 1)
        p = std::fmod(p, frames);
    if (!std::isfinite(p) || p < 0)
        p = 0;
    originPosition = p;
    originTime = now;
}

void ModelClock::play(double now) noexcept
{
    rebase(now);
    playing = true;
}

void ModelClock::pause(double now) noexcept
{
    pauseAt(frameAt(now), now);
}

void ModelClock::setSpeed(double speed, double now) noexcept
{
    // Time already run must count at the old speed, so the origin moves before rate changes.
    rebase(now);
    if (speed > 0 && std::isfinite(speed))
        rate = speed;
}

void ModelClock::stepForward(double now) noexcept
{
    pauseAt(frameAt(now) + 1, now);
}

void ModelClock::stepBack(double now) noexcept
{
    pauseAt(frameAt(now) - 1, now);
}

void ModelClock::pauseAt(int frame, double now) noexcept
{
    playing = false;
    originTime = now;
    originPosition = wrapped(frame);
}

int ModelClock::frameAtSeconds(double seconds, int frameCount) noexcept
{
    if (frameCount < 2 || !(seconds > 0.0))
        return 0;
    // A frame's own moment (0.1 s is frame 3) may come out a hair short
    // of its whole number of frames.
    const double frames = std::floor(seconds * framesPerSecond + 1e-6);
    return static_cast<int>(std::fmod(frames, double(frameCount)));
}
