/*
 * Copies a scene mesh's vertices and indices into GL buffer objects, draws them one primitive set
 * at a time, and can read them back. uploadMesh fixes a VertexLayout first, and the filling,
 * pointer setup, per-frame rewriting and reading back all take their offsets from that same
 * layout. A vertexBuffer of 0 marks a mesh with nothing to draw, which drawMesh,
 * updateSkinnedVertices and readBackMesh all turn away. Drawing goes from drawMesh through
 * pointArrays, once a mesh, to drawGroup, once a set, which applies the set's look before its draw
 * call.
 */
#include "meshlists.h"

#include "materialcolours.h"
#include "materialtextures.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cmath>
#include <vector>

void applyLook(const Look& look)
{
    setMaterialColours(look.material);
    glMatrixMode(GL_TEXTURE);
    // The texture matrix outlives a draw, so it starts afresh: without this, a repeat of 2
    // followed by one of 3 would scale the coordinates by 6.
    glLoadIdentity();
    if (look.map.texture != 0) {
        glScalef(look.map.repeat[0], look.map.repeat[1], 1.0f);
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, look.map.texture);
    } else {
        glDisable(GL_TEXTURE_2D);
    }
    // Callers may go on to change the modelview matrix without choosing the mode themselves.
    glMatrixMode(GL_MODELVIEW);
}

namespace
{

// Points are drawn this many pixels wide: one pixel is lost in a picture.
constexpr float pointPixels = 3.0f;

// Makes a buffer filled with data and returns its name, or 0 when GL gives no name or no storage.
// Either way nothing stays bound to target once a name was made.
GLuint bufferOf(GLenum target, const void* data, std::size_t bytes, GLenum usage)
{
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    if (buffer == 0)
        return 0;
    glBindBuffer(target, buffer);
    glBufferData(target, static_cast<GLsizeiptr>(bytes), data, usage);
    // A buffer GL found no room for would be drawn from past its end.
    GLint stored = 0;
    glGetBufferParameteriv(target, GL_BUFFER_SIZE, &stored);
    glBindBuffer(target, 0);
    // When glBufferData fails, the new buffer's size stays 0, so the sizes differ and the name is
    // given back to GL.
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
    if (buffer == 0 || !glIsBuffer(buffer))
        return false;
    glBindBuffer(target, buffer);
    GLint stored = 0;
    glGetBufferParameteriv(target, GL_BUFFER_SIZE, &stored);
    return static_cast<std::size_t>(stored) == bytes;
}

// Fills into with count values from the buffer, but only when its size in GL is exactly count
// values; otherwise into is not touched.
template <typename Value>
bool readBack(GLenum target, GLuint buffer, std::vector<Value>& into, std::size_t count)
{
    const std::size_t bytes = count * sizeof(Value);
    const bool held = holds(target, buffer, bytes);
    if (held) {
        into.resize(count);
        glGetBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), into.data());
    }
    // Unbinds on both paths, since holds leaves the buffer bound even when only its size was
    // wrong.
    glBindBuffer(target, 0);
    return held;
}

// While a buffer is bound, GL takes the pointer arguments of its array and draw calls as byte
// offsets into that buffer.
const void* byteOffset(std::size_t bytes)
{
    return reinterpret_cast<const void*>(bytes);
}

GLenum modeOf(Scene::Primitive kind) noexcept
{
    switch (kind) {
    case Scene::Primitive::points:
        return GL_POINTS;
    case Scene::Primitive::lines:
        return GL_LINES;
    case Scene::Primitive::triangles:
        break;
    }
    return GL_TRIANGLES;
}

// An attribute counts only when its array has exactly one entry a vertex; one of another length is
// left out, so no later copy reads past its end. For 10 vertices with normals and colours but no
// texels, the interleaved layout has normal 3, colour 6, stride 10; the skinned one has normal 30,
// colour 60, stride 0.
VertexLayout layoutOf(const Scene::Mesh& mesh, bool skinned)
{
    VertexLayout layout;
    const std::size_t vertices = mesh.vertexCount();
    layout.normals = mesh.normals.size() == 3 * vertices && vertices > 0;
    layout.textured = mesh.texels.size() == 2 * vertices && vertices > 0;
    layout.coloured = mesh.colours.size() == 4 * vertices && vertices > 0;
    // Interleaved, a vertex's attributes lie side by side; in blocks, each
    // attribute's block follows the one before.
    const std::size_t step = skinned ? vertices : 1;
    std::size_t at = 3 * step;
    if (layout.normals) {
        layout.normal = at;
        at += 3 * step;
    }
    if (layout.textured) {
        layout.texel = at;
        at += 2 * step;
    }
    if (layout.coloured)
        layout.colour = at;
    layout.stride = skinned ? 0 : layout.floatsPerVertex();
    return layout;
}

