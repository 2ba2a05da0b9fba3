#pragma once

#include "materialtextures.h"
#include "scenedata.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// How a primitive set is drawn: its material (null: the default one), the
// map that colours it, and whether it lets the scene behind it show
// through.
struct Look {
    const Scene::Material* material = nullptr;
    MaterialMap map;
    bool blended = false;
};

// Sets the look up in GL: the material's colours on both sides of a face,
// and its map, repeated as the material says, or none.
void applyLook(const Look& look);

// Where each attribute of a vertex lies in a mesh's vertex buffer, in
// floats: interleaved (stride the floats a vertex) for a mesh that does
// not change, or one block an attribute (stride 0) for a skinned one,
// whose positions and normals are written again each frame.
struct VertexLayout {
    std::size_t stride = 0;
    std::size_t position = 0;
    std::size_t normal = 0;
    std::size_t texel = 0;
    std::size_t colour = 0;
    bool normals = false;
    bool textured = false;
    bool coloured = false;

    std::size_t floatsPerVertex() const noexcept
    {
        return 3 + (normals ? 3 : 0) + (textured ? 2 : 0) + (coloured ? 4 : 0);
    }
};

// A mesh's vertex and index arrays in GL buffer objects, and the calls
// that draw them: one per primitive set. The see-through sets are drawn,
// with blending on and depth writes off, after every opaque one, so that
// what lies behind them shows.
struct MeshBuffers {
    struct Group {
        Look look;
        Scene::Primitive kind = Scene::Primitive::triangles;
        std::uint32_t firstIndex = 0;
        std::uint32_t indexCount = 0;
    };
    unsigned int vertexBuffer = 0;
    unsigned int indexBuffer = 0;
    std::uint32_t vertexCount = 0;
    std::size_t indexCount = 0;
    std::size_t faceCount = 0; // triangles
    VertexLayout layout;
    std::vector<Group> groups;

    bool hasFaces(bool blended) const noexcept;
};

// Hands mesh's arrays to GL, its vertex colours modulating its first
// primitive set's diffuse colour (all its sets blended where one of them
// is not opaque); skinned, laid out to be written again
// (updateSkinnedVertices). Needs the GL context current.
MeshBuffers uploadMesh(const Scene::Mesh& mesh, const std::vector<Scene::Material>& materials,
                       MaterialTextures& textures, bool skinned);
// Writes a skinned mesh's positions and normals of this frame (3 floats a
// vertex each, as many vertices as the buffers hold).
void updateSkinnedVertices(const MeshBuffers& buffers, const std::vector<float>& positions,
                           const std::vector<float>& normals);
// Draws the mesh's opaque or its see-through sets, where its points are
// stored, each set in its own look; points and lines unlit, in their
// colours. Expects the vertex array enabled; leaves its buffers bound.
void drawMesh(const MeshBuffers& buffers, bool blended);
void deleteMeshBuffers(MeshBuffers& buffers);
// The normals, texture coordinates, colours and indices the buffers hold,
// read back from GL into mesh, whose context must be the one that made
// them; false, mesh left as it was, when GL does not hold them as made.
bool readBackMesh(const MeshBuffers& buffers, Scene::Mesh& mesh);

// The interleaved vertices uploadMesh hands GL of a mesh that does not
// change: position, normal (where it has them), texture coordinates and
// colour (where it has them), the colour times diffuse's.
std::vector<float> interleavedVertices(const Scene::Mesh& mesh, const VertexLayout& layout,
                                       const Scene::Colour& diffuse);

