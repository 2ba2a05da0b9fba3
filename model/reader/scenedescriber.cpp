/*
 * Flattens an Assimp scene into one run of bytes: header, images, materials, meshes, nodes,
 * animations, in that order. Each write function appends to the same DescriptionWriter, so the
 * order of the calls is the layout, and moving one changes the format. Lists are written as a
 * count followed by exactly that many items, so whatever is filtered out must be left out of the
 * count too. Nodes are numbered once, depth first, and bones, parents and animation channels all
 * refer to them by that number.
 */
#include "scenedescriber.h"

#include "descriptionwriter.h"
#include "embeddedimages.h"
#include "materialtextures.h"
#include "scenedescriptionformat.h"

#include <assimp/scene.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace
{

// The axis is 0 for x, 1 for y and 2 for z, and negative is 1 when up points down that axis. The
// defaults mean +y, which is what a format without a rule of its own gets.
struct UpAxis {
    std::uint8_t axis = 1;
    std::uint8_t negative = 0;
};

// glTF, OBJ and (once the library has turned it) COLLADA are y-up; STL and
// PLY say nothing and come from tools that are z-up, as 3DS is; FBX says
// its up axis in its global settings.
UpAxis upAxisOf(const aiScene& scene, const std::string& suffix)
{
    UpAxis up;
    if (suffix == "stl" || suffix == "ply") {
        up.axis = 2;
        return up;
    }
    if (suffix == "fbx" && scene.mMetaData) {
        int axis = 1;
        int sign = 1;
        // An axis outside 0..2 leaves y in place. The sign is read on its own: an axis of 2 with a
        // sign of -1 gives {2, 1}, that is, -z up.
        if (scene.mMetaData->Get("UpAxis", axis) && axis >= 0 && axis <= 2)
            up.axis = static_cast<std::uint8_t>(axis);
        if (scene.mMetaData->Get("UpAxisSign", sign))
            up.negative = sign < 0 ? 1 : 0;
    }
    return up;
}

// A fraction the description holds as 0..1, whatever the file says.
float fraction(float value, float fallback)
{
    // The finite test has to come first, since std::clamp hands a NaN back unchanged. 1.7 becomes
    // 1, while an infinity becomes the fallback and not 1.
    return std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : fallback;
}

float finiteOr(float value, float fallback)
{
    return std::isfinite(value) ? value : fallback;
}

void writeName(DescriptionWriter& out, const aiString& name)
{
    out.text(std::string(name.C_Str(), std::min<std::size_t>(name.length,
                                                             SceneFormat::maxTextLength)));
}

void writeMatrix(DescriptionWriter& out, const aiMatrix4x4& m)
{
    // Row by row, so a translation, which Assimp keeps in the fourth column, lands in floats 3, 7
    // and 11 of the sixteen.
    for (unsigned row = 0; row < 4; ++row)
        for (unsigned col = 0; col < 4; ++col)
            out.f32(m[row][col]);
}

// A material's value, or fallback where it has none: the library's Get
// of a colour sets it even when the material has none, to black.
template <typename T>
T valueOr(const aiMaterial& material, const char* key, unsigned type, unsigned index, T fallback)
{
    T value = fallback;
    return material.Get(key, type, index, value) == aiReturn_SUCCESS ? value : fallback;
}

void writeColour(DescriptionWriter& out, const aiMaterial& material, const char* key,
                 unsigned type, unsigned index, aiColor3D fallback)
{
    const aiColor3D colour = valueOr(material, key, type, index, fallback);
    // Each channel falls back by itself: one that is not finite does not discard the other two.
    out.f32(finiteOr(colour.r, fallback.r));
    out.f32(finiteOr(colour.g, fallback.g));
    out.f32(finiteOr(colour.b, fallback.b));
}

// The colour map's name: "*N" for the N-th image of the description, else
// the file name as the model spells it, in a name that cannot be taken for
// "*N" where it begins with a star itself.
std::string colourMapOf(const aiMaterial& material, std::optional<std::size_t> embedded)
{
    if (embedded)
        return "*" + std::to_string(*embedded);
    const std::string name = colourMapName(material);
    return name.starts_with('*') ? "./" + name : name;
}

void writeMapRepeat(DescriptionWriter& out, const aiMaterial& material)
{
    // A material without a transform gets the default one, whose scaling is 1 by 1. Only the
    // scaling is written; offset and rotation are not.
    const aiUVTransform transform =
        valueOr(material, AI_MATKEY_UVTRANSFORM(aiTextureType_DIFFUSE, 0), aiUVTransform());
    out.f32(finiteOr(transform.mScaling.x, 1.0f));
    out.f32(finiteOr(transform.mScaling.y, 1.0f));
}

void writeMaterial(DescriptionWriter& out, const aiMaterial& material,
                   std::optional<std::size_t> embedded, bool twoSidedFormat)
{
    // The AI_MATKEY macros each expand to three arguments, which fill key, type and index of
    // valueOr and writeColour.
    writeName(out, valueOr(material, AI_MATKEY_NAME, aiString()));
    writeColour(out, material, AI_MATKEY_COLOR_AMBIENT, aiColor3D(0.0f, 0.0f, 0.0f));
    writeColour(out, material, AI_MATKEY_COLOR_DIFFUSE, aiColor3D(0.8f, 0.8f, 0.8f));
    writeColour(out, material, AI_MATKEY_COLOR_SPECULAR, aiColor3D(0.0f, 0.0f, 0.0f));
    out.f32(fraction(valueOr(material, AI_MATKEY_SHININESS_STRENGTH, 1.0f), 1.0f));
    // The fraction 3DS keeps: an exponent of 2 to the power 10 x fraction.
    const float exponent = valueOr(material, AI_MATKEY_SHININESS, 0.0f);
    // An exponent of 1024 gives 10 / 10 = 1, and 32 gives 0.5. Exponents of 1 or less, and NaN,
    // take the 0 branch, so log2 never yields a negative fraction; above 1024 the result passes 1
    // and fraction() cuts it back.
    const float shininess = exponent > 1.0f ? std::log2(exponent) / 10.0f : 0.0f;
    out.f32(fraction(shininess, 0.0f));
    out.f32(fraction(valueOr(material, AI_MATKEY_OPACITY, 1.0f), 1.0f));
    const int twoSided = valueOr(material, AI_MATKEY_TWOSIDED, 0);
    out.u8(twoSided != 0 || twoSidedFormat ? 1 : 0);
    out.text(colourMapOf(material, embedded));
    writeMapRepeat(out, material);
}

void writeImages(DescriptionWriter& out, const EmbeddedImages& embedded)
{
    // An image's place in this list is the N of a material's "*N", so the order must stay that of
    // embedded.images().
    out.count(embedded.images().size());
    for (const EmbeddedImages::Image& image : embedded.images()) {
        out.text(image.name);
        out.blob(image.bytes, image.size);
    }
}

std::unordered_map<std::string, unsigned> nodeIndices(const std::vector<const aiNode*>& nodes)
{
    std::unordered_map<std::string, unsigned> indices;
    // Bones and channels name their node, hence a map by name. try_emplace keeps the first of
    // several nodes with one name: with "Arm" at 1 and again at 4, the map says 1.
    for (unsigned i = 0; i < nodes.size(); ++i)
        indices.try_emplace(nodes[i]->mName.C_Str(), i);
    return indices;
}

// The value is also the number of indices a face of that kind has, which writeFaces compares with.
// A mesh flagged with both triangles and lines counts as triangles, and its lines are then left
// out.
std::uint8_t primitiveOf(const aiMesh& mesh)
{
    if (mesh.mPrimitiveTypes & aiPrimitiveType_TRIANGLE)
        return 3;
    if (mesh.mPrimitiveTypes & aiPrimitiveType_LINE)
        return 2;
    return 1;
}

// A normal the library could not make (of a face of no area) is fallback.
void writeNormal(DescriptionWriter& out, const aiVector3D& v, const aiVector3D& fallback)
{
    // One bad component replaces the whole vector, as the remaining two would point in some
    // arbitrary direction.
    const bool finite = std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
    const aiVector3D& written = finite ? v : fallback;
    out.f32(written.x);
    out.f32(written.y);
    out.f32(written.z);
}

void writeVertices(DescriptionWriter& out, const aiMesh& mesh)
{
    const bool textured = mesh.HasTextureCoords(0);
    const bool coloured = mesh.HasVertexColors(0);
    // Everything that tells how long the blocks below are comes first: the vertex count, whether
    // there are texture coordinates, and the number of colours, which is either 0 or the vertex
    // count. The blocks follow one after another, not interleaved: all positions, all normals,
    // then the optional ones.
    out.count(mesh.mNumVertices);
    out.u8(textured ? 1 : 0);
    out.count(coloured ? mesh.mNumVertices : 0);
    for (unsigned v = 0; v < mesh.mNumVertices; ++v) {
        out.f32(mesh.mVertices[v].x);
        out.f32(mesh.mVertices[v].y);
        out.f32(mesh.mVertices[v].z);
    }
    // Points and lines have no normals of their own.
    const aiVector3D up(0, 0, 1);
    // Normals have no flag of their own, so a mesh without them must still write one a vertex.
    for (unsigned v = 0; v < mesh.mNumVertices; ++v)
        writeNormal(out, mesh.HasNormals() ? mesh.mNormals[v] : up, up);
    if (textured)
        for (unsigned v = 0; v < mesh.mNumVertices; ++v) {
            out.f32(finiteOr(mesh.mTextureCoords[0][v].x, 0.0f));
            out.f32(finiteOr(mesh.mTextureCoords[0][v].y, 0.0f));
        }
    if (coloured)
        for (unsigned v = 0; v < mesh.mNumVertices; ++v) {
            const aiColor4D& colour = mesh.mColors[0][v];
            for (const float channel : {colour.r, colour.g, colour.b, colour.a})
                out.f32(fraction(channel, 1.0f));
        }
}

void writeFaces(DescriptionWriter& out, const aiMesh& mesh, std::uint8_t primitive)
{
    // Faces of another size than the mesh's primitive (the library sorts
    // them apart, so there are none) are left out rather than misread.
    std::size_t kept = 0;
    // Counted in a pass of its own because the count goes before the indices. With primitive 3 and
    // faces of 3, 3 and 2 corners, kept is 2 and six indices follow.
    for (unsigned f = 0; f < mesh.mNumFaces; ++f)
        kept += mesh.mFaces[f].mNumIndices == primitive;
    out.count(kept);
    for (unsigned f = 0; f < mesh.mNumFaces; ++f)
        if (mesh.mFaces[f].mNumIndices == primitive)
            for (unsigned i = 0; i < primitive; ++i)
                out.u32(mesh.mFaces[f].mIndices[i]);
}

void writeBones(DescriptionWriter& out, const aiMesh& mesh,
                const std::unordered_map<std::string, unsigned>& nodeIndex)
{
    // A bone whose name matches no node is left out here, which is why nodeIndex.at below finds
    // every name it is asked for.
    std::vector<const aiBone*> bones;
    for (unsigned b = 0; b < mesh.mNumBones; ++b)
        if (nodeIndex.count(mesh.mBones[b]->mName.C_Str()))
            bones.push_back(mesh.mBones[b]);
    out.count(bones.size());
    for (const aiBone* bone : bones) {
        out.count(nodeIndex.at(bone->mName.C_Str()));
        writeMatrix(out, bone->mOffsetMatrix);
        const auto inMesh = [&mesh](const aiVertexWeight& w) {
            return w.mVertexId < mesh.mNumVertices;
        };
        // The same test counts the weights and picks those written, so the two agree. A bone left
        // with no weights is still written, with a count of 0.
        out.count(std::size_t(
            std::count_if(bone->mWeights, bone->mWeights + bone->mNumWeights, inMesh)));
        for (unsigned w = 0; w < bone->mNumWeights; ++w)
            if (inMesh(bone->mWeights[w])) {
                out.u32(bone->mWeights[w].mVertexId);
                out.f32(fraction(bone->mWeights[w].mWeight, 0.0f));
            }
    }
}

void writeMesh(DescriptionWriter& out, const aiMesh& mesh,
               const std::unordered_map<std::string, unsigned>& nodeIndex)
{
    writeName(out, mesh.mName);
    out.count(mesh.mMaterialIndex);
    // Chosen once and passed on, so that the byte written and the face size writeFaces keeps
    // cannot differ.
    const std::uint8_t primitive = primitiveOf(mesh);
    out.u8(primitive);
    writeVertices(out, mesh);
    writeFaces(out, mesh, primitive);
    writeBones(out, mesh, nodeIndex);
}

// A parent is listed before its children: a root with children A and C, where A has a child B,
// gives root 0, A 1, B 2, C 3. The place in this list is the node's number throughout the
// description.
void collectNodes(const aiNode* node, std::vector<const aiNode*>& nodes)
{
    nodes.push_back(node);
    for (unsigned c = 0; c < node->mNumChildren; ++c)
        collectNodes(node->mChildren[c], nodes);
}

void writeNodes(DescriptionWriter& out, const std::vector<const aiNode*>& nodes)
{
    // Keyed by pointer, since names may repeat and would give a child the wrong parent. Each
    // parent must itself be in nodes, or at() throws; only a node without a parent gets -1.
    std::unordered_map<const aiNode*, int> index;
    for (unsigned i = 0; i < nodes.size(); ++i)
        index[nodes[i]] = static_cast<int>(i);
    out.count(nodes.size());
    for (const aiNode* node : nodes) {
        writeName(out, node->mName);
        out.i32(node->mParent ? index.at(node->mParent) : -1);
        writeMatrix(out, node->mTransformation);
        out.count(node->mNumMeshes);
        for (unsigned m = 0; m < node->mNumMeshes; ++m)
            out.u32(node->mMeshes[m]);
    }
}

// Writes one track: its count, then for each key the time in seconds and whatever value() writes
// for the key's type. At 25 ticks a second, tick 50 becomes 2.0. The division is done in double
// and only its result narrowed to float.
template <typename Key, typename Value>
void writeKeys(DescriptionWriter& out, const Key* keys, unsigned count, double ticksPerSecond,
               Value value)
{
    out.count(count);
    for (unsigned k = 0; k < count; ++k) {
        out.f32(static_cast<float>(keys[k].mTime / ticksPerSecond));
        value(keys[k].mValue);
    }
}

// The library (5.2) keeps no way between keys: a glTF's step tracks are
// told apart by the reader (gltfsteps.h), and a cubic spline's values at
// its keys are played linearly, as is every other track (spherical-linear
// for rotations).
void writeInterpolations(DescriptionWriter& out, const StepTrack& track, const StepTracks& steps)
{
    // One byte a kind, 0 for a step track and 1 for any other. The third element of track is
    // ignored, kind taking its place in the lookup.
    for (int kind = 0; kind < 3; ++kind) {
        const bool step = steps.count({std::get<0>(track), std::get<1>(track), kind}) > 0;
        out.u8(std::uint8_t(step ? 0 : 1));
    }
}

void writeChannel(DescriptionWriter& out, const aiNodeAnim& channel, unsigned node,
                  double ticksPerSecond, const StepTrack& track, const StepTracks& steps)
{
    out.count(node);
    writeInterpolations(out, track, steps);
    const auto vector = [&out](const aiVector3D& v) {
        out.f32(v.x);
        out.f32(v.y);
        out.f32(v.z);
    };
    // Each track carries its own count, so the three may have different numbers of keys at
    // different times.
    writeKeys(out, channel.mPositionKeys, channel.mNumPositionKeys, ticksPerSecond, vector);
    writeKeys(out, channel.mRotationKeys, channel.mNumRotationKeys, ticksPerSecond,
              [&out](const aiQuaternion& q) {
                  // The real part goes first: w, x, y, z.
                  out.f32(q.w);
                  out.f32(q.x);
                  out.f32(q.y);
                  out.f32(q.z);
              });
    writeKeys(out, channel.mScalingKeys, channel.mNumScalingKeys, ticksPerSecond, vector);
}

void writeAnimation(DescriptionWriter& out, const aiAnimation& animation, std::size_t number,
                    const std::unordered_map<std::string, unsigned>& nodeIndex,
                    const StepTracks& steps)
{
    writeName(out, animation.mName);
    // A rate of 0, by which Assimp means that the file gave none, or a negative one is read as 25,
    // so the divisions by it are sound: a duration of 100 ticks is then 4 seconds.
    const double ticksPerSecond = animation.mTicksPerSecond > 0 ? animation.mTicksPerSecond : 25.0;
    out.f32(static_cast<float>(animation.mDuration / ticksPerSecond));
    // Channels that name no node are dropped before the count is written, as bones are.
    std::vector<const aiNodeAnim*> channels;
    for (unsigned c = 0; c < animation.mNumChannels; ++c)
        if (nodeIndex.count(animation.mChannels[c]->mNodeName.C_Str()))
            channels.push_back(animation.mChannels[c]);
    out.count(channels.size());
    for (const aiNodeAnim* channel : channels)
        writeChannel(out, *channel, nodeIndex.at(channel->mNodeName.C_Str()), ticksPerSecond,
                     {number, channel->mNodeName.C_Str(), 0}, steps);
}

// Every animation, up to as many as a description may hold.
void writeAnimations(DescriptionWriter& out, const aiScene& scene,
                     const std::unordered_map<std::string, unsigned>& nodeIndex,
                     const StepTracks& steps)
{
    // Those past the limit are cut from the end, so the animations kept hold their numbers in the
    // scene, by which the step tracks are looked up.
    const std::size_t count = std::min<std::size_t>(scene.mNumAnimations,
                                                    SceneFormat::maxAnimations);
    out.count(count);
    for (std::size_t a = 0; a < count; ++a)
        writeAnimation(out, *scene.mAnimations[a], a, nodeIndex, steps);
}

void writeHeader(DescriptionWriter& out, const aiScene& scene, const std::string& suffix,
                 const std::optional<std::string>& incomplete)
{
    for (char c : SceneFormat::magic)
        out.u8(static_cast<std::uint8_t>(c));
    out.u32(SceneFormat::version);
    const UpAxis up = upAxisOf(scene, suffix);
    out.u8(up.axis);
    out.u8(up.negative);
    // The flag tells whether a text follows; with 0 the next bytes are already the image count.
    out.u8(incomplete ? 1 : 0);
    if (incomplete)
        out.text(incomplete->substr(0, SceneFormat::maxTextLength));
}

} // namespace

