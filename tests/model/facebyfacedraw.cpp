/*
 * Draws a 3DS model through OpenGL display lists built one face at a time, and measures the box of
 * the points it draws. Drawing a frame evaluates the scene first, then walks the nodes, or the
 * bare meshes when there are none, twice: once for opaque faces and once for blended ones. A
 * mesh's pair of lists is compiled the first time it is needed and kept until destruction, so
 * construction aside, GL work starts with the first frame. The bounds follow the same walk and the
 * same matrix order on the CPU, without touching GL.
 */
#include "facebyfacedraw.h"

#include "lib3dsscene.h"
#include "mesharrays.h"
#include "meshlists.h"
#include "modelmotion.h"

#include <GL/gl.h>
#include <lib3ds/file.h>
#include <lib3ds/material.h>
#include <lib3ds/matrix.h>
#include <lib3ds/mesh.h>
#include <lib3ds/node.h>
#include <lib3ds/vector.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{

// lib3ds averages at most this many face normals at a point; faces at a
// more crowded point are drawn flat.
constexpr std::size_t smoothedFacesPerPoint = 128;

// As the face-by-face path turned a corner whose normal points behind its
// face to the face's own normal.
void agreeWithFace(const Lib3dsMesh& mesh, const Lib3dsFace& face, Lib3dsVector* corners)
{
    const float* a = mesh.pointL[face.points[0]].pos;
    const float* b = mesh.pointL[face.points[1]].pos;
    const float* c = mesh.pointL[face.points[2]].pos;
    const double u[3] = {double(b[0]) - a[0], double(b[1]) - a[1], double(b[2]) - a[2]};
    const double v[3] = {double(c[0]) - a[0], double(c[1]) - a[1], double(c[2]) - a[2]};
    const double n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2],
                         u[0] * v[1] - u[1] * v[0]};
    const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    // Written as a negation so that a NaN length also returns; a face without area has no normal
    // to offer, and its corners stay as they were.
    if (!(length > 0.0) || !std::isfinite(length))
        return;
    for (int i = 0; i < 3; ++i) {
        float* corner = corners[i];
        const double along = corner[0] * n[0] + corner[1] * n[1] + corner[2] * n[2];
        // A corner at right angles to the face, or one holding NaN, fails this test too and takes
        // the face normal.
        if (along > 0.0)
            continue;
        for (int k = 0; k < 3; ++k)
            corner[k] = static_cast<float>(n[k] / length);
    }
}

} // namespace

FileAsRead fileAsRead(const std::string& path)
{
    // A failed load gives null, for which unique_ptr never calls the deleter, so callers must test
    // the result.
    return {lib3ds_file_load(path.c_str()), &lib3ds_file_free};
}

std::vector<Lib3dsFace> FaceByFaceDraw::drawableFaces(const Lib3dsMesh& mesh)
{
    const std::vector<std::uint8_t> usable = usablePoints(mesh);
    std::vector<Lib3dsFace> faces;
    std::vector<std::size_t> smoothedUses(mesh.points, 0);
    for (Lib3dsDword f = 0; f < mesh.faces; ++f) {
        if (!drawableFace(mesh.faceL[f], mesh, usable))
            continue;
        faces.push_back(mesh.faceL[f]);
        if (faces.back().smoothing != 0)
            for (Lib3dsWord point : faces.back().points)
                ++smoothedUses[point];
    }
    // Needs a second pass, as the counts are complete only after the last face. A point used by
    // 128 smoothed faces keeps them smooth; with 129, all of them go flat. Counts are not lowered
    // as faces go flat, so the outcome does not depend on face order.
    for (Lib3dsFace& face : faces)
        for (Lib3dsWord point : face.points)
            if (smoothedUses[point] > smoothedFacesPerPoint)
                face.smoothing = 0;
    return faces;
}

std::vector<Lib3dsVector> FaceByFaceDraw::libraryNormals(const Lib3dsMesh& mesh,
                                                         std::vector<Lib3dsFace>& faces)
{
    std::vector<Lib3dsVector> normals(3 * faces.size());
    if (faces.empty())
        return normals;
    // A shallow copy that borrows the filtered faces and shares every other array with mesh, so it
    // must not be freed through lib3ds.
    Lib3dsMesh drawn = mesh;
    drawn.faces = static_cast<Lib3dsDword>(faces.size());
    drawn.faceL = faces.data();
    lib3ds_mesh_calculate_normals(&drawn, normals.data());
    for (std::size_t p = 0; p < faces.size(); ++p)
        agreeWithFace(mesh, faces[p], &normals[3 * p]);
    return normals;
}

