/*
 * A second thread checks about every 200 ms and ends the process once work begun by start()
 * outlasts the limit without a stop().
 */
#include "watchdog.h"

#include <cstdio>
#include <cstdlib>

// The thread member is declared last because watch() uses the others at once.
Watchdog::Watchdog(std::chrono::seconds limit) : limit(limit), thread([this] { watch(); }) {}

Watchdog::~Watchdog()
{
    {
        std::lock_guard guard(lock);
        quitting = true;
    }
    changed.notify_all();
    thread.join();
}

void Watchdog::start(const std::string& what)
{
    {
        std::lock_guard guard(lock);
        current = what;
        started = std::chrono::steady_clock::now();
        running = true;
    }
    changed.notify_all();
}

void Watchdog::stop()
{
    std::lock_guard guard(lock);
    running = false;
}

void Watchdog::watch()
{
    std::unique_lock guard(lock);
    while (!quitting) {
        if (running && std::chrono::steady_clock::now() - started > limit) {
            std::fprintf(stderr, "FAIL: %s still running after %lld s: it hangs\n", current.c_str(),
                         static_cast<long long>(limit.count()));
            std::fflush(stderr);
            // Unlike exit(), this runs no static destructors, which could block on the hung work.
            std::_Exit(1);
        }
        // Waiting releases the lock, letting start() and stop() in.
        changed.wait_for(guard, std::chrono::milliseconds(200));
    }
}
