#pragma once

#include "materialtextures.h"

#include <lib3ds/types.h>

#include <string>
#include <unordered_map>
#include <vector>

class ModelScene;

// The model drawn the way it was before vertex arrays: each face sent on
// its own in immediate mode (compiled into a display list per mesh), with
// the normals of lib3ds's own smoothing (a corner's turned to its face's
// where it pointed behind it), the look set again wherever it
// changes along the faces, every face in face order. What the arrays draw
// is held against it. Draws the scene of the ModelScene given, in the
// modelview current, leaving GL as ModelScene::drawFrame does; makes its
// own textures from the images beside the model.
class FaceByFaceDraw
{
public:
    FaceByFaceDraw(ModelScene& model, const std::string& folder, ModelImageReader reader);
    ~FaceByFaceDraw();
    FaceByFaceDraw(const FaceByFaceDraw&) = delete;
    FaceByFaceDraw& operator=(const FaceByFaceDraw&) = delete;

    void drawFrame(int frame);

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

    ModelScene& model;
    MaterialTextures textures;
    std::unordered_map<const void*, Lists> lists; // by mesh and frame undone
};
