#pragma once

#include "scenedata.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace Scene
{

// Where a scene's nodes are at one moment. A node's matrix is the one its
// meshes are drawn by, after the pivot is taken off (world · translate(−pivot)
// · the mesh's frameInverse places a mesh's point), in the file's own axes:
// the up rotation comes on top of it.
struct Pose {
    std::vector<Matrix> world;  // one a node
    std::vector<bool> hidden;   // one a node
};

// What moves a scene's nodes: its animation's tracks played over the rest
// transforms, or for a 3DS scene lib3ds's keyframer. The frames run at
// framesPerSecond; a frame between two whole ones lies between their poses.
class Motion
{
public:
    virtual ~Motion() = default;
    // Frames of the animation playing: at least 1.
    virtual int frameCount() const noexcept = 0;
    // Whether two frames can look different.
    virtual bool moves() const noexcept = 0;
    // The nodes at frame, clamped to the animation's frames; pose holds one
    // entry a node of the scene the motion was made for.
    virtual void poseAt(float frame, Pose& pose) = 0;
};

// Plays data.animations[animation] over data's nodes (their rest transforms
// where there is none, or it keys no track of theirs): positions and scales
// linear or step, rotations spherical-linear or step, as each track says;
// before the first key a track holds it, after the last it holds that.
std::unique_ptr<Motion> trackMotion(const Data& data, std::size_t animation = 0);

// The points of a skinned mesh shown by a node, each moved by its weighted
// joints (Σ weight · world(joint) · inverseBind), and its normals by the
// same blend (renormalised), into positions and normals (3 a vertex, made
// the mesh's size; no normals where the mesh has none); a vertex no joint
// holds follows nodeWorld. Indices or weights out of range count as no
// joint; the weights that count are taken as a share of their sum.
void skinVertices(const Mesh& mesh, const Pose& pose, const Matrix& nodeWorld,
                  std::vector<float>& positions, std::vector<float>& normals);

// The box around every point the scene draws in pose (skinned meshes where
// their joints put them), in the view's axes (data.up turned to z).
Bounds boundsOf(const Data& data, const Pose& pose);

} // namespace Scene
