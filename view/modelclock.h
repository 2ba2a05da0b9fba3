#pragma once

#include <array>

// Which frame of the model shows at a given time: frames advance at 30 a
// second (3DS keys carry no rate; 30 is the rate their tools author at)
// times the speed chosen, wrapping at the model's frame count, whatever
// the paint rate. Times are seconds from any fixed origin, passed in, so
// the clock can be driven by a real or a test clock alike.
class ModelClock
{
public:
    static constexpr double framesPerSecond = 30.0;
    static constexpr std::array<double, 5> speeds{0.25, 0.5, 1.0, 2.0, 4.0};

    // A model of frameCount frames, from frame 0, playing or paused and at
    // the speed it was.
    void start(int frameCount, double now) noexcept;
    // Frame 0, playing, at 1x.
    void reset(int frameCount, double now) noexcept;

    int frameAt(double now) const noexcept;
    int frameCount() const noexcept { return frames; }
    bool isPlaying() const noexcept { return playing; }
    double speed() const noexcept { return rate; }

    void play(double now) noexcept;
    // Holds the frame showing at now.
    void pause(double now) noexcept;
    void setSpeed(double speed, double now) noexcept;
    // Pause on the next or the previous frame, wrapping at either end.
    void stepForward(double now) noexcept;
    void stepBack(double now) noexcept;
    // Pauses on frame, wrapped into the model's frames.
    void pauseAt(int frame, double now) noexcept;

    // The frame that shows seconds after frame 0 at 1x, wrapped into
    // frameCount frames.
    static int frameAtSeconds(double seconds, int frameCount) noexcept;

private:
    // Frames since frame 0, unwrapped.
    double position(double now) const noexcept;
    // Makes now the origin, with the position it has then.
    void rebase(double now) noexcept;
    int wrapped(long long frame) const noexcept;

    int frames = 0;
    double originTime = 0.0;
    double originPosition = 0.0;
    double rate = 1.0;
    bool playing = true;
};
