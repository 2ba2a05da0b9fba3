// The model's clock, driven by times given to it (no sleeping): frames at 30
// a second times the speed, wrapping, pausing, stepping.
#include "modelclock.h"

#include <QTest>

namespace
{

// One frame's length at normal speed, for placing times on or just short of a frame's start. Sums
// with it are rounded and can land a hair to either side of that start, where the exact frame is
// still expected.
constexpr double frameTime = 1.0 / ModelClock::framesPerSecond;

} // namespace

class TestModelClock : public QObject
{
    Q_OBJECT

private slots:
    void framesReached_data();
    void framesReached();
    void pauseHoldsTheFrame();
    void playGoesOnFromThePausedFrame();
    void speedChangeKeepsTheFrame();
    void steps_data();
    void steps();
    void newModelStartsAtZero();
    void resetPlaysAtNormalSpeed();
    void longRunsStayExact();
};

// The expected frame is seconds x 30 x speed, rounded down, then wrapped by the frame count. At
// fourfold speed a second makes 120 frames, and 120 - 100 = 20.
void TestModelClock::framesReached_data()
{
    QTest::addColumn<int>("frameCount");
    QTest::addColumn<double>("speed");
    QTest::addColumn<double>("seconds");
    QTest::addColumn<int>("frame");
    QTest::newRow("at once") << 100 << 1.0 << 0.0 << 0;
    QTest::newRow("one frame's time") << 100 << 1.0 << frameTime << 1;
    QTest::newRow("just short of a frame") << 100 << 1.0 << frameTime * 0.99 << 0;
    QTest::newRow("a second") << 100 << 1.0 << 1.0 << 30;
    QTest::newRow("3.3 s: past the end, wrapped") << 100 << 1.0 << 3.4 << 2;
    QTest::newRow("exactly the length: frame 0 again") << 100 << 1.0 << 100 * frameTime << 0;
    // 7.5 frames have gone by; a frame only begun counts, so 7 shows and not 8.
    QTest::newRow("quarter speed, a second") << 100 << 0.25 << 1.0 << 7;
    QTest::newRow("half speed, a second") << 100 << 0.5 << 1.0 << 15;
    QTest::newRow("double speed, a second") << 100 << 2.0 << 1.0 << 60;
    QTest::newRow("fourfold, a second: wrapped") << 100 << 4.0 << 1.0 << 20;
    QTest::newRow("three frames, four frames' time") << 3 << 1.0 << 4 * frameTime << 1;
    QTest::newRow("one frame: always 0") << 1 << 1.0 << 10.0 << 0;
    // Wrapping by a count of 0 would divide by zero, so an empty model needs a case of its own.
    QTest::newRow("no frames: always 0") << 0 << 1.0 << 10.0 << 0;
}

void TestModelClock::framesReached()
{
    QFETCH(int, frameCount);
    QFETCH(double, speed);
    QFETCH(double, seconds);
    QFETCH(int, frame);
    // Far from zero, so that a clock which took the time itself for the time elapsed would fail.
    const double start = 1000.0; // any origin
    ModelClock clock;
    clock.start(frameCount, start);
    // Set at the very moment of the start, so no frames pass at normal speed first.
    clock.setSpeed(speed, start);
    QCOMPARE(clock.frameAt(start + seconds), frame);
    QVERIFY(clock.isPlaying());
}

void TestModelClock::pauseHoldsTheFrame()
{
    ModelClock clock;
    clock.start(100, 0.0);
    clock.pause(0.5); // frame 15
    QVERIFY(!clock.isPlaying());
    for (double later : {0.5, 1.0, 60.0})
        QCOMPARE(clock.frameAt(later), 15);
}

void TestModelClock::playGoesOnFromThePausedFrame()
{
    ModelClock clock;
    clock.start(100, 0.0);
    clock.pause(0.5);
    // The 9.5 seconds spent paused must not count: with them the clock would stand at 300 frames,
    // wrapped to 0, instead of 15.
    clock.play(10.0);
    QCOMPARE(clock.frameAt(10.0), 15);
    QCOMPARE(clock.frameAt(10.0 + 1.0), 45);
}

