#include "modelscene.h"

#include <GL/gl.h>
#include <lib3ds/file.h>
#include <lib3ds/material.h>
#include <lib3ds/matrix.h>
#include <lib3ds/mesh.h>
#include <lib3ds/node.h>

#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

ModelScene::~ModelScene() { release(); }

ModelScene::ModelScene(ModelScene&& other) noexcept : scene(std::exchange(other.scene, nullptr)) {}

ModelScene& ModelScene::operator=(ModelScene&& other) noexcept
{
    if (this != &other) {
        release();
        scene = std::exchange(other.scene, nullptr);
    }
    return *this;
}

void ModelScene::release() noexcept
{
    if (scene)
        lib3ds_file_free(scene);
    scene = nullptr;
}

bool ModelScene::load(const char* path)
{
    release();
    if (!path)
        return false;
    scene = lib3ds_file_load(path);
    return scene != nullptr;
}

int ModelScene::frameCount() const noexcept { return scene ? scene->frames : 0; }

void ModelScene::drawFrame(int frame)
{
    if (!scene)
        return;
    glPushAttrib(GL_ENABLE_BIT);
    glDisable(GL_COLOR_MATERIAL);
    lib3ds_file_eval(scene, static_cast<Lib3dsFloat>(frame));
    for (Lib3dsNode* node = scene->nodes; node; node = node->next)
        renderNode(node);
    glPopAttrib();
}

void ModelScene::renderNode(Lib3dsNode* node)
{
    for (Lib3dsNode* child = node->childs; child; child = child->next)
        renderNode(child);

    if (node->type != LIB3DS_OBJECT_NODE)
        return;
    if (std::strcmp(node->name, "$$$DUMMY") == 0)
        return;

    if (node->user.d == 0)
        compileNode(node);
    if (node->user.d == 0)
        return;

    glPushMatrix();
    glMultMatrixf(&node->matrix[0][0]);
    const Lib3dsObjectData& object = node->data.object;
    glTranslatef(-object.pivot[0], -object.pivot[1], -object.pivot[2]);
    glCallList(node->user.d);
    glPopMatrix();
}

namespace {

bool faceInRange(const Lib3dsFace& face, Lib3dsDword pointCount) noexcept
{
    return face.points[0] < pointCount && face.points[1] < pointCount &&
           face.points[2] < pointCount;
}

void setFaceMaterial(Lib3dsFile* scene, const Lib3dsFace& face)
{
    Lib3dsMaterial* material = nullptr;
    if (face.material[0] != '\0')
        material = lib3ds_file_material_by_name(scene, face.material);

    if (material) {
        static const GLfloat black[4] = {0.0f, 0.0f, 0.0f, 1.0f};
        glMaterialfv(GL_FRONT, GL_AMBIENT, black);
        glMaterialfv(GL_FRONT, GL_DIFFUSE, material->diffuse);
        glMaterialfv(GL_FRONT, GL_SPECULAR, material->specular);
        double exponent = std::pow(2.0, 10.0 * material->shininess);
        if (exponent > 128.0)
            exponent = 128.0;
        glMaterialf(GL_FRONT, GL_SHININESS, static_cast<GLfloat>(exponent));
    } else {
        static const GLfloat ambient[4] = {0.2f, 0.2f, 0.2f, 1.0f};
        static const GLfloat diffuse[4] = {0.8f, 0.8f, 0.8f, 1.0f};
        static const GLfloat specular[4] = {0.0f, 0.0f, 0.0f, 1.0f};
        glMaterialfv(GL_FRONT, GL_AMBIENT, ambient);
        glMaterialfv(GL_FRONT, GL_DIFFUSE, diffuse);
        glMaterialfv(GL_FRONT, GL_SPECULAR, specular);
    }
}

} // namespace

void ModelScene::compileNode(Lib3dsNode* node)
{
    Lib3dsMesh* mesh = lib3ds_file_mesh_by_name(scene, node->name);
    if (!mesh)
        return;

    // Faces that name a point past the mesh's points are left out, before
    // the normals are computed: the library would read past its arrays.
    std::vector<Lib3dsFace> faces;
    faces.reserve(mesh->faces);
    for (Lib3dsDword p = 0; p < mesh->faces; ++p)
        if (faceInRange(mesh->faceL[p], mesh->points))
            faces.push_back(mesh->faceL[p]);

    Lib3dsMesh validMesh = *mesh;
    validMesh.faces = static_cast<Lib3dsDword>(faces.size());
    validMesh.faceL = faces.data();
    std::vector<Lib3dsVector> normals(3 * faces.size());
    if (!faces.empty())
        lib3ds_mesh_calculate_normals(&validMesh, normals.data());

    const GLuint list = glGenLists(1);
    if (list == 0)
        return;
    node->user.d = list;
    glNewList(list, GL_COMPILE);

    Lib3dsMatrix inverse;
    lib3ds_matrix_copy(inverse, mesh->matrix);
    if (!lib3ds_matrix_inv(inverse))
        lib3ds_matrix_identity(inverse);
    glMultMatrixf(&inverse[0][0]);

    const bool textured = mesh->texels == mesh->points && mesh->texelL != nullptr;
    for (std::size_t p = 0; p < faces.size(); ++p) {
        const Lib3dsFace& face = faces[p];
        setFaceMaterial(scene, face);
        glBegin(GL_TRIANGLES);
        for (int i = 0; i < 3; ++i) {
            glNormal3fv(normals[3 * p + i]);
            if (textured)
                glTexCoord2fv(mesh->texelL[face.points[i]]);
            glVertex3fv(mesh->pointL[face.points[i]].pos);
        }
        glEnd();
    }
    glEndList();
}
