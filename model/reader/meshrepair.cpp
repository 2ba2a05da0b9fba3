/*
 * Changes an Assimp scene in place so that its meshes hold only what can be drawn. One function
 * works on the scene's list of meshes and the nodes that index it, the other two on the faces of a
 * single mesh. Order matters: a mesh of vertices without faces must get its point faces before
 * dropEmptyMeshes sees it, or it is deleted, and a mesh whose triangles all go is deleted only if
 * dropEmptyMeshes runs afterwards.
 */
#include "meshrepair.h"

#include <assimp/scene.h>

#include <utility>
#include <vector>

void dropEmptyMeshes(aiScene& scene)
{
    constexpr unsigned gone = ~0u;
    // Old index to new: for a full, an empty and a full mesh it holds 0, gone, 1, so a node
    // listing {1, 2} ends up listing {1}. Its size stays the old count, which the check on the
    // nodes' indices relies on.
    std::vector<unsigned> newIndex(scene.mNumMeshes, gone);
    unsigned kept = 0;
    for (unsigned m = 0; m < scene.mNumMeshes; ++m) {
        aiMesh* mesh = scene.mMeshes[m];
        if (mesh->mNumVertices == 0 || mesh->mNumFaces == 0) {
            delete mesh;
            continue;
        }
        newIndex[m] = kept;
        scene.mMeshes[kept++] = mesh;
    }
    if (kept == scene.mNumMeshes)
        return;
    scene.mNumMeshes = kept;
    std::vector<aiNode*> pending;
    if (scene.mRootNode)
        pending.push_back(scene.mRootNode);
    while (!pending.empty()) {
        aiNode* node = pending.back();
        pending.pop_back();
        unsigned shown = 0;
        for (unsigned i = 0; i < node->mNumMeshes; ++i)
            if (node->mMeshes[i] < newIndex.size() && newIndex[node->mMeshes[i]] != gone)
                node->mMeshes[shown++] = newIndex[node->mMeshes[i]];
        node->mNumMeshes = shown;
        for (unsigned c = 0; c < node->mNumChildren; ++c)
            pending.push_back(node->mChildren[c]);
    }
}

void givePointFaces(aiMesh& mesh)
{
    if (mesh.mNumFaces != 0 || mesh.mNumVertices == 0)
        return;
    delete[] mesh.mFaces; // an array of none, where the library made one
    mesh.mFaces = new aiFace[mesh.mNumVertices];
    mesh.mNumFaces = mesh.mNumVertices;
    for (unsigned v = 0; v < mesh.mNumVertices; ++v) {
        mesh.mFaces[v].mNumIndices = 1;
        // Each face owns its array and frees it with delete[], so even one index needs an array of
        // its own.
        mesh.mFaces[v].mIndices = new unsigned[1]{v};
    }
    mesh.mPrimitiveTypes = aiPrimitiveType_POINT;
}

void dropDegenerateTriangles(aiMesh& mesh)
{
    if (mesh.mPrimitiveTypes != (mesh.mPrimitiveTypes & (aiPrimitiveType_TRIANGLE |
                                                          aiPrimitiveType_NGONEncodingFlag)))
        return;
    const auto at = [&mesh](const aiFace& face, unsigned i) -> const aiVector3D& {
        return mesh.mVertices[face.mIndices[i]];
    };
    unsigned kept = 0;
    for (unsigned f = 0; f < mesh.mNumFaces; ++f) {
        aiFace& face = mesh.mFaces[f];
        // Positions are compared, not indices, so corners 4 and 9 at the same point count as one.
        if (face.mNumIndices == 3 &&
            (at(face, 0) == at(face, 1) || at(face, 1) == at(face, 2) || at(face, 0) == at(face, 2)))
            continue;
        aiFace& keeping = mesh.mFaces[kept++];
        std::swap(keeping.mNumIndices, face.mNumIndices);
        std::swap(keeping.mIndices, face.mIndices);
    }
    // The faces past kept hold the dropped ones' indices, which the mesh's
    // array of faces frees with it.
    mesh.mNumFaces = kept;
}
