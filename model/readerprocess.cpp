#include "readerprocess.h"

#include "bytesource.h"
#include "chunkcheck.h"
#include "filehandle.h"
#include "librarywords.h"
#include "materialtextures.h"
#include "reasontext.h"
#include "scenedescriptionformat.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstring>

namespace
{

// The process groups of the readers running, for killRunningReaders. A
// signal handler reads it, so it is a fixed array of lock-free slots; should
// more readers run at once than it holds, those past it still die with the
// program through their parent-death signal, only a child of theirs would
// not.
constexpr int readerSlots = 32;
std::atomic<pid_t> runningGroups[readerSlots];
static_assert(std::atomic<pid_t>::is_always_lock_free);

void rememberGroup(pid_t group)
{
    for (std::atomic<pid_t>& slot : runningGroups) {
        pid_t empty = 0;
        if (slot.compare_exchange_strong(empty, group))
            return;
    }
}

void forgetGroup(pid_t group)
{
    for (std::atomic<pid_t>& slot : runningGroups) {
        pid_t held = group;
        if (slot.compare_exchange_strong(held, 0))
            return;
    }
}

// A reader from its fork to its reaping. Whichever way the reading ends,
// the whole group goes (a child the reader left would otherwise keep its
// pipes and run on) and the reader is reaped; it stays a zombie until then,
// so its number, which is the group's, cannot name another process meanwhile.
class ReaderChild
{
public:
    explicit ReaderChild(pid_t pid) : pid(pid)
    {
        // Also done in the child: whichever runs first, the group exists
        // before either goes on, and before it is remembered.
        ::setpgid(pid, pid);
        rememberGroup(pid);
    }
    ~ReaderChild() { end(); }
    ReaderChild(const ReaderChild&) = delete;
    ReaderChild& operator=(const ReaderChild&) = delete;

    // Whether the reader has ended, without reaping it.
    bool hasEnded()
    {
        if (reaped)
            return true;
        siginfo_t info{};
        return ::waitid(P_PID, id_t(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
               info.si_pid == pid;
    }

    // Kills what is left of the group, reaps the reader and gives its status.
    int end()
    {
        if (reaped)
            return status;
        ::kill(-pid, SIGKILL);
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        forgetGroup(pid);
        reaped = true;
        return status;
    }

private:
    const pid_t pid;
    int status = 0;
    bool reaped = false;
};

struct Pipe {
    FileHandle read;
    FileHandle write;
};

bool makePipe(Pipe& pipe)
{
    int fds[2];
    // Close-on-exec lets a successful exec close the child's end of execFailure, and the parent
    // takes that end of file as a good start.
    if (::pipe2(fds, O_CLOEXEC) != 0)
        return false;
    pipe.read.reset(fds[0]);
    pipe.write.reset(fds[1]);
    return true;
}

// Every descriptor from 3 up is closed by the exec, whatever this program
// was handed by its own parent without the flag; until then the one that
// tells of a failed exec still works.
void closeOthersAtExec()
{
    if (::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC) == 0)
        return;
    rlimit open{};
    const rlim_t last =
        ::getrlimit(RLIMIT_NOFILE, &open) == 0 && open.rlim_cur != RLIM_INFINITY
            ? std::min<rlim_t>(open.rlim_cur, INT_MAX)
            : 65536;
    for (int fd = 3; fd < int(last); ++fd)
        ::fcntl(fd, F_SETFD, FD_CLOEXEC);
}

// fd made one of 0, 1 and 2: the copy is first moved above them, so that
// one of them being fd itself (in a program started without them) neither
// keeps its close-at-exec flag nor is overwritten before it is copied.
bool above(int& fd)
{
    fd = ::fcntl(fd, F_DUPFD_CLOEXEC, 3);
    return fd >= 0;
}

// In the child, between fork and exec: only calls that are safe there.
[[noreturn]] void startReader(char* const argv[], int output, int errors, int execFailure,
                              const ReaderLimits& limits, pid_t viewer)
{
    ::setpgid(0, 0);
    // Should the viewer die, so does the reader; should it have died before
    // this was set, the reader was handed to another parent already.
    if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || ::getppid() != viewer)
        ::_exit(127);
    int nothing = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (nothing < 0 || !above(nothing) || !above(output) || !above(errors) ||
        ::dup2(nothing, STDIN_FILENO) < 0 || ::dup2(output, STDOUT_FILENO) < 0 ||
        ::dup2(errors, STDERR_FILENO) < 0)
        ::_exit(127);
    closeOthersAtExec();
    const rlimit memory{limits.memoryBytes, limits.memoryBytes};
    const rlimit cpu{rlim_t(limits.processorSeconds), rlim_t(limits.processorSeconds) + 1};
    const rlimit noCore{0, 0};
    const rlimit noFiles{0, 0};
    ::setrlimit(RLIMIT_AS, &memory);
    ::setrlimit(RLIMIT_CPU, &cpu);
    ::setrlimit(RLIMIT_CORE, &noCore);
    // It reads; whatever it would write goes nowhere.
    ::setrlimit(RLIMIT_FSIZE, &noFiles);
    char* const environment[] = {nullptr};
    ::execve(argv[0], argv, environment);
    const int error = errno;
    [[maybe_unused]] const ssize_t told = ::write(execFailure, &error, sizeof error);
    ::_exit(127);
}

// Reads what is there of the reader's words without blocking, keeping
// them up to limit while the pipe is still emptied, so that the reader never
// waits on a pipe nobody reads; false at the end of the stream.
bool drainWords(int fd, std::vector<std::uint8_t>& into, std::size_t limit)
{
    std::uint8_t buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            const std::size_t room = limit - std::min(limit, into.size());
            into.insert(into.end(), buffer, buffer + std::min(std::size_t(n), room));
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    }
}

