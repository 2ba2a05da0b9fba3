#include "scenereading.h"

#include "creasenormals.h"
#include "meshrepair.h"
#include "vertexsharing.h"

#include <assimp/Importer.hpp>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

namespace
{

aiScene* editable(const aiScene* scene)
{
    // The importer owns the scene and edits it in place itself, step by step.
    return const_cast<aiScene*>(scene);
}

} // namespace

const aiScene* readScene(Assimp::Importer& importer, const std::string& path,
                         const std::string& suffix)
{
    (void)suffix;
    const aiScene* read = importer.ReadFile(path, 0);
    if (!read)
        return nullptr;
    aiScene* scene = editable(read);
    dropEmptyMeshes(*scene);
    for (unsigned m = 0; m < scene->mNumMeshes; ++m)
        givePointFaces(*scene->mMeshes[m]);

    // Points and lines are kept apart from triangles, as the library's own
    // command-line tool counts them.
    const unsigned checked = aiProcess_ValidateDataStructure | aiProcess_Triangulate |
                             aiProcess_SortByPType | aiProcess_FindInvalidData |
                             aiProcess_RemoveRedundantMaterials | aiProcess_GenUVCoords |
                             aiProcess_LimitBoneWeights;
    if (!importer.ApplyPostProcessing(checked))
        return nullptr;

    // Smooth across edges whose faces meet at less than 80 degrees: a
    // cube's faces stay flat, a sphere's facets melt into one surface.
    for (unsigned m = 0; m < scene->mNumMeshes; ++m)
        makeCreaseNormals(*scene->mMeshes[m], 80.0f);
    for (unsigned m = 0; m < scene->mNumMeshes; ++m)
        if (eachCornerItsOwnVertex(*scene->mMeshes[m]))
            shareIdenticalVertices(*scene->mMeshes[m]);
    return importer.ApplyPostProcessing(aiProcess_FindInstances | aiProcess_OptimizeMeshes);
}
