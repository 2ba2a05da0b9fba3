#pragma once

#include "modelfixtures.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct Lib3dsFile;
struct Lib3dsMaterial;
struct Lib3dsMesh;
struct Lib3dsNode;

using Vec3 = std::array<float, 3>;
using Texel = std::array<float, 2>;

struct BuilderFace {
    std::array<std::uint16_t, 3> corners;
    std::string material; // empty: none
    std::uint32_t smoothing = 1;
};

// Puts a lib3ds scene together from plain values: materials, meshes, and
// nodes linked under their parents with position, rotation and hide keys.
class SceneBuilder
{
public:
    enum class NodeType { object, camera, target, light };

    SceneBuilder();
    ~SceneBuilder();
    SceneBuilder(const SceneBuilder&) = delete;
    SceneBuilder& operator=(const SceneBuilder&) = delete;

    void setFrames(int frames);
    // strength: the shininess strength, how much of the specular colour
    // the highlight shows.
    Lib3dsMaterial* addMaterial(const std::string& name, Vec3 diffuse, Vec3 specular,
                                float shininess, float strength = 1.0f);
    // The image file one of the material's maps names, repeated across the
    // texture coordinates as often as repeat says along u and v.
    using MapSlot = ModelFixtures::MapSlot;
    static void setTextureMap(Lib3dsMaterial* material, const std::string& file,
                              MapSlot slot = MapSlot::texture1, Texel repeat = {1.0f, 1.0f});
    // Where a node's mesh turns and scales about, in the mesh's own frame.
    static void setPivot(Lib3dsNode* node, Vec3 pivot);
    static void setHiddenFlag(Lib3dsNode* node);
    Lib3dsMesh* addMesh(const std::string& name, const std::vector<Vec3>& points,
                        const std::vector<BuilderFace>& faces);
    void setTexels(Lib3dsMesh* mesh, const std::vector<Texel>& texels);
    // Points are stored in the mesh's own frame, shifted by offset, the way
    // a modeller stores a moved object.
    void shiftMeshFrame(Lib3dsMesh* mesh, Vec3 offset);
    // Puts the mesh's own frame at origin without moving its points.
    static void setMeshFrameOrigin(Lib3dsMesh* mesh, Vec3 origin);
    Lib3dsNode* addNode(NodeType type, const std::string& name, Lib3dsNode* parent = nullptr);
    void addPositionKey(Lib3dsNode* node, int frame, Vec3 position);
    void addRotationKey(Lib3dsNode* node, int frame, float radians, Vec3 axis);
    void addHideKey(Lib3dsNode* node, int frame);
    void addScaleKey(Lib3dsNode* node, int frame, Vec3 scale);
    // A camera's roll, in degrees.
    void addRollKey(Lib3dsNode* camera, int frame, float degrees);
    // Marks every track of node as repeating past its last key.
    static void repeatTracks(Lib3dsNode* node);

    // Sets the tracks up and computes face normals, as reading does, and
    // hands the scene over.
    Lib3dsFile* finish();

private:
    Lib3dsFile* file;
    std::uint16_t nextNodeId = 0;
};
