// Writes the fuzzer's inputs made by code: "seeds FOLDER" every fixture,
// "reproducers FOLDER" the crash reproducers kept among the regressions.
#include "fuzzinputs.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    const std::string what = argc == 3 ? argv[1] : "";
    if (what == "seeds")
        return writeFiles(fixtureFiles(), argv[2]) ? 0 : 1;
    if (what == "reproducers")
        return writeFiles(crashReproducers(), argv[2]) ? 0 : 1;
    std::fprintf(stderr, "usage: %s seeds|reproducers FOLDER\n", argv[0]);
    return 2;
}
