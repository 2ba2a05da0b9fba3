/*
 * Moves a mesh's flat arrays into GL buffer objects, draws them from there and can fetch them
 * back. uploadMesh fills the buffers and pairs each group of faces with its look; drawMesh then
 * walks those groups for one pass, opaque or blended, setting each look up through applyLook.
 * readBackMesh has to run before deleteMeshBuffers, which forgets the buffers' names and sizes. A
 * failed upload leaves no buffers and no groups, so drawing it does nothing.
 */
#include "meshlists.h"

#include "materialcolours.h"
#include "materialtextures.h"
#include "mesharrays.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>
#include <lib3ds/file.h>
#include <lib3ds/material.h>
#include <lib3ds/matrix.h>
#include <lib3ds/mesh.h>
#include <lib3ds/node.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

void applyLook(const Look& look)
{
    setMaterialColours(look.material);
    // The texture matrix is loaded afresh for each look, or one material's repeat would multiply
    // into the next one's.
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    if (look.map.texture != 0) {
        glScalef(look.map.repeat[0], look.map.repeat[1], 1.0f);
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, look.map.texture);
    } else {
        glDisable(GL_TEXTURE_2D);
    }
    // The matrix calls that place the next node expect the modelview matrix to be current.
    glMatrixMode(GL_MODELVIEW);
}

namespace
{

// Returns 0 when GL gives no name or stores another size than asked, with no buffer left behind.
GLuint bufferOf(GLenum target, const void* data, std::size_t bytes)
{
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    if (buffer == 0)
        return 0;
    glBindBuffer(target, buffer);
    glBufferData(target, static_cast<GLsizeiptr>(bytes), data, GL_STATIC_DRAW);
    // A buffer GL found no room for would be drawn from past its end.
    GLint stored = 0;
    glGetBufferParameteriv(target, GL_BUFFER_SIZE, &stored);
    glBindBuffer(target, 0);
    if (static_cast<std::size_t>(stored) != bytes) {
        glDeleteBuffers(1, &buffer);
        return 0;
    }
    return buffer;
}

// Whether buffer is one of GL's holding bytes bytes; leaves it bound to
// target when it is.
bool holds(GLenum target, GLuint buffer, std::size_t bytes)
{
    // Binding a name GL does not know could create an empty buffer under it, so the name is
    // checked first.
    if (buffer == 0 || !glIsBuffer(buffer))
        return false;
    glBindBuffer(target, buffer);
    GLint stored = 0;
    glGetBufferParameteriv(target, GL_BUFFER_SIZE, &stored);
    return static_cast<std::size_t>(stored) == bytes;
}

template <typename Value>
bool readBack(GLenum target, GLuint buffer, std::vector<Value>& into, std::size_t count)
{
    const std::size_t bytes = count * sizeof(Value);
    const bool held = holds(target, buffer, bytes);
    // The vector grows only once the size is known to match, so a lost buffer costs no memory.
    if (held) {
        into.resize(count);
        glGetBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), into.data());
    }
    glBindBuffer(target, 0);
    return held;
}

const void* byteOffset(std::size_t bytes)
{
    // While a buffer is bound, GL takes its pointer arguments as byte offsets into it.
    return reinterpret_cast<const void*>(bytes);
}

} // namespace

bool MeshBuffers::hasFaces(bool blended) const noexcept
{
    return std::any_of(groups.begin(), groups.end(),
                       [blended](const Group& group) { return group.look.blended == blended; });
}

MeshBuffers uploadMesh(Lib3dsFile* scene, const Lib3dsMesh& mesh, MaterialTextures& textures)
{
    return uploadMesh(buildMeshArrays(scene, mesh), mesh, textures);
}

MeshBuffers uploadMesh(const MeshArrays& arrays, const Lib3dsMesh& mesh,
                       MaterialTextures& textures)
{
    MeshBuffers buffers;
    // frameInverse has no initial value, so it is filled before the first return.
    meshFrameInverse(mesh, buffers.frameInverse);
    if (arrays.indices.empty())
        return buffers;
    for (const FaceGroup& group : arrays.groups) {
        Look look{group.material, {}, group.blended};
        if (group.material)
            look.map = textures.mapFor(*group.material);
        buffers.groups.push_back({look, group.firstIndex, group.indexCount});
    }
    buffers.vertexBuffer = bufferOf(GL_ARRAY_BUFFER, arrays.vertices.data(),
                                    arrays.vertices.size() * sizeof(float));
    buffers.indexBuffer = bufferOf(GL_ELEMENT_ARRAY_BUFFER, arrays.indices.data(),
                                   arrays.indices.size() * sizeof(std::uint32_t));
    // One buffer is no use without the other: whichever was made is deleted, and the groups go
    // too.
    if (buffers.vertexBuffer == 0 || buffers.indexBuffer == 0) {
        deleteMeshBuffers(buffers);
        return buffers;
    }
    buffers.vertexCount = static_cast<std::uint32_t>(arrays.vertexCount());
    buffers.faceCount = arrays.faceCount();
    buffers.textured = arrays.textured;
    return buffers;
}

