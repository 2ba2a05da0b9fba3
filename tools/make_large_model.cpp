// Writes a static model of many detailed meshes, for the benchmarks and the
// large-model tests: make_large_model <output.3ds> [meshes]
// Each mesh is a torus of 64,082 faces; 16 meshes (the default) make
// 1,025,312 faces, 2 make 128,164.
#include "modelfixtures.h"

#include <lib3ds/file.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s <output.3ds> [meshes]\n", argv[0]);
        return 2;
    }
    const int meshes = argc == 3 ? std::atoi(argv[2]) : ModelFixtures::largeMeshCount;
    if (meshes < 1 || meshes > 64) {
        std::fprintf(stderr, "%s: meshes must be 1 to 64\n", argv[0]);
        return 2;
    }
    Lib3dsFile* model = ModelFixtures::largeModel(meshes);
    const bool saved = ModelFixtures::save(model, argv[1]);
    lib3ds_file_free(model);
    if (!saved) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
        return 1;
    }
    return 0;
}
