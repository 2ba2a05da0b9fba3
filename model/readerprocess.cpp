#include "readerprocess.h"

#include "filehandle.h"
#include "librarywords.h"
#include "reasontext.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

namespace
{

struct Pipe {
    FileHandle read;
    FileHandle write;
};

bool makePipe(Pipe& pipe)
{
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        return false;
    pipe.read.reset(fds[0]);
    pipe.write.reset(fds[1]);
    return true;
}

// In the child, between fork and exec: only calls that are safe there.
[[noreturn]] void startReader(char* const argv[], int output, int errors, int execFailure,
                              const ReaderLimits& limits)
{
    const int nothing = ::open("/dev/null", O_RDONLY);
    if (nothing < 0 || ::dup2(nothing, STDIN_FILENO) < 0 || ::dup2(output, STDOUT_FILENO) < 0 ||
        ::dup2(errors, STDERR_FILENO) < 0)
        ::_exit(127);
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

// What becomes of bytes past the limit: the description ends there, the
// reader's words are only kept up to it while the pipe is still emptied, so
// that the reader never waits on a pipe nobody reads.
enum class PastLimit { stop, drop };

// Reads what is there without blocking; false at the end of the stream.
bool drain(int fd, std::vector<std::uint8_t>& into, std::size_t limit, PastLimit past,
           bool& tooMuch)
{
    std::uint8_t buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            const std::size_t room = limit - std::min(limit, into.size());
            if (std::size_t(n) > room) {
                tooMuch = true;
                if (past == PastLimit::stop)
                    return false;
            }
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

} // namespace

std::optional<std::vector<std::uint8_t>> runReader(const std::vector<std::string>& command,
                                                   const std::string& file,
                                                   const ReaderLimits& limits, std::string& reason,
                                                   const ReaderWait& waiting)
{
    if (command.empty()) {
        reason = reasonText(
            QT_TRANSLATE_NOOP("ModelReason", "there is no reader program for this format"));
        return std::nullopt;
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
        return std::nullopt;
    };
    Pipe output, errors, execFailure;
    if (!makePipe(output) || !makePipe(errors) || !makePipe(execFailure))
        return notStarted(errno);
    const pid_t child = ::fork();
    if (child < 0)
        return notStarted(errno);
    if (child == 0)
        startReader(argv.data(), output.write.get(), errors.write.get(), execFailure.write.get(),
                    limits);
    output.write.reset();
    errors.write.reset();
    execFailure.write.reset();
    ::fcntl(output.read.get(), F_SETFL, O_NONBLOCK);
    ::fcntl(errors.read.get(), F_SETFL, O_NONBLOCK);

    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(limits.seconds);
    std::vector<std::uint8_t> bytes, errorBytes;
    bool outputOpen = true, errorsOpen = true, tooMuch = false, late = false, unwanted = false;
    while ((outputOpen || errorsOpen) && !tooMuch && !unwanted) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) {
            late = true;
            break;
        }
        pollfd watched[2] = {{outputOpen ? output.read.get() : -1, POLLIN, 0},
                             {errorsOpen ? errors.read.get() : -1, POLLIN, 0}};
        const int ready = ::poll(watched, 2, static_cast<int>(std::min<long long>(left, 50)));
        if (ready < 0 && errno != EINTR)
            break;
        if (outputOpen && watched[0].revents != 0)
            outputOpen =
                drain(output.read.get(), bytes, limits.maxOutput, PastLimit::stop, tooMuch);
        bool ignored = false;
        if (errorsOpen && watched[1].revents != 0)
            errorsOpen = drain(errors.read.get(), errorBytes, 4096, PastLimit::drop, ignored);
        unwanted = waiting && !waiting();
    }
    // A reader that closed its output may still not end: it too is given
    // until the deadline.
    int status = 0;
    pid_t ended = 0;
    while (!late && !tooMuch && !unwanted && (ended = ::waitpid(child, &status, WNOHANG)) == 0) {
        if (Clock::now() >= deadline)
            late = true;
        else
            ::usleep(10000);
    }
    if (ended <= 0) {
        ::kill(child, SIGKILL);
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }

    int execError = 0;
    if (::read(execFailure.read.get(), &execError, sizeof execError) == sizeof execError) {
        reason =
            reasonText(QT_TRANSLATE_NOOP("ModelReason", "the reader %1 could not be started (%2)"),
                       {command.front(), std::strerror(execError)});
        return std::nullopt;
    }
    if (unwanted) {
        reason = reasonText(QT_TRANSLATE_NOOP("ModelReason", "its reading was given up"));
        return std::nullopt;
    }
    if (late) {
        reason =
            reasonText(QT_TRANSLATE_NOOP("ModelReason", "the reader took longer than %1 seconds"),
                       {std::to_string(limits.seconds)});
        return std::nullopt;
    }
    if (tooMuch) {
        reason = reasonText(
            QT_TRANSLATE_NOOP("ModelReason", "the reader's description is larger than %1 MB"),
            {std::to_string(limits.maxOutput >> 20)});
        return std::nullopt;
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        reason = whyItEnded(status, errorBytes, limits);
        return std::nullopt;
    }
    return bytes;
}
