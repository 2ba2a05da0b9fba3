// Whole processes against the peer viewer: the viewer's headless snapshot
// and f3d's --output of the same file at the same size, each started as a
// process of its own and measured from outside as /usr/bin/time does (wall
// time from start to exit, peak resident memory from the kernel's account
// of the exited process). Benchmark's random interleaving alternates the
// two. And f3d's own frame time while it turns the 1M-face model: the same
// run with a drag of many mouse moves played into its window (its test
// option for recorded interactions), less the run without, per move.
// Needs a display for f3d.
#include "mesharrays.h"
#include "modelscene.h"

#include <lib3ds/file.h>
#include <lib3ds/mesh.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

using Clock = std::chrono::steady_clock;

// The defaults describe a run that did not happen, so run() can return an untouched Outcome when
// the process could not be started or waited for.
struct Outcome {
    double seconds = 0.0;
    double peakBytes = 0.0;
    bool succeeded = false;
};

// The first argument is the program itself: execvp() looks it up through PATH when it has no slash
// in it.
struct Command {
    std::vector<std::string> arguments;
    std::string folder; // the working folder
};

// The process id keeps two benches running at the same time from writing the same picture. All
// cases write to this one path in turn.
std::string outputPicture()
{
    return (std::filesystem::temp_directory_path() /
            ("sarvell-peer-" + std::to_string(getpid()) + ".png"))
        .string();
}

Outcome run(const Command& command)
{
    // These pointers borrow the strings in command. The list is built before fork(), so that the
    // child has nothing left to allocate.
    std::vector<char*> argv;
    for (const std::string& argument : command.arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    // execvp() finds the end of the argument list by this null.
    argv.push_back(nullptr);
    // Taken before fork(), so that creating the process and loading the program count in the wall
    // time.
    const Clock::time_point started = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        // The child leaves through _exit(), because exit() would flush stdio buffers and run exit
        // handlers copied from the parent. The parent sees 127 as a failed run.
        if (chdir(command.folder.c_str()) != 0)
            _exit(127);
        const int quiet = open("/dev/null", O_WRONLY);
        if (quiet >= 0) {
            dup2(quiet, STDOUT_FILENO);
            dup2(quiet, STDERR_FILENO);
        }
        execvp(argv[0], argv.data());
        _exit(127);
    }
    Outcome outcome;
    if (pid < 0)
        return outcome;
    int status = 0;
    rusage usage{};
    // Unlike waitpid(), wait4() also hands back the resource usage of this one child.
    // RUSAGE_CHILDREN would give the largest peak of all children waited for so far.
    if (wait4(pid, &status, 0, &usage) != pid)
        return outcome;
    outcome.seconds = std::chrono::duration<double>(Clock::now() - started).count();
    // A ru_maxrss of 204,800 becomes 209,715,200 bytes.
    outcome.peakBytes = double(usage.ru_maxrss) * 1024.0; // KiB on Linux
    // A process ended by a signal has no exit status, so WIFEXITED has to be tested before the
    // code is read.
    outcome.succeeded = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return outcome;
}

// Reports the time run() measured instead of the loop's own time, which is why the cases are
// registered with UseManualTime().
void wholeProcess(benchmark::State& state, const Command& command, const std::string& label,
                  double arrayBytes)
{
    std::vector<double> peaks;
    for (auto _ : state) {
        const Outcome outcome = run(command);
        if (!outcome.succeeded) {
            state.SkipWithError((command.arguments.front() + " failed").c_str());
            break;
        }
        state.SetIterationTime(outcome.seconds);
        peaks.push_back(outcome.peakBytes);
    }
    // With one iteration per run there is at most one peak here, and none after a failure, which
    // then leaves the counter out.
    if (!peaks.empty())
        state.counters["peakBytes"] = peaks.back();
    // Zero stands for a case that gives no array size, and also for a model that arrayBytesOf()
    // could not load.
    if (arrayBytes > 0)
        state.counters["arrayBytes"] = arrayBytes;
    state.SetLabel(label);
}

