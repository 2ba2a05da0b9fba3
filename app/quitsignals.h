#pragma once

#include <QObject>

#include <functional>

class QSocketNotifier;

// SIGTERM and SIGINT end the program through its event loop rather than at
// once: the handler only writes a byte down a pipe, and the loop, which
// reads it, runs quit, so that windows close as a user closes them and
// remember where they were. Only one may exist at a time.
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
