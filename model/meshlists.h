#pragma once

#include <lib3ds/types.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "materialtextures.h"

struct MeshArrays;

// How a group of faces is drawn: its material (null: the default one), the
// map that colours it, and whether it lets the scene behind it show
// through.
struct Look {
    const Lib3dsMaterial* material = nullptr;
    MaterialMap map;
    bool blended = false;
};

// Sets the look up in GL: the material's colours on both sides of a face,
// and its map, repeated as the material says, or none.
void applyLook(const Look& look);

// A mesh's vertex and index arrays in GL buffer objects, and the calls
// that draw them: one per group of faces of one look. The see-through
// groups are drawn, with blending on and depth writes off, after every
// opaque face, so that what lies behind them shows.
struct MeshBuffers {
    struct Group {
        Look look;
        std::uint32_t firstIndex = 0;
        std::uint32_t indexCount = 0;
    };
    unsigned int vertexBuffer = 0;
    unsigned int indexBuffer = 0;
    std::uint32_t vertexCount = 0;
    std::size_t faceCount = 0;
    bool textured = false;
    std::vector<Group> groups;
    // Undoes the mesh's own frame, so that a node's matrix places it.
    Lib3dsMatrix frameInverse;

    bool hasFaces(bool blended) const noexcept;
};

// Hands mesh's arrays to GL. Needs the GL context current.
MeshBuffers uploadMesh(const MeshArrays& arrays, const Lib3dsMesh& mesh,
                       MaterialTextures& textures);
// As uploadMesh, of the arrays built from mesh's faces, which are held only
// until GL has them.
MeshBuffers uploadMesh(Lib3dsFile* scene, const Lib3dsMesh& mesh, MaterialTextures& textures);
// Draws the mesh's opaque or its see-through groups, where its points are
// stored, each group in its own look. Expects the vertex and normal arrays
// enabled; leaves its buffers bound.
void drawMesh(const MeshBuffers& buffers, bool blended);
void deleteMeshBuffers(MeshBuffers& buffers);
// The arrays the buffers hold, read back from GL, whose context must be the
// one that made them; none when GL does not hold them as made.
MeshArrays readBackMesh(const MeshBuffers& buffers);

// The inverse of the mesh's own frame; the identity when it has none worth
// undoing (flat, or of absurd numbers).
void meshFrameInverse(const Lib3dsMesh& mesh, Lib3dsMatrix inverse);
// An object node that draws its mesh: not the dummy, not hidden, placed by
// usable numbers.
bool isDrawnNode(const Lib3dsNode& node) noexcept;
