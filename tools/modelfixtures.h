#pragma once

#include <array>
#include <string>
#include <vector>

struct Lib3dsFile;

// Scenes made with lib3ds: the knot the viewer ships and the small scenes
// its player is tested on. Each maker returns a new scene that the caller
// frees with lib3ds_file_free (or hands to a ModelScene); its tracks are set
// up, so it can be evaluated in memory as well as saved.
class ModelFixtures
{
public:
    // A tube along a (2, 3) torus knot in two striped materials, spun by a
    // "$$$DUMMY" parent and tumbling, with a bead running along it.
    static Lib3dsFile* knot();
    static constexpr int knotFrames = 100;
    // The image the knot's stripes name as their map: the ring's texture.
    static constexpr const char* knotMapFile = "Texture.png";

    // A static model of meshes tori of largeMeshFaces faces each, side by
    // side in rows of four, in four materials, each torus striped in two of
    // them; one frame, one object node per mesh.
    static Lib3dsFile* largeModel(int meshes);
    static constexpr int largeMeshFaces = 64082;
    static constexpr int largeMeshCount = 16;

    // The fixture of that name, or null.
    static Lib3dsFile* fixture(const std::string& name);
    static const std::vector<std::string>& fixtureNames();

    // Scenes lib3ds writes and reads but cannot play: each has a repeating
    // track whose keys all lie at one frame, where lib3ds's evaluation wraps
    // by a span of 0 and follows a null key. The player must refuse them.
    static Lib3dsFile* unplayable(const std::string& name);
    static const std::vector<std::string>& unplayableNames();

    // Where a map is named: as the material's texture map, its second
    // texture map, or its specular map.
    enum class MapSlot { texture1, texture2, specular };
    // A triangle covering most of the view, with texels, facing +z, in
    // one material of the given diffuse colour, no highlight and the given
    // transparency, whose map in slot names mapName (none when empty).
    static Lib3dsFile* mappedTriangle(const std::string& mapName, MapSlot slot,
                                      std::array<float, 3> diffuse, float transparency = 0.0f);
    // A grid of materials triangles side by side over most of the view,
    // each in a white material of its own whose texture map names
    // mapNameOf(i, distinct): one image for all, or one each.
    static Lib3dsFile* manyMapped(int materials, bool distinct);
    static std::string mapNameOf(int material, bool distinct);
    // A white square facing +z over most of the view, its two triangles
    // wound towards +z, with a specular colour of white: at the given
    // shininess and strength.
    static Lib3dsFile* highlight(float shininess, float strength);
    // A grey square over most of the view wound to face +z, whose corners'
    // smoothed normals point to -z: thin slivers round its edge, wound the
    // other way in its smoothing group, outweigh it at every corner.
    static Lib3dsFile* normalsAgainstWinding();

    // lib3ds_file_save; false when the file cannot be written.
    static bool save(Lib3dsFile* scene, const std::string& path);

    // The "meshmatrix" fixture: its points are stored shifted by meshShift
    // along x (the mesh's own frame), its node has pivot x pivotX and one
    // position key at x positionX.
    static constexpr float meshShift = 0.5f;
    static constexpr float pivotX = 0.25f;
    static constexpr float positionX = -0.125f;
    // The "crowdedpoint" fixture: a cone of this many smoothed faces round
    // one apex point.
    static constexpr int crowdedFaces = 200;
    // The "animated" fixture turns by a quarter turn about z over its frames.
    static constexpr int animatedFrames = 10;
    // The "texturemap" fixture's material names this image, as DOS did.
    static constexpr const char* textureMapFile = "CHECKER.PNG";
    // The "transparent" fixture: an opaque red wall and, nearer, a green
    // glass letting this much of the wall through. Their nodes come in the
    // order glass, wall.
    static constexpr float glassTransparency = 0.5f;
    // The "wheels" fixture: a body and four wheel children, each wheel a
    // triangle centred on a corner of the body at (±wheelX, ±wheelY, 0)
    // whose pivot is that centre. Over wheelFrames the body moves by
    // bodyTravel along x and each wheel turns a quarter about x.
    static constexpr float wheelX = 0.6f;
    static constexpr float wheelY = 0.3f;
    static constexpr float bodyTravel = 0.2f;
    static constexpr int wheelFrames = 10;
    // The "traveller" fixture: a cube of half-size travellerHalf that moves
    // by travelDistance along x over travelFrames.
    static constexpr float travellerHalf = 2.0f;
    static constexpr float travelDistance = 40.0f;
    static constexpr int travelFrames = 10;
    // The "growing" fixture: a cube of half-size growingHalf about the
    // origin, scaled by growthFactor over growthFrames; at the start-up
    // placement it reaches further than a fitted model.
    static constexpr float growingHalf = 25.0f;
    static constexpr float growthFactor = 1.9f;
    static constexpr int growthFrames = 10;
    // The "hidekeyonly" fixture: of two triangles, the one at x > 0 has a
    // single hide key, at this frame, and no other track.
    static constexpr int hideKeyFrame = 5;
    // The "mappedthenplain" fixture: a triangle with texels at x < 0 and,
    // after it, one without them at x > 0, both in materials whose map
    // names this image.
    static Lib3dsFile* mappedThenPlain();
    static constexpr const char* quadrantMapFile = "QUADRANTS.PNG";
};
