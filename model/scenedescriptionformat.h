#pragma once

#include <cstddef>
#include <cstdint>

// The scene description sarvell-reader writes on its standard output and the
// viewer reads back, every number little-endian:
//
//   magic "SVSCENE\0", u32 version
//   u8 up axis (0 x, 1 y, 2 z), u8 up sign (0 +, 1 -)
//   u8 incomplete (0/1); when 1, text reason (the library's, or empty)
//   u32 images:    text name, blob bytes (an image file held in the model)
//   u32 materials: text name, f32 ambient[3], diffuse[3], specular[3],
//                  specular strength (0..1), shininess (0..1), opacity (0..1),
//                  u8 two-sided, text map (a file name, or "*N" for image N),
//                  f32 map repeat[2] (along u and v)
//   u32 meshes:    text name, u32 material,
//                  u8 primitive (1 points, 2 lines, 3 triangles),
//                  u32 vertices, u8 texture coordinates (0/1),
//                  u32 colours (0, or one a vertex),
//                  f32 positions[3v], normals[3v], coordinates[2v] when there,
//                  colours[4 a colour] (RGBA, 0..1),
//                  u32 faces, u32 indices[primitive * faces],
//                  u32 bones: u32 node, f32 offset[16] (row-major),
//                             u32 weights: u32 vertex, f32 weight (0..1)
//   u32 nodes:     text name, i32 parent (-1, or a node before this one),
//                  f32 transform[16] (row-major, column vectors),
//                  u32 meshes: u32 mesh
//   u32 animations: text name, f32 duration (seconds),
//                  u32 channels: u32 node,
//                             u8 interpolation of positions, rotations,
//                                scalings (0 step, 1 linear),
//                             u32 positions: f32 time (seconds), f32 xyz
//                             u32 rotations: f32 time, f32 wxyz
//                             u32 scalings:  f32 time, f32 xyz
//
// A text and a blob are a u32 length and that many bytes. The description
// ends right after its last animation.
namespace SceneFormat
{

inline constexpr char magic[8] = {'S', 'V', 'S', 'C', 'E', 'N', 'E', '\0'};
inline constexpr std::uint32_t version = 2;

// What a description may hold at most: well beyond any model the viewer can
// draw at a usable speed, and small enough that a broken count cannot make
// it allocate without end.
inline constexpr std::size_t maxBytes = std::size_t(512) << 20;
inline constexpr std::size_t maxImages = 1024;
inline constexpr std::size_t maxMaterials = 16384;
inline constexpr std::size_t maxMeshes = 65536;
inline constexpr std::size_t maxNodes = 32768;
inline constexpr std::size_t maxAnimations = 1024;
inline constexpr std::size_t maxTextLength = 4096;
inline constexpr float maxSeconds = 3600.0f;

} // namespace SceneFormat