// The bytes of the vertex and index arrays the viewer makes of a model.
double arrayBytesOf(const std::string& path)
{
    ModelScene model;
    if (!model.load(path.c_str()))
        return 0.0;
    double bytes = 0.0;
    for (const Scene::Mesh& mesh : model.data().meshes)
        bytes += double((mesh.positions.size() + mesh.normals.size() + mesh.texels.size() +
                         mesh.colours.size()) * sizeof(float) +
                        mesh.indices.size() * sizeof(std::uint32_t));
    return bytes;
}

// f3d's recorded interactions (VTK's event log): a left-button drag of
// moves mouse moves across a window of height pixels, each move a frame.
std::string writeDragLog(const std::string& path, int moves, int height)
{
    std::ofstream log(path);
    log << "# StreamVersion 1.1\n";
    const int top = height - 1;
    log << "ExposeEvent 0 " << top << " 0 0 0 0\n";
    log << "RenderEvent 0 " << top << " 0 0 0 0\n";
    log << "EnterEvent 300 247 0 0 0 0\n";
    log << "LeftButtonPressEvent 300 247 0 0 0 0\n";
    log << "StartInteractionEvent 300 247 0 0 0 0\n";
    // To and fro, a few pixels a move, as a hand drags.
    for (int move = 1; move <= moves; ++move)
        log << "MouseMoveEvent " << 300 + 3 * (move % 40) << ' ' << 247 + move % 20
            << " 0 0 0 0\n";
    log << "LeftButtonReleaseEvent 300 247 0 0 0 0\n";
    log << "EndInteractionEvent 300 247 0 0 0 0\n";
    return path;
}

constexpr int turningMoves = 30;

// Seconds per frame of f3d turning: a run with the drag less one without.
void peerTurning(benchmark::State& state, const Command& still, const Command& turning)
{
    for (auto _ : state) {
        const Outcome without = run(still);
        const Outcome with = run(turning);
        if (!without.succeeded || !with.succeeded) {
            state.SkipWithError("f3d failed");
            break;
        }
        state.SetIterationTime(std::max(with.seconds - without.seconds, 0.0) / turningMoves);
    }
    state.SetLabel("f3d turning the 1M-face model at 600x498, a frame a mouse move");
}

struct Case {
    std::string name;
    Command command;
    std::string label;
    double arrayBytes = 0.0;
};

// The large model's tori, as many as make_large_model is told, in the file
// path (its suffix choosing the format); false when it could not be made.
bool makeLargeModel(const std::string& path, int meshes)
{
    const Outcome made = run({{SARVELL_MAKE_LARGE_MODEL, path, std::to_string(meshes)}, "/"});
    return made.succeeded;
}