void drawMesh(const MeshBuffers& buffers, bool blended)
{
    // Without buffers vertexCount is 0, and the range's end below, vertexCount - 1, would wrap
    // round.
    if (buffers.vertexBuffer == 0 || !buffers.hasFaces(blended))
        return;
    // Must agree with MeshArrays::floatsPerVertex: a textured vertex takes 32 bytes, its normal at
    // 12 and its coordinate at 24; an untextured one takes 24.
    const GLsizei stride = static_cast<GLsizei>((buffers.textured ? 8 : 6) * sizeof(float));
    glBindBuffer(GL_ARRAY_BUFFER, buffers.vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers.indexBuffer);
    glVertexPointer(3, GL_FLOAT, stride, byteOffset(0));
    glNormalPointer(GL_FLOAT, stride, byteOffset(3 * sizeof(float)));
    // Without coordinates of its own a mesh takes the current one, as
    // immediate mode would.
    if (buffers.textured) {
        glTexCoordPointer(2, GL_FLOAT, stride, byteOffset(6 * sizeof(float)));
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    } else {
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    }
    // A group with firstIndex 300 is read from byte 1200 of the index buffer, at four bytes an
    // index.
    for (const MeshBuffers::Group& group : buffers.groups) {
        if (group.look.blended != blended)
            continue;
        applyLook(group.look);
        // The range spares GL a pass over the indices to find it.
        glDrawRangeElements(GL_TRIANGLES, 0, buffers.vertexCount - 1,
                            static_cast<GLsizei>(group.indexCount), GL_UNSIGNED_INT,
                            byteOffset(group.firstIndex * sizeof(std::uint32_t)));
    }
}

void deleteMeshBuffers(MeshBuffers& buffers)
{
    for (GLuint* buffer : {&buffers.vertexBuffer, &buffers.indexBuffer})
        if (*buffer != 0) {
            glDeleteBuffers(1, buffer);
            *buffer = 0;
        }
    buffers.groups.clear();
    buffers.faceCount = 0;
    buffers.vertexCount = 0;
}

MeshArrays readBackMesh(const MeshBuffers& buffers)
{
    MeshArrays arrays;
    // Set first, as floatsPerVertex depends on it: 100 vertices are 800 floats when textured,
    // otherwise 600.
    arrays.textured = buffers.textured;
    if (!readBack(GL_ARRAY_BUFFER, buffers.vertexBuffer, arrays.vertices,
                  std::size_t(buffers.vertexCount) * arrays.floatsPerVertex()) ||
        !readBack(GL_ELEMENT_ARRAY_BUFFER, buffers.indexBuffer, arrays.indices,
                  3 * buffers.faceCount))
        return {};
    // The map is left out: uploadMesh looks it up again from the material.
    for (const MeshBuffers::Group& group : buffers.groups)
        arrays.groups.push_back(
            {group.look.material, group.look.blended, group.firstIndex, group.indexCount});
    return arrays;
}

void meshFrameInverse(const Lib3dsMesh& mesh, Lib3dsMatrix inverse)
{
    Lib3dsMatrix frame;
    lib3ds_matrix_copy(frame, const_cast<Lib3dsMesh&>(mesh).matrix);
    // The inverse is tested as well as the frame, because a nearly flat frame can invert to
    // enormous numbers.
    lib3ds_matrix_copy(inverse, frame);
    // A flat frame has no inverse to undo, and a frame of absurd numbers
    // none worth undoing.
    if (!usableMatrix(frame) || !lib3ds_matrix_inv(inverse) || !usableMatrix(inverse))
        lib3ds_matrix_identity(inverse);
}

// The hide flag and the matrix are those of the last lib3ds_file_eval, so the scene is evaluated
// at the wanted frame first. The type is tested before data.object is read, since data is a union.
bool isDrawnNode(const Lib3dsNode& node) noexcept
{
    if (node.type != LIB3DS_OBJECT_NODE || std::strcmp(node.name, "$$$DUMMY") == 0)
        return false;
    const Lib3dsObjectData& object = node.data.object;
    if (object.hide || (node.flags1 & LIB3DS_HIDDEN) != 0)
        return false;
    return usableMatrix(node.matrix) && usableVector(object.pivot);
}
