#include "modelbounds.h"

#include "mesharrays.h"
#include "meshlists.h"
#include "modelmotion.h"
#include "modelscene.h"

#include <lib3ds/file.h>
#include <lib3ds/matrix.h>
#include <lib3ds/mesh.h>
#include <lib3ds/node.h>
#include <lib3ds/vector.h>

#include <algorithm>
#include <vector>

namespace
{

// Adds the points of mesh's drawable faces, each placed by placement.
void addMesh(ModelBounds& bounds, const ModelScene& model, const Lib3dsMesh& mesh,
             Lib3dsMatrix placement)
{
    const std::vector<bool> drawn = model.drawnPointsOf(mesh);
    for (Lib3dsDword point = 0; point < drawn.size(); ++point) {
        if (!drawn[point])
            continue;
        Lib3dsVector placed;
        lib3ds_vector_transform(placed, placement, mesh.pointL[point].pos);
        if (usableVector(placed))
            bounds.add(placed);
    }
}

// As ModelScene draws a node: its evaluated matrix, less its pivot, after
// the mesh's own frame is undone.
void addNode(ModelBounds& bounds, const ModelScene& model, Lib3dsNode* node)
{
    for (Lib3dsNode* child = node->childs; child; child = child->next)
        addNode(bounds, model, child);
    if (!isDrawnNode(*node))
        return;
    const Lib3dsMesh* mesh = lib3ds_file_mesh_by_name(model.scene, node->name);
    if (!mesh)
        return;
    Lib3dsMatrix placement;
    lib3ds_matrix_copy(placement, node->matrix);
    Lib3dsVector pivot;
    for (int i = 0; i < 3; ++i)
        pivot[i] = -node->data.object.pivot[i];
    lib3ds_matrix_translate(placement, pivot);
    Lib3dsMatrix undoFrame;
    meshFrameInverse(*mesh, undoFrame);
    lib3ds_matrix_mult(placement, undoFrame);
    addMesh(bounds, model, *mesh, placement);
}

} // namespace

void ModelBounds::add(const float point[3]) noexcept
{
    for (int i = 0; i < 3; ++i) {
        min[i] = empty ? point[i] : std::min(min[i], point[i]);
        max[i] = empty ? point[i] : std::max(max[i], point[i]);
    }
    empty = false;
}

std::array<float, 3> ModelBounds::centre() const noexcept
{
    return {(min[0] + max[0]) / 2, (min[1] + max[1]) / 2, (min[2] + max[2]) / 2};
}

ModelBounds sceneBounds(const ModelScene& model, int frame)
{
    ModelBounds bounds;
    Lib3dsFile* scene = model.scene;
    if (!scene)
        return bounds;
    evaluateScene(scene, static_cast<float>(frame));
    if (scene->nodes) {
        for (Lib3dsNode* node = scene->nodes; node; node = node->next)
            addNode(bounds, model, node);
    } else {
        Lib3dsMatrix stored;
        lib3ds_matrix_identity(stored);
        for (Lib3dsMesh* mesh = scene->meshes; mesh; mesh = mesh->next)
            addMesh(bounds, model, *mesh, stored);
    }
    return bounds;
}
