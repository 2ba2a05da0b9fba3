#pragma once

#include <QObject>

#include <functional>

class QSocketNotifier;

// SIGTERM, SIGINT and SIGHUP (the terminal closed) end the program through
// its event loop rather than at once: the handler only writes a byte down a
// pipe, and the loop, which reads it, runs quit, so that windows close as a
// user closes them, remember where they were and end the reader they wait
// for. A signal ignored when the program started stays ignored. Only one
// may exist at a time.
class QuitOnSignals : public QObject
{
    Q_OBJECT

public:
    explicit QuitOnSignals(std::function<void()> quit, QObject* parent = nullptr);
    ~QuitOnSignals() override;
    QuitOnSignals(const QuitOnSignals&) = delete;
    QuitOnSignals& operator=(const QuitOnSignals&) = delete;

private:
    void received();

    std::function<void()> quit;
    QSocketNotifier* notifier = nullptr;
};

// For a program without an event loop (the commands without a window):
// SIGTERM, SIGINT and SIGHUP kill the readers running and remove the
// temporary file being written, then end the program as the signal would
// have; those ignored when the program started stay ignored.
void endCleanlyOnQuitSignals();
