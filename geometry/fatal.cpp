/*
 * Prints a failed geometry check to stderr, flushes it and aborts the process.
 */
#include "fatal.h"

#include <cstdio>
#include <cstdlib>

void geometryFatal(const char* condition, const char* file, int line) noexcept
{
    std::fprintf(stderr, "ASSERT failure: \"%s\" in file %s, line %d\n", condition, file, line);
    std::fflush(stderr);
    std::abort();
}