std::string firstLine(const std::vector<std::uint8_t>& bytes)
{
    std::string text(bytes.begin(), bytes.end());
    const std::size_t end = text.find('\n');
    if (end != std::string::npos)
        text.resize(end);
    while (!text.empty() && (text.back() == '\r' || text.back() == ' '))
        text.pop_back();
    return text;
}

std::string whyItEnded(int status, const std::vector<std::uint8_t>& errors,
                       const ReaderLimits& limits)
{
    if (WIFSIGNALED(status)) {
        const int signal = WTERMSIG(status);
        if (signal == SIGXCPU)
            return reasonText(QT_TRANSLATE_NOOP("ModelReason",
                                                "the reader used more than %1 seconds of "
                                                "processor time"),
                              {std::to_string(limits.processorSeconds)});
        return reasonText(QT_TRANSLATE_NOOP("ModelReason", "the reader stopped (signal %1)"),
                          {std::to_string(signal)});
    }
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (code == 3)
        return reasonText(
            QT_TRANSLATE_NOOP("ModelReason", "the reader ran out of memory (it may use %1 MB)"),
            {std::to_string(limits.memoryBytes >> 20)});
    // The library's own words, which have no translation, become the
    // details of a sentence of the viewer's.
    const std::string message = firstLine(errors);
    if (code == 1 && !message.empty())
        return libraryRefusal(message);
    return reasonText(QT_TRANSLATE_NOOP("ModelReason", "the reader ended with status %1"),
                      {std::to_string(code)});
}

// Bytes of memory the machine has, 0 when it does not say.
std::uint64_t physicalMemory()
{
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0)
        return 0;
    return std::uint64_t(pages) * std::uint64_t(pageSize);
}

// How long the rest of a reader's output is waited for once the reader has
// ended: what it wrote before it ended is in the pipe already, and only a
// child it left behind can keep the pipe open longer.
constexpr std::chrono::milliseconds afterTheEnd(500);

} // namespace

std::uint64_t readerMemoryBound()
{
    constexpr std::uint64_t most = std::uint64_t(4) << 30;
    const std::uint64_t memory = physicalMemory();
    return memory == 0 ? most : std::min(most, memory / 2);
}

std::size_t descriptionBound()
{
    // The most the viewer draws, described at its largest: every face with
    // corners of its own, each a vertex of position, normal, texture
    // coordinates and colour (48 bytes) and an index (4), 156 bytes a face,
    // 1,248 MiB for 2^23 faces; and the images of its maps up to their
    // budget, 256 MiB: 1,504 MiB.
    constexpr std::uint64_t cornerBytes = 12 + 12 + 8 + 16 + 4;
    constexpr std::uint64_t largest =
        ChunkCheck::maxDrawnFaces * 3 * cornerBytes + MaterialTextures::budgetBytes;
    // The viewer reads the description straight into the scene's arrays,
    // which GL then copies: about twice its bytes at once, while its reader
    // may take half the memory: a quarter of the machine's memory keeps the
    // two within it (5.9 GiB of 23.5 GiB, so the figure above; 1 GiB of 4).
    static_assert(largest <= SceneFormat::maxBytes, "the description's format holds less");
    const std::uint64_t memory = physicalMemory();
    const std::uint64_t bound = memory == 0 ? largest : std::min(largest, memory / 4);
    return std::size_t(std::min<std::uint64_t>(bound, SIZE_MAX));
}

