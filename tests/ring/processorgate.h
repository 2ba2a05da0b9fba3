#pragma once

// The entry of a test that may be built for more than the baseline
// processor (processorgate.cpp, built for the baseline alone): on a processor
// lacking an instruction set the test was compiled for, it reports the test
// skipped with skippedExitCode before running any of the test's code.

constexpr int skippedExitCode = 77;

// The instruction sets the test was compiled for beyond the baseline, by the
// names __builtin_cpu_supports knows, ending with a null pointer. Data, so
// that reading it runs nothing compiled for them.
extern const char* const compiledInstructionSets[];

// The test proper, run once the processor is known to have them.
int runGatedTests(int argc, char** argv);
