// Writes a static model of many detailed meshes, for the benchmarks and the
// large-model tests: make_large_model <output> [meshes]
// Each mesh is a torus of 64,082 faces; 16 meshes (the default) make
// 1,025,312 faces, 2 make 128,164 and 128 make 8,202,496, the most the
// viewer draws. The output's suffix chooses its format:
// .3ds, or the same faces as binary STL, binary PLY, OBJ or GLB.
#include "largemodelformats.h"
#include "modelfixtures.h"

#include <lib3ds/file.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s <output.3ds|.stl|.ply|.obj|.glb> [meshes]\n", argv[0]);
        return 2;
    }
    const int meshes = argc == 3 ? std::atoi(argv[2]) : ModelFixtures::largeMeshCount;
    if (meshes < 1 || meshes > 128) {
        std::fprintf(stderr, "%s: meshes must be 1 to 128\n", argv[0]);
        return 2;
    }
    Lib3dsFile* model = ModelFixtures::largeModel(meshes);
    const std::string path = argv[1];
    const bool as3ds = path.size() > 4 && (path.ends_with(".3ds") || path.ends_with(".3DS"));
    const bool saved = as3ds ? ModelFixtures::save(model, path) : saveMeshesAs(*model, path);
    lib3ds_file_free(model);
    if (!saved) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
        return 1;
    }
    return 0;
}