void killRunningReaders() noexcept
{
    for (const std::atomic<pid_t>& slot : runningGroups) {
        const pid_t group = slot.load();
        if (group > 0)
            ::kill(-group, SIGKILL);
    }
}

namespace
{

// A reader's output handed on as it arrives, from its start to the
// reader's end, while its words on its error pipe are kept. The wait ends
// once it has written nothing on either pipe for limits.seconds (a large
// model takes its reader long to write, so it is not bounded from the
// start; a reader that keeps writing a little at a time is bounded by its
// processor time instead), once it wrote more than limits.maxOutput, or
// once the caller no longer wants it.
class ReaderOutput final : public ByteSource
{
public:
    ReaderOutput(ReaderChild& child, int output, int errors, const ReaderLimits& limits,
                 const ReaderWait& waiting)
        : child(child), output(output), errors(errors), limits(limits), waiting(waiting)
    {
        ::fcntl(output, F_SETFL, O_NONBLOCK);
        ::fcntl(errors, F_SETFL, O_NONBLOCK);
    }

    std::size_t read(std::uint8_t* into, std::size_t most) override
    {
        // What the consumer took over what it was given is not the
        // reader's silence: it waited on a full pipe meanwhile.
        lastHeard = Clock::now();
        while (!over && outputOpen) {
            if (const std::size_t got = readOutput(into, most); got > 0) {
                askWhetherWanted(false);
                return got;
            }
            if (outputOpen)
                waitRound();
        }
        return 0;
    }

    // Reads on to the reader's end, dropping whatever output is left.
    void finish()
    {
        lastHeard = Clock::now();
        std::vector<std::uint8_t> dropped(65536);
        while (!over) {
            if (outputOpen && readOutput(dropped.data(), dropped.size()) > 0) {
                askWhetherWanted(false);
                continue;
            }
            waitRound();
        }
    }

    bool tooMuch = false, silent = false, unwanted = false;
    std::vector<std::uint8_t> errorBytes;

private:
    using Clock = std::chrono::steady_clock;

    // Reads what the pipe holds, up to most and within the byte bound; 0
    // when it holds nothing now, or has ended.
    std::size_t readOutput(std::uint8_t* into, std::size_t most)
    {
        const std::size_t room = limits.maxOutput - std::min(limits.maxOutput, received);
        std::uint8_t probe = 0;
        const bool full = room == 0;
        const ssize_t n = ::read(output, full ? &probe : into, full ? 1 : std::min(most, room));
        if (n > 0) {
            lastHeard = Clock::now();
            if (full) {
                tooMuch = over = true;
                return 0;
            }
            received += std::size_t(n);
            return std::size_t(n);
        }
        if (n == 0 || (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK))
            outputOpen = false;
        return 0;
    }

    // One wait on both pipes, of at most 50 ms, and what it brought on the
    // error pipe; the output it finds is left to readOutput.
    void waitRound()
    {
        if (!endedAt && child.hasEnded())
            endedAt = Clock::now();
        if (endedAt && !outputOpen && !errorsOpen) {
            over = true;
            return;
        }
        const std::chrono::seconds silence(limits.seconds);
        const Clock::time_point stopWaiting =
            endedAt ? std::min(lastHeard + silence, *endedAt + afterTheEnd) : lastHeard + silence;
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(stopWaiting - Clock::now())
                .count();
        if (left <= 0) {
            // Only a reader still running fell silent; one that ended is
            // judged by what it wrote.
            silent = !endedAt;
            over = true;
            return;
        }
        pollfd watched[2] = {{outputOpen ? output : -1, POLLIN, 0},
                             {errorsOpen ? errors : -1, POLLIN, 0}};
        const int ready = ::poll(watched, 2, static_cast<int>(std::min<long long>(left, 50)));
        if (ready < 0 && errno != EINTR) {
            over = true;
            return;
        }
        if (ready > 0)
            lastHeard = Clock::now();
        if (errorsOpen && watched[1].revents != 0)
            errorsOpen = drainWords(errors, errorBytes, 4096);
        askWhetherWanted(true);
    }

