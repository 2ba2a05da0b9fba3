#pragma once

#include <QProcess>
#include <QString>

// A private X server for one test program, so that the viewers it starts
// neither see nor disturb the windows, pointer and focus of other tests
// running at the same time.
class XvfbServer {
public:
    XvfbServer();
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    bool isRunning() const { return !name.isEmpty(); }
    QString display() const { return name; } // ":N"
    QString error() const { return failure; }

private:
    QProcess process;
    QString name;
    QString failure;
};

// Makes a child process die with the test that started it, also when the
// test itself is killed (a ctest timeout).
void dieWithParent(QProcess& process);