// The most the viewer draws, 128 tori of 8,202,496 faces, as binary STL
// and PLY, and the 3DS model at 64 tori (4,101,248 faces), each against the
// peer reading the same file. Made in folder, as large as they are, only
// for the run.
std::vector<Case> largestModelCases(const std::filesystem::path& folder,
                                    const std::string& picture, const std::string& f3d)
{
    struct Largest {
        std::string name, suffix;
        int meshes;
        std::string label;
    };
    const std::vector<Largest> models{
        {"largest-stl", "stl", 128, "8,202,496 faces at 1920x1080, stl"},
        {"largest-ply", "ply", 128, "8,202,496 faces at 1920x1080, ply"},
        {"large4m", "3ds", 64, "4,101,248 faces at 1920x1080"},
    };
    std::vector<Case> cases;
    for (const Largest& model : models) {
        const std::string file = (folder / (model.name + "." + model.suffix)).string();
        if (!makeLargeModel(file, model.meshes)) {
            std::fprintf(stderr, "bench_peer: could not make %s\n", file.c_str());
            continue;
        }
        const std::string runDir = SARVELL_RUN_DIR;
        cases.push_back(
            {"peer/" + model.name + "/sarvell",
             {{SARVELL_VIEWER, "--snapshot", picture, "--size", "1920x1080", file}, runDir},
             model.label});
        if (!f3d.empty())
            cases.push_back({"peer/" + model.name + "/f3d",
                             {{f3d, "--output", picture, "--resolution", "1920,1080", file}, runDir},
                             model.label});
    }
    return cases;
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    const std::string picture = outputPicture();
    const std::string runDir = SARVELL_RUN_DIR;
    const std::string knot = runDir + "/knot3.3DS";
    const std::string large = SARVELL_LARGE_MODEL;
    const std::string f3d = SARVELL_F3D;
    // An empty folder: no ring texture, no start-up model.
    const std::filesystem::path empty =
        std::filesystem::temp_directory_path() / ("sarvell-peer-empty-" + std::to_string(getpid()));
    std::filesystem::create_directories(empty);
    const std::filesystem::path largest =
        std::filesystem::temp_directory_path() / ("sarvell-peer-largest-" + std::to_string(getpid()));
    std::filesystem::create_directories(largest);

    const std::string largeLabel = "1,025,312 faces at 1920x1080";
    const std::string knotLabel = "knot3.3DS at 578x367";
    std::vector<Case> cases{
        {"peer/large/sarvell",
         {{SARVELL_VIEWER, "--snapshot", picture, "--size", "1920x1080", large}, runDir},
         largeLabel,
         arrayBytesOf(large)},
        {"peer/knot/sarvell", {{SARVELL_VIEWER, "--snapshot", picture}, runDir}, knotLabel},
        {"peer/empty/sarvell",
         {{SARVELL_VIEWER, "--snapshot", picture, "--size", "1920x1080"}, empty.string()},
         "no model, no texture, at 1920x1080"},
    };
    // The same faces in the formats the reader reads: what it costs to
    // read them as against the peer reading the same file.
    const std::vector<std::string> otherFormats{"stl", "ply", "obj", "glb"};
    for (const std::string& format : otherFormats) {
        const std::string file = std::string(SARVELL_LARGE_MODEL_STEM) + "." + format;
        cases.push_back(
            {"peer/large-" + format + "/sarvell",
             {{SARVELL_VIEWER, "--snapshot", picture, "--size", "1920x1080", file}, runDir},
             largeLabel + ", " + format});
        if (!f3d.empty())
            cases.push_back(
                {"peer/large-" + format + "/f3d",
                 {{f3d, "--output", picture, "--resolution", "1920,1080", file}, runDir},
                 largeLabel + ", " + format});
    }
    for (Case& c : largestModelCases(largest, picture, f3d))
        cases.push_back(std::move(c));
    if (!f3d.empty()) {
        cases.push_back({"peer/large/f3d",
                         {{f3d, "--output", picture, "--resolution", "1920,1080", large}, runDir},
                         largeLabel});
        cases.push_back({"peer/knot/f3d",
                         {{f3d, "--output", picture, "--resolution", "578,367", knot}, runDir},
                         knotLabel});
        const auto played = [&](int moves) {
            const std::string log = writeDragLog(
                (empty / ("drag" + std::to_string(moves) + ".log")).string(), moves, 498);
            return Command{{f3d, "--resolution", "600,498", "--interaction-test-play=" + log,
                            "--output", picture, large},
                           runDir};
        };
        benchmark::RegisterBenchmark("peer/turning/f3d", peerTurning, played(0),
                                     played(turningMoves))
            ->UseManualTime()
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    } else {
        std::fprintf(stderr, "bench_peer: f3d is not installed; scripts/bench installs it\n");
    }
    for (const Case& c : cases)
        benchmark::RegisterBenchmark(c.name.c_str(), wholeProcess, c.command, c.label, c.arrayBytes)
            ->UseManualTime()
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove(picture);
    std::filesystem::remove_all(empty);
    std::filesystem::remove_all(largest);
    return 0;
}