// The vertex colour times the diffuse colour, which the colour stands in
// for while it is drawn.
void modulated(const float* colour, const Scene::Colour& diffuse, float* into)
{
    for (std::size_t i = 0; i < 4; ++i)
        into[i] = std::clamp(colour[i], 0.0f, 1.0f) * diffuse[i];
}

// Whether some vertex colour lets the scene behind show through.
bool seeThrough(const std::vector<float>& colours)
{
    // Colours are four floats each, so alpha is at 3, 7, 11 and so on.
    for (std::size_t alpha = 3; alpha < colours.size(); alpha += 4)
        if (colours[alpha] < 1.0f)
            return true;
    return false;
}

// The skinned form: whole arrays one after another, so that positions and normals can each be
// rewritten later with a single call.
std::vector<float> blockVertices(const Scene::Mesh& mesh, const VertexLayout& layout,
                                 const Scene::Colour& diffuse)
{
    const std::size_t vertices = mesh.vertexCount();
    std::vector<float> out(layout.floatsPerVertex() * vertices);
    std::copy(mesh.positions.begin(), mesh.positions.end(), out.begin());
    if (layout.normals)
        std::copy(mesh.normals.begin(), mesh.normals.end(), out.begin() + std::ptrdiff_t(layout.normal));
    if (layout.textured)
        std::copy(mesh.texels.begin(), mesh.texels.end(), out.begin() + std::ptrdiff_t(layout.texel));
    if (layout.coloured)
        for (std::size_t v = 0; v < vertices; ++v)
            modulated(&mesh.colours[4 * v], diffuse, &out[layout.colour + 4 * v]);
    return out;
}

} // namespace

// Sizes its result by layout.stride, so it needs an interleaved layout, not the block form whose
// stride is 0.
std::vector<float> interleavedVertices(const Scene::Mesh& mesh, const VertexLayout& layout,
                                       const Scene::Colour& diffuse)
{
    const std::size_t vertices = mesh.vertexCount();
    std::vector<float> out(layout.stride * vertices);
    for (std::size_t v = 0; v < vertices; ++v) {
        float* vertex = &out[layout.stride * v];
        std::copy_n(&mesh.positions[3 * v], 3, vertex + layout.position);
        if (layout.normals)
            std::copy_n(&mesh.normals[3 * v], 3, vertex + layout.normal);
        if (layout.textured)
            std::copy_n(&mesh.texels[2 * v], 2, vertex + layout.texel);
        if (layout.coloured)
            modulated(&mesh.colours[4 * v], diffuse, vertex + layout.colour);
    }
    return out;
}

// Goes by the look alone, so a set of points or lines counts as well as one of triangles.
bool MeshBuffers::hasFaces(bool blended) const noexcept
{
    return std::any_of(groups.begin(), groups.end(),
                       [blended](const Group& group) { return group.look.blended == blended; });
}

