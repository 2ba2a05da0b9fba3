#include "modelbounds.h"

#include "mesharrays.h"
#include "meshlists.h"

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
void addMesh(ModelBounds& bounds, const Lib3dsMesh& mesh, Lib3dsMatrix placement)
{
    const std::vector<std::uint8_t> usable = usablePoints(mesh);
    std::vector<bool> seen(mesh.points, false);
    for (Lib3dsDword f = 0; f < mesh.faces; ++f) {
        const Lib3dsFace& face = mesh.faceL[f];
        if (!drawableFace(face, mesh, usable))
            continue;
        for (Lib3dsWord point : face.points) {
            if (seen[point])
                continue;
            seen[point] = true;
            Lib3dsVector placed;
            lib3ds_vector_transform(placed, placement, mesh.pointL[point].pos);
            if (usableVector(placed))
                bounds.add(placed);
        }
    }
}

// As ModelScene draws a node: its evaluated matrix, less its pivot, after
// the mesh's own frame is undone.
void addNode(ModelBounds& bounds, Lib3dsFile* scene, Lib3dsNode* node)
{
    for (Lib3dsNode* child = node->childs; child; child = child->next)
        addNode(bounds, scene, child);
    if (!isDrawnNode(*node))
        return;
    const Lib3dsMesh* mesh = lib3ds_file_mesh_by_name(scene, node->name);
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
    addMesh(bounds, *mesh, placement);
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

ModelBounds sceneBounds(Lib3dsFile* scene, int frame)
{
    ModelBounds bounds;
    if (!scene)
        return bounds;
    lib3ds_file_eval(scene, static_cast<Lib3dsFloat>(frame));
    if (scene->nodes) {
        for (Lib3dsNode* node = scene->nodes; node; node = node->next)
            addNode(bounds, scene, node);
    } else {
        Lib3dsMatrix stored;
        lib3ds_matrix_identity(stored);
        for (Lib3dsMesh* mesh = scene->meshes; mesh; mesh = mesh->next)
            addMesh(bounds, *mesh, stored);
    }
    return bounds;
}