FaceByFaceDraw::FaceByFaceDraw(Lib3dsFile& file, const std::string& folder,
                               ModelImageReader reader)
    : file(file), textures(folder, std::move(reader))
{
    // The first material of a name wins: names A, B, A fill indices 0 and 1 and the third is
    // skipped. Looks point into this vector, so it must not grow afterwards.
    for (const Lib3dsMaterial* material = file.materials; material; material = material->next)
        if (materialByName.try_emplace(material->name, materials.size()).second)
            materials.push_back(materialOfLib3ds(*material));
    textures.readMaps(materials);
}

Look FaceByFaceDraw::lookOf(const char* material)
{
    Look look;
    const auto found = materialByName.find(material);
    // A face with no material name, or one the file does not define, gets the default look.
    if (material[0] == '\0' || found == materialByName.end())
        return look;
    look.material = &materials[found->second];
    look.map = textures.mapFor(found->second);
    const Lib3dsMaterial* read = lib3ds_file_material_by_name(&file, material);
    look.blended = read->transparency > 0.0f;
    return look;
}

FaceByFaceDraw::~FaceByFaceDraw()
{
    // Deleting lists needs the GL context they were made in to be current.
    for (const auto& [owner, meshLists] : lists)
        for (GLuint list : {meshLists.opaque, meshLists.blended})
            if (list != 0)
                glDeleteLists(list, 1);
    textures.deleteAll();
}

const FaceByFaceDraw::Lists& FaceByFaceDraw::listsOf(const Lib3dsMesh& mesh, bool undoMeshFrame)
{
    // The key is the mesh's address, or one byte past it when the frame is undone, so both
    // variants can be cached side by side. It is only compared, never dereferenced.
    const void* owner = reinterpret_cast<const char*>(&mesh) + (undoMeshFrame ? 1 : 0);
    const auto [entry, added] = lists.try_emplace(owner);
    if (!added)
        return entry->second;
    std::vector<Lib3dsFace> faces = drawableFaces(mesh);
    const std::vector<Lib3dsVector> normals = libraryNormals(mesh, faces);
    const bool textured = mesh.texels == mesh.points && mesh.texelL != nullptr;
    for (bool blended : {false, true}) {
        const GLuint list = glGenLists(1);
        glNewList(list, GL_COMPILE);
        // Compiled into the list, so calling it changes the current matrix; the caller has to push
        // and pop around the call.
        if (undoMeshFrame) {
            Lib3dsMatrix inverse;
            meshFrameInverse(mesh, inverse);
            glMultMatrixf(&inverse[0][0]);
        }
        std::string current;
        bool begun = false;
        for (std::size_t p = 0; p < faces.size(); ++p) {
            const Lib3dsFace& face = faces[p];
            const Look look = lookOf(face.material);
            if (look.blended != blended)
                continue;
            // The empty name equals the initial current, so begun is what makes the first face
            // open a run. Materials A, A, B, A make three runs. The open run is closed first
            // because GL state cannot be set between glBegin and glEnd.
            if (!begun || current != face.material) {
                if (begun)
                    glEnd();
                applyLook(look);
                glBegin(GL_TRIANGLES);
                begun = true;
                current = face.material;
            }
            for (int i = 0; i < 3; ++i) {
                // Normal and texture coordinate go before the vertex, which takes whatever is
                // current when it is sent.
                glNormal3fv(normals[3 * p + i]);
                if (textured)
                    glTexCoord2fv(mesh.texelL[face.points[i]]);
                glVertex3fv(mesh.pointL[face.points[i]].pos);
            }
        }
        if (begun)
            glEnd();
        glEndList();
        (blended ? entry->second.blended : entry->second.opaque) = list;
    }
    return entry->second;
}

