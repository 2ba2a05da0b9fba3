// Processor time the viewer takes per second of wall time, watched from
// outside through /proc: playing the knot paced to its frames, against the
// same build painting as fast as it can (SARVELL_PAINT_UNPACED) and against
// it multisampling every frame (SARVELL_MULTISAMPLE_ALWAYS), paused as a
// user pauses it, with Space once the knot plays, and with a model whose
// frames all look the same, which is not played at all. And how many
// distinct pictures a second the window shows while the knot plays, as a
// screenshot sees them. Needs a display.
#include "modelfixtures.h"
#include "windowprobe.h"

#include <benchmark/benchmark.h>
#include <lib3ds/file.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

using Clock = std::chrono::steady_clock;
constexpr unsigned long cyan = 0x00ffff;
constexpr double shownShare = 0.2;
constexpr auto settle = std::chrono::milliseconds(1500);
constexpr auto watched = std::chrono::seconds(3);

WindowProbe* probe = nullptr;

pid_t start(const std::string& folder, bool unpaced, bool smoothAlways)
{
    const pid_t pid = fork();
    if (pid != 0)
        return pid;
    if (chdir(folder.c_str()) != 0)
        _exit(127);
    if (unpaced)
        setenv("SARVELL_PAINT_UNPACED", "1", 1);
    else
        unsetenv("SARVELL_PAINT_UNPACED");
    if (smoothAlways)
        setenv("SARVELL_MULTISAMPLE_ALWAYS", "1", 1);
    else
        unsetenv("SARVELL_MULTISAMPLE_ALWAYS");
    const int quiet = open("/dev/null", O_WRONLY);
    if (quiet >= 0) {
        dup2(quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
    }
    execl(SARVELL_VIEWER, SARVELL_VIEWER, static_cast<char*>(nullptr));
    _exit(127);
}

void stop(pid_t pid)
{
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

// User and system time of pid so far, in seconds; negative when unreadable.
double processorSeconds(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The command name, in parentheses, may hold spaces: count from its end.
    const std::size_t end = text.rfind(')');
    if (end == std::string::npos)
        return -1.0;
    char state = 0;
    long long skip = 0;
    unsigned long long user = 0;
    unsigned long long system = 0;
    if (std::sscanf(text.c_str() + end + 1,
                    " %c %lld %lld %lld %lld %lld %lld %lld %lld %lld %lld %llu %llu", &state,
                    &skip, &skip, &skip, &skip, &skip, &skip, &skip, &skip, &skip, &skip, &user,
                    &system) != 13)
        return -1.0;
    return double(user + system) / double(sysconf(_SC_CLK_TCK));
}

// How the viewer is watched: as it starts, multisampling every frame,
// paused with Space, or playing a model whose frames all look the same.
enum class Run { playing, unpaced, smoothAlways, paused, still };

// A run folder whose model has 100 frames and no track that moves it.
std::string stillFolder;

// Starts the viewer and waits until its window shows the view; -1 when it
// never does.
pid_t startShown(const std::string& folder, Run run)
{
    const pid_t pid = start(folder, run == Run::unpaced, run == Run::smoothAlways);
    const Clock::time_point started = Clock::now();
    while (probe->colourShare(pid, cyan) < shownShare) {
        if (Clock::now() - started > std::chrono::seconds(60) ||
            waitpid(pid, nullptr, WNOHANG) == pid) {
            stop(pid);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return pid;
}

// Cores the viewer keeps busy once its window shows; negative when it never
// shows or cannot be paused.
double coresUsed(const std::string& folder, Run run)
{
    const pid_t pid = startShown(folder, run);
    if (pid < 0)
        return -1.0;
    if (run == Run::paused && !probe->pressKey(pid, "space")) {
        stop(pid);
        return -1.0;
    }
    std::this_thread::sleep_for(settle);
    const double before = processorSeconds(pid);
    const Clock::time_point from = Clock::now();
    std::this_thread::sleep_for(watched);
    const double after = processorSeconds(pid);
    const double wall = std::chrono::duration<double>(Clock::now() - from).count();
    stop(pid);
    if (before < 0 || after < 0)
        return -1.0;
    return (after - before) / wall;
}

// The window's top half: its menus, tool bar and most of the view, not
// the frame counter of its status bar, whose text may come in a
// composition of its own.
constexpr double viewRows = 0.5;

// Seconds per distinct picture the window shows while the knot plays,
// looked at far more often than its frames change (a look takes a
// millisecond or two); negative when it never shows or shows nothing new.
double secondsPerPicture(benchmark::State& state)
{
    const pid_t pid = startShown(SARVELL_RUN_DIR, Run::playing);
    if (pid < 0)
        return -1.0;
    std::this_thread::sleep_for(settle);
    std::uint64_t last = probe->pictureHash(pid, viewRows);
    int pictures = 0;
    const Clock::time_point from = Clock::now();
    while (Clock::now() - from < watched) {
        const std::uint64_t now = probe->pictureHash(pid, viewRows);
        if (now != 0 && now != last)
            ++pictures;
        last = now;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    const double wall = std::chrono::duration<double>(Clock::now() - from).count();
    stop(pid);
    state.counters["picturesPerSecond"] = pictures / wall;
    return pictures > 0 ? wall / pictures : -1.0;
}

void distinctPictures(benchmark::State& state)
{
    for (auto _ : state) {
        const double seconds = secondsPerPicture(state);
        if (seconds < 0) {
            state.SkipWithError("the window showed no frame, or none changing");
            break;
        }
        state.SetIterationTime(seconds);
    }
    state.SetLabel("knot3.3DS playing at 30 frames a second");
}

// One frame of the model's clock: what the pictures shown are read against.
void clockFrame(benchmark::State& state)
{
    for (auto _ : state)
        state.SetIterationTime(1.0 / 30.0);
}

// The time the table reads is the processor time per second of wall time.
void cores(benchmark::State& state, Run run)
{
    for (auto _ : state) {
        const double used = coresUsed(run == Run::still ? stillFolder : SARVELL_RUN_DIR, run);
        if (used < 0) {
            state.SkipWithError("the window showed no frame, or took no key");
            break;
        }
        state.SetIterationTime(used);
    }
}

std::string makeStillFolder()
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("sarvell-cpubench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(std::filesystem::path(SARVELL_RUN_DIR) / "Texture.png",
                               folder / "Texture.png",
                               std::filesystem::copy_options::overwrite_existing);
    Lib3dsFile* still = ModelFixtures::fixture("frames100");
    ModelFixtures::save(still, (folder / "knot3.3DS").string());
    lib3ds_file_free(still);
    return folder.string();
}

// One core busy for the second: what the idle figure is read against.
void oneCore(benchmark::State& state)
{
    for (auto _ : state)
        state.SetIterationTime(1.0);
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    WindowProbe windows;
    if (!windows.isOpen()) {
        std::fprintf(stderr, "bench_cpu: no X display\n");
        return 1;
    }
    probe = &windows;

    const auto add = [](const char* name, Run run) {
        benchmark::RegisterBenchmark(name, cores, run)
            ->UseManualTime()
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    };
    add("cpu/playing", Run::playing);
    add("cpu/unpaced", Run::unpaced);
    add("cpu/smoothAlways", Run::smoothAlways);
    add("cpu/paused", Run::paused);
    stillFolder = makeStillFolder();
    add("cpu/still", Run::still);
    using Figure = void (*)(benchmark::State&);
    for (const auto& [name, figure] : {std::pair<const char*, Figure>{"cpu/oneCore", oneCore},
                                       {"cpu/clockFrame", clockFrame},
                                       {"cpu/pictures", distinctPictures}})
        benchmark::RegisterBenchmark(name, figure)
            ->UseManualTime()
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(stillFolder);
    return 0;
}
