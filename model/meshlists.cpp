#include "meshlists.h"

#include "materialcolours.h"
#include "materialtextures.h"

#include <GL/gl.h>
#include <lib3ds/file.h>
#include <lib3ds/material.h>
#include <lib3ds/matrix.h>
#include <lib3ds/mesh.h>
#include <lib3ds/node.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

namespace
{

bool faceInRange(const Lib3dsFace& face, Lib3dsDword pointCount) noexcept
{
    return face.points[0] < pointCount && face.points[1] < pointCount &&
           face.points[2] < pointCount;
}

// Coordinates beyond this are no model's: products with the view's and the
// nodes' matrices would overflow a float, and the faces would cover the
// view with garbage.
constexpr float maxCoordinate = 1e18f;

bool pointsUsable(const Lib3dsFace& face, const std::vector<bool>& usablePoints)
{
    return usablePoints[face.points[0]] && usablePoints[face.points[1]] &&
           usablePoints[face.points[2]];
}

// lib3ds averages the face normals met at a corner's point in a fixed array
// of this many, without a bound check.
constexpr std::size_t smoothedFacesPerPoint = 128;

// The faces that can be drawn: those naming a point past the mesh's points
// are left out (the library would read past its arrays), and so are those
// at a point that is not a number or absurdly far out. Faces at a point
// shared by more smoothed faces than the library can average there are
// shaded flat.
std::vector<Lib3dsFace> drawableFacesOf(const Lib3dsMesh& mesh)
{
    std::vector<Lib3dsFace> faces;
    faces.reserve(mesh.faces);
    std::vector<bool> usablePoints(mesh.points);
    for (Lib3dsDword p = 0; p < mesh.points; ++p)
        usablePoints[p] = usableVector(mesh.pointL[p].pos);
    std::vector<std::size_t> smoothedUses(mesh.points, 0);
    for (Lib3dsDword p = 0; p < mesh.faces; ++p) {
        const Lib3dsFace& face = mesh.faceL[p];
        if (!faceInRange(face, mesh.points) || !pointsUsable(face, usablePoints))
            continue;
        faces.push_back(face);
        if (face.smoothing != 0)
            for (Lib3dsWord point : face.points)
                ++smoothedUses[point];
    }
    for (Lib3dsFace& face : faces)
        for (Lib3dsWord point : face.points)
            if (smoothedUses[point] > smoothedFacesPerPoint)
                face.smoothing = 0;
    return faces;
}

// lib3ds averages the normals of the faces of a smoothing group met at a
// point, whichever way each is wound: where neighbours are wound against
// each other the average can point behind the face, which then goes dark
// from the side it faces. Such a corner takes the face's own normal, and
// so does one of no length.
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
    if (!(length > 0.0) || !std::isfinite(length))
        return;
    for (int i = 0; i < 3; ++i) {
        float* corner = corners[i];
        const double along = corner[0] * n[0] + corner[1] * n[1] + corner[2] * n[2];
        if (along > 0.0)
            continue;
        for (int k = 0; k < 3; ++k)
            corner[k] = static_cast<float>(n[k] / length);
    }
}

std::vector<Lib3dsVector> cornerNormals(const Lib3dsMesh& mesh, std::vector<Lib3dsFace>& faces)
{
    std::vector<Lib3dsVector> normals(3 * faces.size());
    if (faces.empty())
        return normals;
    Lib3dsMesh drawn = mesh;
    drawn.faces = static_cast<Lib3dsDword>(faces.size());
    drawn.faceL = faces.data();
    lib3ds_mesh_calculate_normals(&drawn, normals.data());
    for (std::size_t p = 0; p < faces.size(); ++p)
        agreeWithFace(mesh, faces[p], &normals[3 * p]);
    return normals;
}

void multiplyByInverse(const Lib3dsMesh& mesh)
{
    Lib3dsMatrix inverse;
    meshFrameInverse(mesh, inverse);
    glMultMatrixf(&inverse[0][0]);
}

// How a face is drawn: its material (null: the default one), the map that
// colours it, and whether it lets the scene behind it show through.
struct Look {
    const Lib3dsMaterial* material = nullptr;
    MaterialMap map;
    bool blended = false;
};

// Looks by material name, each name looked up once per compile: a mesh may
// hold tens of thousands of faces over a long material list.
class Looks
{
public:
    Looks(Lib3dsFile* scene, MaterialTextures& textures) : scene(scene), textures(textures) {}