// The groups keep pointers into materials, so that vector must neither go away nor reallocate
// while the buffers are in use. A mesh without vertices, indices or primitive sets gives empty
// buffers.
MeshBuffers uploadMesh(const Scene::Mesh& mesh, const std::vector<Scene::Material>& materials,
                       MaterialTextures& textures, bool skinned)
{
    MeshBuffers buffers;
    if (mesh.indices.empty() || mesh.primitives.empty() || mesh.vertexCount() == 0)
        return buffers;
    // The sets share one vertex array, so a single see-through colour makes every set of the mesh
    // blended.
    const bool seeThroughColours = mesh.colours.size() == 4 * mesh.vertexCount() && seeThrough(mesh.colours);
    for (const Scene::PrimitiveSet& set : mesh.primitives) {
        Look look;
        look.blended = seeThroughColours;
        // A set whose material index is out of range keeps the null material and the default map.
        if (set.material < materials.size()) {
            look.material = &materials[set.material];
            look.blended = look.blended || look.material->blended();
            look.map = textures.mapFor(set.material);
        }
        buffers.groups.push_back({look, set.kind, set.firstIndex, set.indexCount});
    }
    // The diffuse colour is multiplied into the vertex colours once, for the whole mesh, so one
    // set has to supply it. The early return above guarantees there is a first set.
    const Scene::Material* first = buffers.groups.front().look.material;
    const Scene::Colour diffuse = first ? first->diffuse : Scene::Material().diffuse;
    buffers.layout = layoutOf(mesh, skinned);
    const std::vector<float> vertices = skinned ? blockVertices(mesh, buffers.layout, diffuse)
                                                : interleavedVertices(mesh, buffers.layout, diffuse);
    buffers.vertexBuffer = bufferOf(GL_ARRAY_BUFFER, vertices.data(), vertices.size() * sizeof(float),
                                    skinned ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
    buffers.indexBuffer = bufferOf(GL_ELEMENT_ARRAY_BUFFER, mesh.indices.data(),
                                   mesh.indices.size() * sizeof(std::uint32_t), GL_STATIC_DRAW);
    // One buffer is no use without the other: both are released and the groups dropped, so the
    // caller gets a mesh that draws nothing.
    if (buffers.vertexBuffer == 0 || buffers.indexBuffer == 0) {
        deleteMeshBuffers(buffers);
        return buffers;
    }
    buffers.vertexCount = static_cast<std::uint32_t>(mesh.vertexCount());
    buffers.indexCount = mesh.indices.size();
    buffers.faceCount = mesh.faceCount();
    return buffers;
}

// Texture coordinates and colours keep what uploadMesh wrote. With 100 vertices, the positions
// fill bytes 0 to 1199 and the normals start at byte 1200.
void updateSkinnedVertices(const MeshBuffers& buffers, const std::vector<float>& positions,
                           const std::vector<float>& normals)
{
    const std::size_t floats = 3 * std::size_t(buffers.vertexCount);
    // A nonzero stride means interleaved vertices, where a solid block of positions would
    // overwrite the other attributes.
    if (buffers.vertexBuffer == 0 || buffers.layout.stride != 0 || positions.size() != floats)
        return;
    glBindBuffer(GL_ARRAY_BUFFER, buffers.vertexBuffer);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(floats * sizeof(float)),
                    positions.data());
    if (buffers.layout.normals && normals.size() == floats)
        glBufferSubData(GL_ARRAY_BUFFER,
                        static_cast<GLintptr>(buffers.layout.normal * sizeof(float)),
                        static_cast<GLsizeiptr>(floats * sizeof(float)), normals.data());
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

namespace
{

// The vertex buffer must be bound already, because each pointer call records the buffer bound at
// that moment. Arrays the mesh lacks are switched off, as the mesh drawn before may have left them
// on.
void pointArrays(const MeshBuffers& buffers)
{
    const VertexLayout& layout = buffers.layout;
    // With normals and texels, 8 floats make a stride of 32 bytes. A block layout gives 0, which
    // GL reads as tightly packed, just as the blocks are.
    const auto stride = static_cast<GLsizei>(layout.stride * sizeof(float));
    glVertexPointer(3, GL_FLOAT, stride, byteOffset(layout.position * sizeof(float)));
    if (layout.normals) {
        glNormalPointer(GL_FLOAT, stride, byteOffset(layout.normal * sizeof(float)));
        glEnableClientState(GL_NORMAL_ARRAY);
    } else {
        // A point cloud has no normals: lit, it would take the current one.
        glDisableClientState(GL_NORMAL_ARRAY);
    }
    // Without coordinates of its own a mesh takes the current one, as
    // immediate mode would.
    if (layout.textured) {
        glTexCoordPointer(2, GL_FLOAT, stride, byteOffset(layout.texel * sizeof(float)));
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    } else {
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    }
    if (layout.coloured) {
        glColorPointer(4, GL_FLOAT, stride, byteOffset(layout.colour * sizeof(float)));
        glEnableClientState(GL_COLOR_ARRAY);
    } else {
        glDisableClientState(GL_COLOR_ARRAY);
    }
}

// Needs both buffers bound and the pointers set, as drawMesh does. The lighting and colour changes
// made here are undone before the next group.
void drawGroup(const MeshBuffers& buffers, const MeshBuffers::Group& group)
{
    applyLook(group.look);
    const bool faces = group.kind == Scene::Primitive::triangles;
    if (!faces) {
        // Points and lines are drawn unlit in their colour: they have no
        // face for the light to fall on.
        glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_POINT_BIT);
        glDisable(GL_LIGHTING);
        glDisable(GL_COLOR_MATERIAL);
        const Scene::Colour diffuse =
            group.look.material ? group.look.material->diffuse : Scene::Material().diffuse;
        // Where the mesh has vertex colours, the enabled colour array takes precedence over this
        // one.
        glColor4fv(diffuse.data());
        glPointSize(pointPixels);
    } else if (buffers.layout.coloured) {
        // The colours, which hold the diffuse colour already, stand in for
        // it, lit as it would be.
        glColorMaterial(GL_FRONT_AND_BACK, GL_DIFFUSE);
        // Enabled only after glColorMaterial has chosen diffuse: tracking starts at once, and GL's
        // default mode would overwrite the ambient colour too.
        glEnable(GL_COLOR_MATERIAL);
    }
    // The range spares GL a pass over the indices to find it.
    glDrawRangeElements(modeOf(group.kind), 0, buffers.vertexCount - 1,
                        static_cast<GLsizei>(group.indexCount), GL_UNSIGNED_INT,
                        byteOffset(group.firstIndex * sizeof(std::uint32_t)));
    if (!faces)
        glPopAttrib();
    else if (buffers.layout.coloured)
        glDisable(GL_COLOR_MATERIAL);
}

} // namespace

