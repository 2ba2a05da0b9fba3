#include "meshlists.h"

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

std::vector<Lib3dsVector> cornerNormals(const Lib3dsMesh& mesh, std::vector<Lib3dsFace>& faces)
{
    std::vector<Lib3dsVector> normals(3 * faces.size());
    if (faces.empty())
        return normals;
    Lib3dsMesh drawn = mesh;
    drawn.faces = static_cast<Lib3dsDword>(faces.size());
    drawn.faceL = faces.data();
    lib3ds_mesh_calculate_normals(&drawn, normals.data());
    return normals;
}

void multiplyByInverse(const Lib3dsMesh& mesh)
{
    Lib3dsMatrix inverse;
    meshFrameInverse(mesh, inverse);
    glMultMatrixf(&inverse[0][0]);
}

// How a face is drawn: its material (null: the default one), the texture
// of the image that material names, and whether it lets the scene behind
// it show through.
struct Look {
    const Lib3dsMaterial* material = nullptr;
    GLuint texture = 0;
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
                look.texture = textures.textureFor(*look.material);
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

// Both faces take the material: a two-sided one is lit on its back too.
void setMaterial(const Lib3dsMaterial* material)
{
    if (material) {
        const float transparency = std::clamp(material->transparency, 0.0f, 1.0f);
        const GLfloat ambient[4] = {0.0f, 0.0f, 0.0f, 1.0f};
        const GLfloat diffuse[4] = {material->diffuse[0], material->diffuse[1],
                                    material->diffuse[2], 1.0f - transparency};
        glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, ambient);
        glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, diffuse);
        glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, material->specular);
        double exponent = std::pow(2.0, 10.0 * material->shininess);
        if (exponent > 128.0)
            exponent = 128.0;
        glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, static_cast<GLfloat>(exponent));
    } else {
        static const GLfloat ambient[4] = {0.2f, 0.2f, 0.2f, 1.0f};
        static const GLfloat diffuse[4] = {0.8f, 0.8f, 0.8f, 1.0f};
        static const GLfloat specular[4] = {0.0f, 0.0f, 0.0f, 1.0f};
        glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, ambient);
        glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, diffuse);
        glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, specular);
    }
}

void applyLook(const Look& look)
{
    setMaterial(look.material);
    const bool twoSided = look.material && look.material->two_sided;
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, twoSided ? GL_TRUE : GL_FALSE);
    if (look.texture != 0) {
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, look.texture);
    } else {
        glDisable(GL_TEXTURE_2D);
    }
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
