#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

// Ends the process with a message when one piece of work outlives its
// limit: a hang shows as a failure naming what hung, not as a test timeout.
// The limit is far above what any piece needs on a loaded machine.
class Watchdog
{
public:
    explicit Watchdog(std::chrono::seconds limit);
    ~Watchdog();
    void start(const std::string& what);
    void stop();

private:
    void watch();

    std::chrono::seconds limit;
    std::mutex lock;
    std::condition_variable changed;
    std::string current;
    std::chrono::steady_clock::time_point started;
    bool running = false;
    bool quitting = false;
    std::thread thread;
};
