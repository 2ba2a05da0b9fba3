#pragma once

#include "materialtextures.h"
#include "meshlists.h"
#include "modelbounds.h"
#include "scenedata.h"

#include <lib3ds/types.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

// A 3DS file as lib3ds reads it whole, its faces where lib3ds keeps them:
// what the player turns into arrays and frees.
using FileAsRead = std::unique_ptr<Lib3dsFile, void (*)(Lib3dsFile*)>;
FileAsRead fileAsRead(const std::string& path);

// The model drawn the way it was before vertex arrays: each face sent on
// its own in immediate mode (compiled into a display list per mesh), with
// the normals of lib3ds's own smoothing (a corner's turned to its face's
// where it pointed behind it), the look set again wherever it
// changes along the faces, every face in face order, each node where
// lib3ds's keyframer puts it. What the player draws is held against it.
// Draws the file given, which must outlive it, in the modelview current,
// leaving GL as ModelScene::drawFrame does; makes its own textures from
// the images beside the model.
class FaceByFaceDraw
{
public:
    FaceByFaceDraw(Lib3dsFile& file, const std::string& folder, ModelImageReader reader);
    ~FaceByFaceDraw();
    FaceByFaceDraw(const FaceByFaceDraw&) = delete;
    FaceByFaceDraw& operator=(const FaceByFaceDraw&) = delete;

    void drawFrame(int frame);
    // The box of the points of the faces drawn at frame, each placed as it
    // is drawn, in lib3ds's own arithmetic.
    ModelBounds boundsAt(int frame);

    // The faces that path drew of a mesh, and the normals it sent for
    // them, three a face.
    static std::vector<Lib3dsFace> drawableFaces(const Lib3dsMesh& mesh);
    static std::vector<Lib3dsVector> libraryNormals(const Lib3dsMesh& mesh,
                                                    std::vector<Lib3dsFace>& faces);

private:
    struct Lists {
        unsigned int opaque = 0;
        unsigned int blended = 0;
    };
    void drawPass(bool blended);
    void drawNode(Lib3dsNode* node, bool blended);
    const Lists& listsOf(const Lib3dsMesh& mesh, bool undoMeshFrame);

    // The look of a face naming material.
    Look lookOf(const char* material);

    Lib3dsFile& file;
    std::vector<Scene::Material> materials; // the first of each name
    std::unordered_map<std::string, std::size_t> materialByName;
    MaterialTextures textures;
    std::unordered_map<const void*, Lists> lists; // by mesh and frame undone
};