void drawMesh(const MeshBuffers& buffers, bool blended)
{
    // A nonzero vertexBuffer also means at least one vertex, which drawGroup relies on: its
    // vertexCount - 1 is unsigned and would wrap at 0.
    if (buffers.vertexBuffer == 0 || !buffers.hasFaces(blended))
        return;
    glBindBuffer(GL_ARRAY_BUFFER, buffers.vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers.indexBuffer);
    pointArrays(buffers);
    for (const MeshBuffers::Group& group : buffers.groups)
        if (group.look.blended == blended)
            drawGroup(buffers, group);
}

// The names are zeroed as they are deleted, so a second call does nothing more.
void deleteMeshBuffers(MeshBuffers& buffers)
{
    for (GLuint* buffer : {&buffers.vertexBuffer, &buffers.indexBuffer})
        if (*buffer != 0) {
            glDeleteBuffers(1, buffer);
            *buffer = 0;
        }
    buffers.groups.clear();
    buffers.faceCount = 0;
    buffers.indexCount = 0;
    buffers.vertexCount = 0;
}

// Both buffers are read into local vectors before mesh is written. For a skinned mesh, the
// positions and normals are those updateSkinnedVertices last wrote.
bool readBackMesh(const MeshBuffers& buffers, Scene::Mesh& mesh)
{
    const VertexLayout& layout = buffers.layout;
    const std::size_t vertices = buffers.vertexCount;
    std::vector<float> held;
    std::vector<std::uint32_t> indices;
    if (!readBack(GL_ARRAY_BUFFER, buffers.vertexBuffer, held, layout.floatsPerVertex() * vertices) ||
        !readBack(GL_ELEMENT_ARRAY_BUFFER, buffers.indexBuffer, indices, buffers.indexCount))
        return false;
    // Interleaved, an attribute's floats are stride apart; in blocks, next
    // to one another.
    const std::size_t step = layout.stride;
    // Gathers one attribute from either layout. The normal of vertex 2 starts at float 3 + 8 * 2 =
    // 19 with a stride of 8, or at 30 + 3 * 2 = 36 in blocks of 10 vertices.
    const auto take = [&](std::size_t at, std::size_t floats, std::vector<float>& into) {
        into.resize(floats * vertices);
        for (std::size_t v = 0; v < vertices; ++v)
            std::copy_n(&held[step != 0 ? at + step * v : at + floats * v], floats, &into[floats * v]);
    };
    take(layout.position, 3, mesh.positions);
    // Attributes the layout lacks are not in the buffer, so mesh keeps its own arrays for them.
    if (layout.normals)
        take(layout.normal, 3, mesh.normals);
    if (layout.textured)
        take(layout.texel, 2, mesh.texels);
    mesh.indices = std::move(indices);
    return true;
}
