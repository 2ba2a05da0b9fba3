#include "scenereading.h"

#include "creasenormals.h"
#include "meshrepair.h"
#include "vertexsharing.h"

#include <assimp/Importer.hpp>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

// What each choice below saves, measured on the benchmarks' model of
// 1,025,312 faces written in each format (tools/make_large_model), as the
// viewer runs the reader, the median of three runs on a 15-core machine
// shared with other builds, before (the library's real-time preset at its
// highest quality, less tangents and the splitting of large meshes) and
// after:
//
//   binary STL, 1M faces    2.85 s, 1.70 GB  ->  0.66 s, 283 MB
//   binary STL, 4.1M faces 12.2 s,  7.36 GB  ->  3.5 s,  1.09 GB
//   binary PLY              1.21 s,  395 MB  ->  0.67 s, 195 MB
//   OBJ                     1.34 s,  252 MB  ->  0.64 s, 252 MB
//   GLB                     0.68 s,  165 MB  ->  0.40 s, 198 MB
//
// (peak resident memory; the descriptions come out the same size). The
// GLB's peak grows because its shared faces are given a vertex a corner
// while their normals are made.
namespace
{

aiScene* editable(const aiScene* scene)
{
    // The importer owns the scene and edits it in place itself, step by step.
    return const_cast<aiScene*>(scene);
}

} // namespace

const aiScene* readScene(Assimp::Importer& importer, const std::string& path)
{
    const aiScene* read = importer.ReadFile(path, 0);
    if (!read)
        return nullptr;
    aiScene* scene = editable(read);
    for (unsigned m = 0; m < scene->mNumMeshes; ++m)
        givePointFaces(*scene->mMeshes[m]);
    dropEmptyMeshes(*scene);

    // Points and lines are kept apart from triangles, as the library's own
    // command-line tool counts them.
    if (!importer.ApplyPostProcessing(aiProcess_ValidateDataStructure | aiProcess_Triangulate |
                                      aiProcess_SortByPType))
        return nullptr;
    for (unsigned m = 0; m < scene->mNumMeshes; ++m) {
        dropDegenerateTriangles(*scene->mMeshes[m]);
        mendNormals(*scene->mMeshes[m]);
    }
    // Not taken, as the large models measure them: the library's own
    // normals and join (see creasenormals.h and vertexsharing.h) and its
    // search for degenerate faces (8 % of a 4M-face STL's time by the
    // library's own step timer; see meshrepair.h); the reordering of faces
    // for a vertex cache (0.1 s more of the 1M-face STL's 0.7 s, and
    // nothing measured to pay it back in the drawing); tangents, which the
    // description does not hold; the splitting of large meshes, which
    // copies a mesh of a million faces once more.
    if (!importer.ApplyPostProcessing(aiProcess_FindInvalidData |
                                      aiProcess_RemoveRedundantMaterials | aiProcess_GenUVCoords |
                                      aiProcess_LimitBoneWeights))
        return nullptr;
    // Smooth across edges whose faces meet at less than 80 degrees: a
    // cube's faces stay flat, a sphere's facets melt into one surface.
    for (unsigned m = 0; m < scene->mNumMeshes; ++m)
        makeCreaseNormals(*scene->mMeshes[m], 80.0f);
    // The library gives STL, OBJ, COLLADA and FBX meshes a vertex for
    // every corner whatever the file shares; a mesh already shared (glTF,
    // a binary PLY) comes out as it went in, for one hash a vertex.
    for (unsigned m = 0; m < scene->mNumMeshes; ++m)
        shareIdenticalVertices(*scene->mMeshes[m]);
    // A mesh whose every triangle covered nothing.
    dropEmptyMeshes(*scene);
    // Kept, for a mesh shown by several nodes is held once: on the large
    // models these two cost nothing the runs' spread shows.
    return importer.ApplyPostProcessing(aiProcess_FindInstances | aiProcess_OptimizeMeshes);
}
