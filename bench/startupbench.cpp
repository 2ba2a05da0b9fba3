// From process start to the first frame on screen, for the viewer and for a
// bare GL window, each started as its own process and watched from outside:
// the frame is shown once the window shows the cyan that only a GL clear
// paints. Needs a display.
#include "windowprobe.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

constexpr unsigned long cyan = 0x00ffff;
// The viewer's GL view takes most of its window; the menus, tool bar and spin
// boxes are never cyan.
constexpr double shownShare = 0.2;
constexpr auto giveUpAfter = std::chrono::seconds(60);

using Clock = std::chrono::steady_clock;

WindowProbe* probe = nullptr;

pid_t start(const char* program)
{
    const pid_t pid = fork();
    if (pid != 0)
        return pid;
    // The viewer reads its files from the folder it starts in.
    if (chdir(SARVELL_RUN_DIR) != 0)
        _exit(127);
    const int quiet = open("/dev/null", O_WRONLY);
    if (quiet >= 0) {
        dup2(quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
    }
    execl(program, program, static_cast<char*>(nullptr));
    _exit(127);
}

void stop(pid_t pid)
{
    kill(pid, SIGTERM);
    const auto deadline = Clock::now() + std::chrono::seconds(5);
    while (waitpid(pid, nullptr, WNOHANG) == 0) {
        if (Clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

bool hasExited(pid_t pid)
{
    return waitpid(pid, nullptr, WNOHANG) == pid;
}

// Seconds from the start of program to its first frame, or a negative value
// when none came.
double timeToFirstFrame(const char* program)
{
    const Clock::time_point started = Clock::now();
    const pid_t pid = start(program);
    if (pid < 0)
        return -1.0;
    double seconds = -1.0;
    while (Clock::now() - started < giveUpAfter) {
        if (probe->colourShare(pid, cyan) >= shownShare) {
            seconds = std::chrono::duration<double>(Clock::now() - started).count();
            break;
        }
        if (hasExited(pid))
            return -1.0;
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    stop(pid);
    return seconds;
}

void startup(benchmark::State& state, const char* program)
{
    for (auto _ : state) {
        const double seconds = timeToFirstFrame(program);
        if (seconds < 0) {
            state.SkipWithError("the window showed no frame");
            break;
        }
        state.SetIterationTime(seconds);
    }
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    WindowProbe windows;
    if (!windows.isOpen()) {
        std::fprintf(stderr, "bench_startup: no X display\n");
        return 1;
    }
    probe = &windows;

    // One untimed start of each fills the file and shader caches, which every
    // later start finds full.
    timeToFirstFrame(SARVELL_VIEWER);
    timeToFirstFrame(SARVELL_BARE_WINDOW);

    for (const auto& [name, program] : {std::pair{"startup/sarvell", SARVELL_VIEWER},
                                        std::pair{"startup/bare", SARVELL_BARE_WINDOW}})
        benchmark::RegisterBenchmark(name, startup, program)
            ->UseManualTime()
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
