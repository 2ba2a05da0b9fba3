#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// The bounds a reader process runs in.
struct ReaderLimits {
    int seconds = 20;                                // wall time, enforced here
    int processorSeconds = 30;                       // RLIMIT_CPU, for a reader left alone
    std::uint64_t memoryBytes = std::uint64_t(4) << 30; // RLIMIT_AS
    std::size_t maxOutput = std::size_t(512) << 20;
};

// Called about every 50 ms while a reader runs (a window keeps painting);
// false when what asked for the model no longer wants it (its window has
// closed), which ends the reader there and then.
using ReaderWait = std::function<bool()>;

// Runs command (the program, then its first arguments) with file as its last
// argument, in an empty environment, its standard input empty, within
// limits, and gives what it wrote on its standard output once it ended with
// status 0. Otherwise nothing, and reason set to what went wrong, in words
// for the user.
std::optional<std::vector<std::uint8_t>> runReader(const std::vector<std::string>& command,
                                                   const std::string& file,
                                                   const ReaderLimits& limits, std::string& reason,
                                                   const ReaderWait& waiting = {});
