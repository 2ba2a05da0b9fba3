#include "quitsignals.h"

#include "readerprocess.h"
#include "safewrite.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <iterator>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace
{

constexpr int quitSignals[] = {SIGTERM, SIGINT, SIGHUP};

int signalPipe[2] = {-1, -1};

void onSignal(int)
{
    // The write may change errno under the code that was interrupted.
    const int saved = errno;
    const char byte = 1;
    // Non-blocking: a loop that has not read earlier bytes yet needs no more.
    [[maybe_unused]] const ssize_t n = ::write(signalPipe[0], &byte, 1);
    errno = saved;
}

void handle(int number, void (*handler)(int), int flags = SA_RESTART)
{
    struct sigaction action {
    };
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = flags;
    ::sigaction(number, &action, nullptr);
}

// A signal the program was started with ignored (nohup, a background job
// of a script) stays ignored, as whoever started it asked.
bool ignoredFromTheStart(int number)
{
    struct sigaction current {
    };
    return ::sigaction(number, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}

// Which of quitSignals QuitOnSignals handles, to give back to the default.
bool handledByTheLoop[std::size(quitSignals)] = {};

// The handler is reset to the default as it is entered, and the signal
// stays blocked while it runs: raised again, it ends the program once the
// handler returns, with the status the signal gives.
void cleanUpAndEnd(int number)
{
    killRunningReaders();
    removeFileInProgress();
    ::raise(number);
}

} // namespace

QuitOnSignals::QuitOnSignals(std::function<void()> quit, QObject* parent)
    : QObject(parent), quit(std::move(quit))
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, signalPipe) != 0)
        return;
    notifier = new QSocketNotifier(signalPipe[1], QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &QuitOnSignals::received);
    for (std::size_t i = 0; i < std::size(quitSignals); ++i) {
        handledByTheLoop[i] = !ignoredFromTheStart(quitSignals[i]);
        if (handledByTheLoop[i])
            handle(quitSignals[i], onSignal);
    }
}

QuitOnSignals::~QuitOnSignals()
{
    if (!notifier)
        return;
    for (std::size_t i = 0; i < std::size(quitSignals); ++i)
        if (handledByTheLoop[i])
            handle(quitSignals[i], SIG_DFL);
    delete notifier;
    ::close(signalPipe[0]);
    ::close(signalPipe[1]);
    signalPipe[0] = signalPipe[1] = -1;
}

void QuitOnSignals::received()
{
    // Emptied completely, so signals that piled up cause one call.
    char bytes[16];
    while (::read(signalPipe[1], bytes, sizeof bytes) > 0) {
    }
    if (quit)
        quit();
}

void endCleanlyOnQuitSignals()
{
    for (const int number : quitSignals)
        if (!ignoredFromTheStart(number))
            handle(number, cleanUpAndEnd, SA_RESETHAND);
}