    const Look& of(const char* name)
    {
        const auto [entry, added] = found.try_emplace(name);
        if (added && name[0] != '\0') {
            Look& look = entry->second;
            look.material = lib3ds_file_material_by_name(scene, name);
            if (look.material) {
                look.map = textures.mapFor(*look.material);
                look.blended = look.material->transparency > 0.0f;
            }
        }
        return entry->second;
    }

private:
    Lib3dsFile* scene;
    MaterialTextures& textures;
    std::unordered_map<std::string, Look> found;
};

void applyLook(const Look& look)
{
    setMaterialColours(look.material);
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    if (look.map.texture != 0) {
        glScalef(look.map.repeat[0], look.map.repeat[1], 1.0f);
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, look.map.texture);
    } else {
        glDisable(GL_TEXTURE_2D);
    }
    glMatrixMode(GL_MODELVIEW);
}

struct Compile {
    const Lib3dsMesh& mesh;
    const std::vector<Lib3dsFace>& faces;
    const std::vector<Lib3dsVector>& normals;
    const std::vector<const Look*>& looks;
    bool undoMeshFrame;
};

// The list of the faces whose look is blended or not, in face order, the
// look set again only where it changes; 0 when there are none.
GLuint compileList(const Compile& c, bool blended)
{
    const auto inList = [&](std::size_t p) { return c.looks[p]->blended == blended; };
    bool any = false;
    for (std::size_t p = 0; p < c.faces.size() && !any; ++p)
        any = inList(p);
    if (!any && blended)
        return 0;
    const GLuint list = glGenLists(1);
    if (list == 0)
        return 0;
    glNewList(list, GL_COMPILE);
    if (c.undoMeshFrame)
        multiplyByInverse(c.mesh);
    const bool textured = c.mesh.texels == c.mesh.points && c.mesh.texelL != nullptr;
    const Look* current = nullptr;
    for (std::size_t p = 0; p < c.faces.size(); ++p) {
        if (!inList(p))
            continue;
        if (c.looks[p] != current) {
            if (current)
                glEnd();
            current = c.looks[p];
            applyLook(*current);
            glBegin(GL_TRIANGLES);
        }
        const Lib3dsFace& face = c.faces[p];
        for (int i = 0; i < 3; ++i) {
            glNormal3fv(c.normals[3 * p + i]);
            if (textured)
                glTexCoord2fv(c.mesh.texelL[face.points[i]]);
            glVertex3fv(c.mesh.pointL[face.points[i]].pos);
        }
    }
    if (current)
        glEnd();
    glEndList();
    return list;
}

} // namespace

bool usableCoordinate(float value) noexcept
{
    return std::isfinite(value) && std::fabs(value) <= maxCoordinate;
}

bool usableMatrix(const Lib3dsMatrix matrix) noexcept
{
    return std::all_of(&matrix[0][0], &matrix[0][0] + 16, usableCoordinate);
}

bool usableVector(const Lib3dsVector vector) noexcept
{
    return std::all_of(vector, vector + 3, usableCoordinate);
}

std::vector<Lib3dsFace> drawableFaces(const Lib3dsMesh& mesh)
{
    return drawableFacesOf(mesh);
}

void meshFrameInverse(const Lib3dsMesh& mesh, Lib3dsMatrix inverse)
{
    Lib3dsMatrix frame;
    lib3ds_matrix_copy(frame, const_cast<Lib3dsMesh&>(mesh).matrix);
    lib3ds_matrix_copy(inverse, frame);
    // A flat frame has no inverse to undo, and a frame of absurd numbers
    // none worth undoing.
    if (!usableMatrix(frame) || !lib3ds_matrix_inv(inverse) || !usableMatrix(inverse))
        lib3ds_matrix_identity(inverse);
}

bool isDrawnNode(const Lib3dsNode& node) noexcept
{
    if (node.type != LIB3DS_OBJECT_NODE || std::strcmp(node.name, "$$$DUMMY") == 0)
        return false;
    const Lib3dsObjectData& object = node.data.object;
    if (object.hide || (node.flags1 & LIB3DS_HIDDEN) != 0)
        return false;
    return usableMatrix(node.matrix) && usableVector(object.pivot);
}

MeshLists compileMesh(Lib3dsFile* scene, const Lib3dsMesh& mesh, MaterialTextures& textures,
                      bool undoMeshFrame)
{
    std::vector<Lib3dsFace> faces = drawableFacesOf(mesh);
    const std::vector<Lib3dsVector> normals = cornerNormals(mesh, faces);
    Looks looks(scene, textures);
    std::vector<const Look*> faceLooks;
    faceLooks.reserve(faces.size());
    for (const Lib3dsFace& face : faces)
        faceLooks.push_back(&looks.of(face.material));
    const Compile compile{mesh, faces, normals, faceLooks, undoMeshFrame};
    return {compileList(compile, false), compileList(compile, true)};
}