void TestModelClock::speedChangeKeepsTheFrame()
{
    ModelClock clock;
    clock.start(100, 0.0);
    // The new speed holds only from this moment on: 30 frames so far, then 0.5 s x 60 = 30 more.
    // Applied to the whole run it would give 60 here already.
    clock.setSpeed(2.0, 1.0); // at frame 30
    QCOMPARE(clock.frameAt(1.0), 30);
    QCOMPARE(clock.frameAt(1.5), 60);
    QCOMPARE(clock.speed(), 2.0);
    clock.setSpeed(0.0, 1.5); // not a speed: kept
    QCOMPARE(clock.speed(), 2.0);
}

void TestModelClock::steps_data()
{
    QTest::addColumn<int>("frameCount");
    QTest::addColumn<int>("from");
    QTest::addColumn<bool>("forward");
    QTest::addColumn<int>("to");
    QTest::newRow("forward") << 100 << 12 << true << 13;
    QTest::newRow("back") << 100 << 12 << false << 11;
    QTest::newRow("forward from the last: the first") << 100 << 99 << true << 0;
    QTest::newRow("back from the first: the last") << 100 << 0 << false << 99;
    QTest::newRow("one frame: stays") << 1 << 0 << true << 0;
    QTest::newRow("no frames: stays") << 0 << 0 << false << 0;
}

// A step pauses, whether the clock played or not.
void TestModelClock::steps()
{
    QFETCH(int, frameCount);
    QFETCH(int, from);
    QFETCH(bool, forward);
    QFETCH(int, to);
    for (bool playing : {true, false}) {
        ModelClock clock;
        clock.start(frameCount, 0.0);
        clock.pauseAt(from, 0.0);
        // Played at the same time as pauseAt, so the clock runs but has not moved, and both rounds
        // step from the same frame.
        if (playing)
            clock.play(0.0);
        if (forward)
            clock.stepForward(0.0);
        else
            clock.stepBack(0.0);
        QVERIFY(!clock.isPlaying());
        QCOMPARE(clock.frameAt(0.0), to);
        // Asked again five seconds later, to show that the frame really is held.
        QCOMPARE(clock.frameAt(5.0), to);
    }
}

// start() takes the new frame count and goes back to frame 0 but keeps speed and pause. The old
// model stopped at 3 s x 15 = frame 45, which would show as frame 5 of 10 if it were carried over.
void TestModelClock::newModelStartsAtZero()
{
    ModelClock clock;
    clock.start(100, 0.0);
    clock.setSpeed(0.5, 0.0);
    clock.pause(3.0);
    clock.start(10, 7.0);
    QCOMPARE(clock.frameAt(7.0), 0);
    QCOMPARE(clock.frameCount(), 10);
    QVERIFY(!clock.isPlaying()); // as the user left it
    QCOMPARE(clock.speed(), 0.5);
}

// Unlike start(), reset() also drops the speed and the pause. Had the fourfold speed stayed, the
// last check would find 120 frames, wrapped to 20, instead of 30.
void TestModelClock::resetPlaysAtNormalSpeed()
{
    ModelClock clock;
    clock.start(100, 0.0);
    clock.setSpeed(4.0, 0.0);
    clock.pause(1.0);
    clock.reset(100, 2.0);
    QVERIFY(clock.isPlaying());
    QCOMPARE(clock.speed(), 1.0);
    QCOMPARE(clock.frameAt(2.0 + 1.0), 30);
}

// A day of playing, paused and played every minute, keeps whole frames.
void TestModelClock::longRunsStayExact()
{
    ModelClock clock;
    clock.start(100, 0.0);
    // Each pause and play takes up the position anew, 1440 times over, so small errors could add
    // up. As every pause falls on the start of a loop, a drift just below it would show as frame
    // 99.
    for (int minute = 1; minute <= 24 * 60; ++minute) {
        clock.pause(minute * 60.0);
        clock.play(minute * 60.0);
    }
    // 1800 frames a minute: a whole number of loops each minute.
    QCOMPARE(clock.frameAt(24 * 3600.0), 0);
    QCOMPARE(clock.frameAt(24 * 3600.0 + 7 * frameTime), 7);
}

QTEST_GUILESS_MAIN(TestModelClock)
#include "tst_modelclock.moc"