void FaceByFaceDraw::drawNode(Lib3dsNode* node, bool blended)
{
    // Children are visited even when this node draws nothing, and outside its matrix push: each
    // node's matrix is applied alone, not on top of its parent's.
    for (Lib3dsNode* child = node->childs; child; child = child->next)
        drawNode(child, blended);
    if (!isDrawnNode(*node))
        return;
    const Lib3dsMesh* mesh = lib3ds_file_mesh_by_name(&file, node->name);
    if (!mesh)
        return;
    const Lists& meshLists = listsOf(*mesh, true);
    glPushMatrix();
    // GL applies the last matrix first: a point leaves the mesh frame inside the list, is shifted
    // by minus the pivot, then placed by the node.
    glMultMatrixf(&node->matrix[0][0]);
    const Lib3dsObjectData& object = node->data.object;
    glTranslatef(-object.pivot[0], -object.pivot[1], -object.pivot[2]);
    glCallList(blended ? meshLists.blended : meshLists.opaque);
    glPopMatrix();
}

void FaceByFaceDraw::drawPass(bool blended)
{
    if (file.nodes) {
        for (Lib3dsNode* node = file.nodes; node; node = node->next)
            drawNode(node, blended);
        return;
    }
    for (const Lib3dsMesh* mesh = file.meshes; mesh; mesh = mesh->next) {
        const Lists& meshLists = listsOf(*mesh, false);
        glCallList(blended ? meshLists.blended : meshLists.opaque);
    }
}

void FaceByFaceDraw::drawFrame(int frame)
{
    glPushAttrib(GL_ENABLE_BIT | GL_LIGHTING_BIT | GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT |
                 GL_TEXTURE_BIT | GL_TRANSFORM_BIT | GL_CURRENT_BIT);
    // glPushAttrib does not save matrices, so the texture matrix is pushed on its own stack.
    glMatrixMode(GL_TEXTURE);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glDisable(GL_COLOR_MATERIAL);
    glDisable(GL_TEXTURE_2D);
    evaluateScene(&file, static_cast<float>(frame));
    drawPass(false);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Blended faces are still tested against the depth the opaque pass left, but do not hide one
    // another.
    glDepthMask(GL_FALSE);
    drawPass(true);
    // Selects the texture stack so that the pop matches the push above; glPopAttrib then restores
    // the caller's matrix mode.
    glMatrixMode(GL_TEXTURE);
    glPopMatrix();
    glPopAttrib();
}

namespace
{

// Adds the points of mesh's drawable faces, each placed by placement.
void addMesh(ModelBounds& bounds, const Lib3dsMesh& mesh, Lib3dsMatrix placement)
{
    const std::vector<bool> drawn = drawnPoints(mesh);
    for (Lib3dsDword point = 0; point < drawn.size(); ++point) {
        if (!drawn[point])
            continue;
        Lib3dsVector placed;
        lib3ds_vector_transform(placed, placement, mesh.pointL[point].pos);
        // A point whose placed coordinates are not usable is left out rather than spoiling the
        // box.
        if (usableVector(placed))
            bounds.add(placed);
    }
}

// As the node is drawn: its evaluated matrix, less its pivot, after the
// mesh's own frame is undone.
void addNode(ModelBounds& bounds, Lib3dsFile& file, Lib3dsNode* node)
{
    for (Lib3dsNode* child = node->childs; child; child = child->next)
        addNode(bounds, file, child);
    if (!isDrawnNode(*node))
        return;
    const Lib3dsMesh* mesh = lib3ds_file_mesh_by_name(&file, node->name);
    if (!mesh)
        return;
    Lib3dsMatrix placement;
    lib3ds_matrix_copy(placement, node->matrix);
    Lib3dsVector pivot;
    for (int i = 0; i < 3; ++i)
        pivot[i] = -node->data.object.pivot[i];
    // Multiplies on the right, as glTranslatef does: with a pivot of 2 along x, a point at x = 5
    // reaches the node's matrix at 3.
    lib3ds_matrix_translate(placement, pivot);
    Lib3dsMatrix undoFrame;
    meshFrameInverse(*mesh, undoFrame);
    lib3ds_matrix_mult(placement, undoFrame);
    addMesh(bounds, *mesh, placement);
}

} // namespace

ModelBounds FaceByFaceDraw::boundsAt(int frame)
{
    ModelBounds bounds;
    // The node matrices read below must belong to this frame, whichever frame was drawn last.
    evaluateScene(&file, static_cast<float>(frame));
    if (file.nodes) {
        for (Lib3dsNode* node = file.nodes; node; node = node->next)
            addNode(bounds, file, node);
        return bounds;
    }
    Lib3dsMatrix stored;
    lib3ds_matrix_identity(stored);
    for (Lib3dsMesh* mesh = file.meshes; mesh; mesh = mesh->next)
        addMesh(bounds, *mesh, stored);
    return bounds;
}
