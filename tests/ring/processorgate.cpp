/*
 * Runs a test only on a processor that has the instruction sets it was compiled for. main walks
 * the null-terminated list of names, asks processorHas about each, and hands over to runGatedTests
 * once none is lacking. At the first one lacking it prints a line and returns skippedExitCode.
 */
#include "processorgate.h"

#include <cstdio>
#include <cstring>

namespace
{

struct InstructionSet {
    const char* name;
    bool present;
};

// __builtin_cpu_supports takes only a literal name; these are the sets a
// compiler targeting a newer x86-64 processor than the baseline may use.
bool processorHas(const char* name)
{
    __builtin_cpu_init();
    const InstructionSet known[] = {
        {"sse3", __builtin_cpu_supports("sse3") != 0},
        {"ssse3", __builtin_cpu_supports("ssse3") != 0},
        {"sse4.1", __builtin_cpu_supports("sse4.1") != 0},
        {"sse4.2", __builtin_cpu_supports("sse4.2") != 0},
        {"popcnt", __builtin_cpu_supports("popcnt") != 0},
        {"avx", __builtin_cpu_supports("avx") != 0},
        {"avx2", __builtin_cpu_supports("avx2") != 0},
        {"fma", __builtin_cpu_supports("fma") != 0},
        {"bmi", __builtin_cpu_supports("bmi") != 0},
        {"bmi2", __builtin_cpu_supports("bmi2") != 0},
        {"avx512f", __builtin_cpu_supports("avx512f") != 0},
        {"avx512vl", __builtin_cpu_supports("avx512vl") != 0},
        {"avx512bw", __builtin_cpu_supports("avx512bw") != 0},
        {"avx512dq", __builtin_cpu_supports("avx512dq") != 0},
    };
    // A name the table does not hold counts as lacking, so a set missing here skips the test
    // instead of risking an illegal instruction.
    for (const InstructionSet& set : known)
        if (std::strcmp(set.name, name) == 0)
            return set.present;
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    // An empty list goes straight to the tests.
    for (const char* const* set = compiledInstructionSets; *set; ++set)
        if (!processorHas(*set)) {
            std::printf("SKIP: this processor lacks %s, which this build of the test uses\n", *set);
            return skippedExitCode;
        }
    return runGatedTests(argc, argv);
}
