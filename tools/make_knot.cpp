// Writes the knot the viewer shows: make_knot <output.3DS>
#include "modelfixtures.h"

#include <lib3ds/file.h>

#include <cstdio>

// Frees the scene before looking at the save result, so it is released on both paths; exits 2 on
// wrong usage, 1 when saving fails.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output.3DS>\n", argv[0]);
        return 2;
    }
    Lib3dsFile* knot = ModelFixtures::knot();
    const bool saved = ModelFixtures::save(knot, argv[1]);
    lib3ds_file_free(knot);
    if (!saved) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
        return 1;
    }
    return 0;
}
