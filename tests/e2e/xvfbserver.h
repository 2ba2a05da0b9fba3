#pragma once

#include <QString>

#include <sys/types.h>

// A private X server for one test program, so that the viewers it starts
// neither see nor disturb the windows, pointer and focus of other tests
// running at the same time. Started without Qt's process classes, so that
// it can come up before the test's own application object, which may want
// to show windows on it. Its one screen is 1280 x 1024 at the colour depth
// asked for.
class XvfbServer
{
public:
    explicit XvfbServer(int depth = 24);
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    bool isRunning() const { return !name.isEmpty(); }
    QString display() const { return name; } // ":N"
    QString error() const { return failure; }

private:
    pid_t server = -1;
    QString name;
    QString failure;
};

class QProcess;
// Makes a child process die with the test that started it, also when the
// test itself is killed (a ctest timeout).
void dieWithParent(QProcess& process);