    // Asks the caller about every 50 ms, or after every wait.
    void askWhetherWanted(bool waited)
    {
        if (!waiting)
            return;
        const Clock::time_point now = Clock::now();
        if (!waited && now - lastAsked < std::chrono::milliseconds(50))
            return;
        lastAsked = now;
        if (!waiting())
            unwanted = over = true;
    }

    ReaderChild& child;
    const int output, errors;
    const ReaderLimits& limits;
    const ReaderWait& waiting;
    Clock::time_point lastHeard = Clock::now(), lastAsked = Clock::now();
    std::optional<Clock::time_point> endedAt;
    std::size_t received = 0;
    bool outputOpen = true, errorsOpen = true, over = false;
};

} // namespace

bool runReader(const std::vector<std::string>& command, const std::string& file,
               const ReaderLimits& limits, std::string& reason, const ReaderConsumer& consume,
               const ReaderWait& waiting, const ReaderStarted& started)
{
    if (command.empty()) {
        reason = reasonText(
            QT_TRANSLATE_NOOP("ModelReason", "there is no reader program for this format"));
        return false;
    }
    std::vector<std::string> arguments = command;
    arguments.push_back(file);
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    const auto notStarted = [&reason](int error) {
        reason =
            reasonText(QT_TRANSLATE_NOOP("ModelReason", "the reader could not be started (%1)"),
                       {std::strerror(error)});
        return false;
    };
    Pipe output, errors, execFailure;
    if (!makePipe(output) || !makePipe(errors) || !makePipe(execFailure))
        return notStarted(errno);
    const pid_t viewer = ::getpid();
    const pid_t pid = ::fork();
    if (pid < 0)
        return notStarted(errno);
    if (pid == 0)
        startReader(argv.data(), output.write.get(), errors.write.get(), execFailure.write.get(),
                    limits, viewer);
    ReaderChild child(pid);
    if (started)
        started(int(pid));
    output.write.reset();
    errors.write.reset();
    execFailure.write.reset();

    ReaderOutput reading(child, output.read.get(), errors.read.get(), limits, waiting);
    std::string refusal;
    const bool taken = consume(reading, refusal);
    // How the reader ended comes first: a description it cut short by
    // crashing is told as the crash, and one read whole from a reader that
    // then failed is still refused.
    reading.finish();
    const int status = child.end();

    int execError = 0;
    if (::read(execFailure.read.get(), &execError, sizeof execError) == sizeof execError) {
        reason =
            reasonText(QT_TRANSLATE_NOOP("ModelReason", "the reader %1 could not be started (%2)"),
                       {command.front(), std::strerror(execError)});
        return false;
    }
    if (reading.unwanted) {
        reason = reasonText(QT_TRANSLATE_NOOP("ModelReason", "its reading was given up"));
        return false;
    }
    if (reading.silent) {
        reason = reasonText(
            QT_TRANSLATE_NOOP("ModelReason", "the reader made no progress for %1 seconds"),
            {std::to_string(limits.seconds)});
        return false;
    }
    if (reading.tooMuch) {
        reason = reasonText(
            QT_TRANSLATE_NOOP("ModelReason", "the reader's description is larger than %1 MB"),
            {std::to_string(limits.maxOutput >> 20)});
        return false;
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        reason = whyItEnded(status, reading.errorBytes, limits);
        return false;
    }
    if (!taken)
        reason = refusal;
    return taken;
}

std::optional<std::vector<std::uint8_t>> runReader(const std::vector<std::string>& command,
                                                   const std::string& file,
                                                   const ReaderLimits& limits, std::string& reason,
                                                   const ReaderWait& waiting,
                                                   const ReaderStarted& started)
{
    std::vector<std::uint8_t> bytes;
    const auto keepAll = [&bytes](ByteSource& output, std::string&) {
        std::uint8_t piece[65536];
        while (const std::size_t got = output.read(piece, sizeof piece))
            bytes.insert(bytes.end(), piece, piece + got);
        return true;
    };
    if (!runReader(command, file, limits, reason, keepAll, waiting, started))
        return std::nullopt;
    return bytes;
}
