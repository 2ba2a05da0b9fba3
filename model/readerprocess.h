#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// The address space a reader may take: half the machine's memory, at most
// 4 GB, so that a reader at its limit leaves the viewer and the rest room.
std::uint64_t readerMemoryBound();

// The largest description the viewer takes: what the most it draws can
// need, within a quarter of the machine's memory.
std::size_t descriptionBound();

// The bounds a reader process runs in.
struct ReaderLimits {
    int seconds = 20;                                // silence on its pipes, enforced here
    int processorSeconds = 30;                       // RLIMIT_CPU, for a reader left alone
    std::uint64_t memoryBytes = readerMemoryBound(); // RLIMIT_AS
    std::size_t maxOutput = descriptionBound();
};

// Called about every 50 ms while a reader runs (a window keeps painting);
// false when what asked for the model no longer wants it (its window has
// closed), which ends the reader there and then.
using ReaderWait = std::function<bool()>;

// Told the reader's process ID once it runs, which is also its process
// group's.
using ReaderStarted = std::function<void(int pid)>;

class ByteSource;

// Takes a reader's output as it arrives: reads it from output, which ends
// where the reader's output ends or where it has to be given up, and says
// whether it took it; where not, refusal says why.
using ReaderConsumer = std::function<bool(ByteSource& output, std::string& refusal)>;

// Runs command (the program, then its first arguments) with file as its last
// argument, in an empty environment, its standard input empty and no other
// descriptor than its three, in a process group of its own, within limits,
// and gives what it wrote on its standard output once it ended with status
// 0. Otherwise nothing, and reason set to what went wrong, in words for the
// user. Whichever way it ends, the reader's whole group is killed and the
// reader reaped before this returns.
//
// The reader is also killed when the thread that called this ends (the
// kernel's parent-death signal follows the thread that forked it): this
// thread waits for it here, so that is only when the whole program ends.
std::optional<std::vector<std::uint8_t>> runReader(const std::vector<std::string>& command,
                                                   const std::string& file,
                                                   const ReaderLimits& limits, std::string& reason,
                                                   const ReaderWait& waiting = {},
                                                   const ReaderStarted& started = {});

// The same, its output handed to consume on this thread as it arrives;
// true when consume took it and the reader then ended with status 0.
// However consume ends, the reader is waited for as above, and how it ended
// comes before what consume said: a description it cut short by crashing
// is told as the crash.
bool runReader(const std::vector<std::string>& command, const std::string& file,
               const ReaderLimits& limits, std::string& reason, const ReaderConsumer& consume,
               const ReaderWait& waiting = {}, const ReaderStarted& started = {});

// Kills the process groups of every reader this program has running, from
// any thread; it only calls kill(), so a signal handler may call it before
// the program ends. The readers are still reaped by whoever runs them.
void killRunningReaders() noexcept;