std::vector<std::uint8_t> describeScene(const aiScene& scene, const std::string& suffix,
                                        const std::optional<std::string>& incomplete,
                                        const StepTracks& steps)
{
    DescriptionWriter out;
    writeHeader(out, scene, suffix, incomplete);
    // Built once and used for both the list of images and imageOf below, so that the materials'
    // numbers match the list.
    const EmbeddedImages embedded(scene, MaterialTextures::budgetBytes);
    writeImages(out, embedded);
    // STL and PLY know no materials: their models are scans and prints,
    // often open, so their insides are lit too.
    const bool twoSided = suffix == "stl" || suffix == "ply";
    out.count(scene.mNumMaterials);
    for (unsigned m = 0; m < scene.mNumMaterials; ++m)
        writeMaterial(out, *scene.mMaterials[m], embedded.imageOf(m), twoSided);

    // A scene without a root leaves the list and the map empty: every bone and channel is then
    // filtered out, and the node count is 0.
    std::vector<const aiNode*> nodes;
    if (scene.mRootNode)
        collectNodes(scene.mRootNode, nodes);
    // Needed before the meshes, although the nodes are written after them: bones refer forward to
    // node numbers.
    const auto nodeIndex = nodeIndices(nodes);
    out.count(scene.mNumMeshes);
    for (unsigned m = 0; m < scene.mNumMeshes; ++m)
        writeMesh(out, *scene.mMeshes[m], nodeIndex);
    writeNodes(out, nodes);
    writeAnimations(out, scene, nodeIndex, steps);
    return out.bytes;
}
