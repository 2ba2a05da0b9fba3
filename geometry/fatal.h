#pragma once

// Stops the program after printing the failed condition. Unlike assert() this
// stays in release builds: an out-of-range vector index is always fatal.
[[noreturn]] void geometryFatal(const char* condition, const char* file, int line) noexcept;

#define GEOMETRY_CHECK(cond)                                                                       \
    ((cond) ? static_cast<void>(0) : geometryFatal(#cond, __FILE__, __LINE__))
