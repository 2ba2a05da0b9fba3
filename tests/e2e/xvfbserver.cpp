#include "xvfbserver.h"

#include <QProcess>

#include <chrono>
#include <csignal>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

void dieWithParent(QProcess& process)
{
    process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
}

namespace
{

constexpr int startTimeoutMs = 60000;

// Reads the display number Xvfb writes once it accepts clients.
QByteArray readAnswer(int fd)
{
    QByteArray answer;
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(startTimeoutMs);
    while (!answer.contains('\n') && std::chrono::steady_clock::now() < deadline) {
        pollfd ready{fd, POLLIN, 0};
        if (poll(&ready, 1, 500) <= 0)
            continue;
        char buffer[32];
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0)
            break; // the server ended
        answer.append(buffer, n);
    }
    return answer;
}

} // namespace

XvfbServer::XvfbServer(int depth)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        failure = QStringLiteral("no pipe for Xvfb");
        return;
    }
    // Nothing is allocated between fork and exec: the test may have threads.
    const std::string fd = std::to_string(pipeEnds[1]);
    const std::string screen = "1280x1024x" + std::to_string(depth);
    // What a sanitizer run preloads into the viewer is not for the server.
    std::vector<char*> environment;
    for (char** variable = environ; *variable; ++variable)
        if (std::strncmp(*variable, "LD_PRELOAD=", 11) != 0)
            environment.push_back(*variable);
    environment.push_back(nullptr);
    char* const arguments[] = {const_cast<char*>("Xvfb"),      const_cast<char*>("-displayfd"),
                               const_cast<char*>(fd.c_str()),  const_cast<char*>("-screen"),
                               const_cast<char*>("0"),         const_cast<char*>(screen.c_str()),
                               const_cast<char*>("-nolisten"), const_cast<char*>("tcp"),
                               const_cast<char*>("-noreset"),  nullptr};
    const pid_t parent = getpid();
    server = fork();
    if (server == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent)
            _exit(127);
        close(pipeEnds[0]);
        // It reports every display number it finds taken on the way.
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
        // -displayfd picks a free display itself and writes its number to fd.
        execvpe("Xvfb", arguments, environment.data());
        _exit(127);
    }
    close(pipeEnds[1]);
    if (server < 0) {
        close(pipeEnds[0]);
        failure = QStringLiteral("could not start Xvfb");
        return;
    }
    const QByteArray answer = readAnswer(pipeEnds[0]);
    close(pipeEnds[0]);
    bool ok = false;
    const int number = answer.trimmed().toInt(&ok);
    if (!ok) {
        failure = QStringLiteral("Xvfb did not start (is it installed?)");
        return;
    }
    name = QStringLiteral(":%1").arg(number);
}

XvfbServer::~XvfbServer()
{
    if (server <= 0)
        return;
    kill(server, SIGTERM);
    for (int i = 0; i < 100; ++i) {
        if (waitpid(server, nullptr, WNOHANG) == server)
            return;
        usleep(100000);
    }
    kill(server, SIGKILL);
    waitpid(server, nullptr, 0);
}
