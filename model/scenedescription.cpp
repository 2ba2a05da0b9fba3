/*
 * Parses the binary scene description into a DescribedScene and refuses it whole at the first
 * field that breaks a rule. Both entry points run read inside refusedOrRead; read passes one
 * Cursor through the section functions in the order the bytes lie. That order matters: materials
 * refer to images, meshes to materials, nodes to meshes and animations to nodes, each index
 * checked against what is already read. A refusal travels as a thrown Refusal and leaves as a
 * sentence and an empty result, so no half-read scene gets out.
 */
#include "scenedescription.h"

#include "bytesource.h"
#include "reasontext.h"
#include "scenedescriptionformat.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <new>

namespace
{

// Why a description is refused, in words for the user.
struct Refusal {
    std::string reason;
};

[[noreturn]] void refuse(const char* sentence, std::initializer_list<std::string> arguments = {})
{
    // The sentence is translated here, at the throw, so the handler has only to copy it.
    throw Refusal{reasonText(sentence, arguments)};
}

// Reads the description front to back from its source, through a buffer
// of its own for the small fields and straight into the scene's arrays for
// the large ones. Every read checks what is left within the bound, which a
// count is checked against before anything is made of it, so a count cannot
// make it allocate more than the description could hold.
class Cursor
{
public:
    Cursor(ByteSource& source, std::size_t bound) : source(source), bound(bound)
    {
        // The buffer's size is also the threshold in take: a remainder of 64 KB or more is read
        // straight into its destination.
        buffer.resize(std::size_t(64) << 10);
    }

    // Cannot wrap below zero, since take checks a request against it before adding to taken.
    std::size_t left() const noexcept { return bound - taken; }

    // Gives exactly count bytes or throws. With 1,000 bytes buffered, a request for 100,000 copies
    // those, then reads the other 99,000 directly; if the source hands over 60,000 at first, the
    // last 39,000 come through the buffer.
    void take(void* into, std::size_t count)
    {
        if (count > left())
            endsEarly();
        taken += count;
        auto* out = static_cast<std::uint8_t*>(into);
        const std::size_t buffered = std::min(count, held - at);
        if (buffered > 0)
            std::memcpy(out, buffer.data() + at, buffered);
        at += buffered;
        out += buffered;
        count -= buffered;
        // What the buffer could not hold at once goes past it, straight
        // where it belongs.
        while (count >= buffer.size()) {
            // A read may give fewer bytes than asked, which just goes round again; only 0 is taken
            // as the end of the output.
            const std::size_t got = source.read(out, count);
            if (got == 0)
                endsEarly();
            out += got;
            count -= got;
        }
        while (count > 0) {
            // Overwriting the buffer loses nothing: count is still above 0 only when the buffered
            // bytes have all gone out. Setting at to piece below keeps the unused rest for the
            // next take.
            refill();
            const std::size_t piece = std::min(count, held);
            std::memcpy(out, buffer.data(), piece);
            at = piece;
            out += piece;
            count -= piece;
        }
    }
    std::uint8_t u8()
    {
        std::uint8_t value = 0;
        take(&value, 1);
        return value;
    }
    std::uint32_t u32()
    {
        std::uint8_t b[4];
        take(b, sizeof b);
        // Put together by shifts, so the result is the same on any machine: bytes 1, 2, 0, 0 give
        // 513.
        return std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 | std::uint32_t(b[2]) << 16 |
               std::uint32_t(b[3]) << 24;
    }
    float f32()
    {
        const std::uint32_t bits = u32();
        float value = 0.0f;
        std::memcpy(&value, &bits, sizeof value);
        // Refusing NaN here is what lets the callers' range checks work: a NaN is neither below 0
        // nor above 1 and would pass them.
        if (!std::isfinite(value))
            refuseNotFinite();
        return value;
    }
    bool flag()
    {
        const std::uint8_t value = u8();
        if (value > 1)
            refuse(QT_TRANSLATE_NOOP("ModelReason",
                                     "the description holds a flag that is neither 0 nor 1"));
        return value == 1;
    }
    // A count of records of at least elementBytes each, no more than limit
    // and no more than the bytes left could hold.
    std::size_t count(const char* what, std::size_t elementBytes, std::size_t limit)
    {
        const std::uint32_t value = u32();
        // Dividing what is left, rather than multiplying the count, cannot overflow. With 1,000
        // bytes left and records of at least 8, a count of 125 passes and 126 is refused.
        if (value > limit || (elementBytes > 0 && value > left() / elementBytes))
            refuseCount(what, value);
        return value;
    }
    // Public so that readMeshes can refuse a colour count that fits the bytes but not the
    // vertices. The name in what is a marked text too and is translated on its own.
    [[noreturn]] static void refuseCount(const char* what, std::size_t value)
    {
        refuse(QT_TRANSLATE_NOOP("ModelReason", "the description has a bad count of %1 (%2)"),
               {reasonText(what), std::to_string(value)});
    }
    [[noreturn]] static void refuseIndex(const char* what, std::size_t value, std::size_t size)
    {
        refuse(QT_TRANSLATE_NOOP("ModelReason",
                                 "the description has an index past the end of its %1 (%2 of "
                                 "%3)"),
               {reasonText(what), std::to_string(value), std::to_string(size)});
    }
    // An index below size.
    std::uint32_t index(const char* what, std::size_t size)
    {
        const std::uint32_t value = u32();
        if (value >= size)
            refuseIndex(what, value, size);
        return value;
    }
    // count indices, each below size.
    void indices(std::vector<std::uint32_t>& into, std::size_t count, const char* what,
                 std::size_t size)
    {
        // The whole array is read first and checked afterwards, so the bytes can go straight into
        // the vector; nothing may use the indices before this returns.
        words(into, count);
        for (const std::uint32_t value : into)
            if (value >= size)
                refuseIndex(what, value, size);
    }
    std::string text()
    {
        // The length is checked before the string is made. An empty text is just a zero length,
        // and the bytes are kept as they come, without a look at their encoding.
        const std::size_t length =
            count(QT_TRANSLATE_NOOP("ModelReason", "text bytes"), 1, SceneFormat::maxTextLength);
        std::string value(length, '\0');
        take(value.data(), length);
        return value;
    }
    void bytes(std::vector<std::uint8_t>& into, std::size_t count)
    {
        takeInChunks(into, count);
    }
    void floats(std::vector<float>& into, std::size_t count)
    {
        words(into, count);
        if (!std::all_of(into.begin(), into.end(), [](float value) { return std::isfinite(value); }))
            refuseNotFinite();
    }
    template <std::size_t N> std::array<float, N> array()
    {
        std::array<float, N> values{};
        for (float& value : values)
            value = f32();
        return values;
    }
    // Whether the source has nothing after what was taken.
    bool atEnd()
    {
        // Unread bytes in the buffer already mean there is more. Otherwise the source is asked
        // once more, outside the count kept against the bound, so output that runs on past the
        // bound is noticed too.
        if (at < held)
            return false;
        held = source.read(buffer.data(), buffer.size());
        at = 0;
        return held == 0;
    }

private:
    [[noreturn]] static void endsEarly()
    {
        refuse(QT_TRANSLATE_NOOP("ModelReason", "the description ends early"));
    }
    [[noreturn]] static void refuseNotFinite()
    {
        refuse(QT_TRANSLATE_NOOP("ModelReason",
                                 "the description holds a number that is not finite"));
    }
    // Fills into with count values as their bytes come: a count is checked
    // against the bound, not against bytes that have arrived, so a stream
    // that declares more than it holds must cost no more memory than it
    // sent. Reserved, the vector is not moved as it grows.
    template <typename Value> void takeInChunks(std::vector<Value>& into, std::size_t count)
    {
        // 16 MB is 4,194,304 four-byte values, so 10,000,000 floats arrive in three steps, the
        // last of 1,611,392. A stream that stops early throws from take before the next step is
        // made.
        constexpr std::size_t chunkBytes = std::size_t(16) << 20;
        constexpr std::size_t perChunk = chunkBytes / sizeof(Value);
        into.clear();
        into.reserve(count);
        while (into.size() < count) {
            const std::size_t from = into.size();
            const std::size_t more = std::min(perChunk, count - from);
            into.resize(from + more);
            take(into.data() + from, more * sizeof(Value));
        }
    }
    void refill()
    {
        // Called only when the buffer is used up, as it starts again from the front.
        held = source.read(buffer.data(), buffer.size());
        at = 0;
        if (held == 0)
            endsEarly();
    }
    // Four-byte little-endian words, read as they lie into into's memory.
    template <typename Word> void words(std::vector<Word>& into, std::size_t count)
    {
        static_assert(sizeof(Word) == 4);
        takeInChunks(into, count);
        // On a little-endian machine the bytes already are the values; elsewhere each word is
        // rebuilt in place.
        if constexpr (std::endian::native == std::endian::big)
            for (Word& word : into) {
                std::uint8_t b[4];
                std::memcpy(b, &word, 4);
                const std::uint32_t value = std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 |
                                            std::uint32_t(b[2]) << 16 | std::uint32_t(b[3]) << 24;
                std::memcpy(&word, &value, 4);
            }
    }

    // Held by reference, so the source has to outlive the cursor.
    ByteSource& source;
    const std::size_t bound;
    std::size_t taken = 0;
    std::vector<std::uint8_t> buffer;
    // The unread bytes are those from at up to held, and at never passes held.
    std::size_t at = 0, held = 0;
};

void readHeader(Cursor& in, DescribedScene& scene)
{
    char magic[sizeof SceneFormat::magic] = {};
    // left() counts up to the bound, not what has arrived. This catches a span shorter than the
    // magic; a stream that stops that soon is refused by take as ending early.
    if (in.left() < sizeof magic)
        refuse(QT_TRANSLATE_NOOP("ModelReason", "the reader's output is not a scene description"));
    in.take(magic, sizeof magic);
    if (std::memcmp(magic, SceneFormat::magic, sizeof magic) != 0)
        refuse(QT_TRANSLATE_NOOP("ModelReason", "the reader's output is not a scene description"));
    const std::uint32_t version = in.u32();
    // Only the very same version is read; an older one is refused like a newer one.
    if (version != SceneFormat::version)
        refuse(QT_TRANSLATE_NOOP("ModelReason", "the scene description is of version %1, and "
                                                "this viewer reads version %2"),
               {std::to_string(version), std::to_string(SceneFormat::version)});
    scene.upAxis = in.u8();
    if (scene.upAxis > 2)
        refuse(QT_TRANSLATE_NOOP("ModelReason",
                                 "the description names an up axis that does not exist"));
    scene.upNegative = in.flag();
    // The text is present only when the flag is set, so it must not be read otherwise.
    if (in.flag())
        scene.incomplete = in.text();
}

void readImages(Cursor& in, DescribedScene& scene)
{
    // The smallest image is 8 bytes: the length of its name and the count of its bytes, both 0.
    scene.images.resize(
        in.count(QT_TRANSLATE_NOOP("ModelReason", "images"), 8, SceneFormat::maxImages));
    for (DescribedScene::Image& image : scene.images) {
        image.name = in.text();
        const std::size_t size =
            in.count(QT_TRANSLATE_NOOP("ModelReason", "image bytes"), 1, SceneFormat::maxBytes);
        in.bytes(image.bytes, size);
    }
}

void readMaterials(Cursor& in, DescribedScene& scene)
{
    // The smallest material is 65 bytes: 4 for the name's length, 36 for three colours, 12 for the
    // three fractions, 1 for the flag, 4 for the map's length and 8 for the repeats.
    scene.materials.resize(
        in.count(QT_TRANSLATE_NOOP("ModelReason", "materials"), 65, SceneFormat::maxMaterials));
    for (DescribedScene::Material& material : scene.materials) {
        material.name = in.text();
        material.ambient = in.array<3>();
        material.diffuse = in.array<3>();
        material.specular = in.array<3>();
        material.specularStrength = in.f32();
        material.shininess = in.f32();
        material.opacity = in.f32();
        for (const float fraction : {material.specularStrength, material.shininess, material.opacity})
            if (fraction < 0 || fraction > 1)
                refuse(QT_TRANSLATE_NOOP("ModelReason",
                                         "the description holds a material value outside 0 to 1"));
        material.twoSided = in.flag();
        material.map = in.text();
        // "*N" names image N, so with three images "*2" is the last one allowed; a lone "*" is
        // left as a name. The digit and length tests come before std::stoul because it throws on
        // text that is no number or too large, and refusedOrRead does not catch those exceptions.
        if (material.map.size() > 1 && material.map[0] == '*') {
            const std::string number = material.map.substr(1);
            if (number.find_first_not_of("0123456789") != std::string::npos || number.size() > 6 ||
                std::stoul(number) >= scene.images.size())
                refuse(QT_TRANSLATE_NOOP(
                    "ModelReason", "the description has an index past the end of its images"));
        }
        material.mapRepeat = in.array<2>();
    }
}

void readBones(Cursor& in, DescribedScene::Mesh& mesh, std::size_t nodeCount)
{
    // The smallest bone is 72 bytes: its node, a matrix of 64 and a count of weights.
    mesh.bones.resize(
        in.count(QT_TRANSLATE_NOOP("ModelReason", "bones"), 72, SceneFormat::maxNodes));
    for (DescribedScene::Bone& bone : mesh.bones) {
        bone.node = in.index(QT_TRANSLATE_NOOP("ModelReason", "nodes"), nodeCount);
        bone.offset = in.array<16>();
        bone.weights.resize(
            in.count(QT_TRANSLATE_NOOP("ModelReason", "weights"), 8, SceneFormat::maxBytes));
        for (DescribedScene::Weight& weight : bone.weights) {
            // vertexCount() is what the mesh already holds, so its positions have to be read
            // before its bones.
            weight.vertex =
                in.index(QT_TRANSLATE_NOOP("ModelReason", "vertices"), mesh.vertexCount());
            weight.weight = in.f32();
            if (weight.weight < 0 || weight.weight > 1)
                refuse(QT_TRANSLATE_NOOP("ModelReason",
                                         "the description holds a weight outside 0 to 1"));
        }
    }
}

// Bones name nodes, which come after the meshes: their indices are checked
// once the nodes are read.
void readMeshes(Cursor& in, DescribedScene& scene)
{
    // The smallest mesh is 26 bytes: six four-byte fields (name length, material, and the counts
    // of vertices, colours, faces and bones) and two single bytes.
    scene.meshes.resize(
        in.count(QT_TRANSLATE_NOOP("ModelReason", "meshes"), 26, SceneFormat::maxMeshes));
    for (DescribedScene::Mesh& mesh : scene.meshes) {
        mesh.name = in.text();
        // Every mesh needs a material: with none in the scene, even index 0 is refused.
        mesh.material =
            in.index(QT_TRANSLATE_NOOP("ModelReason", "materials"), scene.materials.size());
        mesh.corners = in.u8();
        if (mesh.corners < 1 || mesh.corners > 3)
            refuse(QT_TRANSLATE_NOOP("ModelReason", "the description has a face of %1 corners"),
                   {std::to_string(mesh.corners)});
        // 24 bytes are a vertex's position and normal, three floats each. Texels and colours are
        // not in that figure; take checks them as they are read.
        const std::size_t vertices =
            in.count(QT_TRANSLATE_NOOP("ModelReason", "vertices"), 24, SceneFormat::maxBytes);
        const bool textured = in.flag();
        const char* colours = QT_TRANSLATE_NOOP("ModelReason", "colours");
        const std::size_t colourCount = in.count(colours, 16, SceneFormat::maxBytes);
        // Colours come one a vertex or not at all, so code that draws the mesh can index both
        // arrays alike.
        if (colourCount != 0 && colourCount != vertices)
            Cursor::refuseCount(colours, colourCount);
        in.floats(mesh.positions, 3 * vertices);
        in.floats(mesh.normals, 3 * vertices);
        if (textured)
            in.floats(mesh.texels, 2 * vertices);
        in.floats(mesh.colours, 4 * colourCount);
        for (const float channel : mesh.colours)
            if (channel < 0 || channel > 1)
                refuse(QT_TRANSLATE_NOOP("ModelReason",
                                         "the description holds a vertex colour outside 0 to 1"));
        const std::size_t faces = in.count(QT_TRANSLATE_NOOP("ModelReason", "faces"),
                                           4 * std::size_t(mesh.corners), SceneFormat::maxBytes);
        // The product cannot overflow, as the count above made sure that this many four-byte
        // indices fit in the bytes left.
        in.indices(mesh.indices, faces * mesh.corners,
                   QT_TRANSLATE_NOOP("ModelReason", "vertices"), vertices);
        // The number of nodes is not known yet, so the format's limit stands in for it until
        // readNodes checks again.
        readBones(in, mesh, SceneFormat::maxNodes);
    }
}

void readNodes(Cursor& in, DescribedScene& scene)
{
    // The smallest node is 76 bytes: name length, parent, a matrix of 64 and a count of meshes.
    scene.nodes.resize(
        in.count(QT_TRANSLATE_NOOP("ModelReason", "nodes"), 76, SceneFormat::maxNodes));
    for (std::size_t n = 0; n < scene.nodes.size(); ++n) {
        DescribedScene::Node& node = scene.nodes[n];
        node.name = in.text();
        // The value 0xFFFFFFFF becomes -1, no parent. Node 0 must have it and no other node may,
        // so there is exactly one root; node 5 may name 0 to 4.
        node.parent = static_cast<std::int32_t>(in.u32());
        // Parents come first: the nodes make a tree, never a loop.
        if (node.parent < -1 || node.parent >= static_cast<std::int64_t>(n) ||
            (node.parent == -1 && n != 0))
            refuse(QT_TRANSLATE_NOOP(
                "ModelReason", "the description has a node whose parent does not come before it"));
        node.transform = in.array<16>();
        node.meshes.resize(
            in.count(QT_TRANSLATE_NOOP("ModelReason", "node meshes"), 4, SceneFormat::maxMeshes));
        for (std::uint32_t& mesh : node.meshes)
            mesh = in.index(QT_TRANSLATE_NOOP("ModelReason", "meshes"), scene.meshes.size());
    }
    // The second half of the check on bones, made now that the real number of nodes is known.
    for (const DescribedScene::Mesh& mesh : scene.meshes)
        for (const DescribedScene::Bone& bone : mesh.bones)
            if (bone.node >= scene.nodes.size())
                refuse(QT_TRANSLATE_NOOP("ModelReason",
                                         "the description has an index past the end of its nodes"));
}

template <std::size_t N> void readKeys(Cursor& in, std::vector<DescribedScene::Key<N>>& keys)
{
    // A key is its time and N floats, so 16 bytes for N = 3.
    keys.resize(
        in.count(QT_TRANSLATE_NOOP("ModelReason", "keys"), 4 * (N + 1), SceneFormat::maxBytes));
    for (DescribedScene::Key<N>& key : keys) {
        key.time = in.f32();
        // A time may lie before 0, but no further from it than the limit either way.
        if (key.time < -SceneFormat::maxSeconds || key.time > SceneFormat::maxSeconds)
            refuse(QT_TRANSLATE_NOOP("ModelReason", "the description has a key at %1 seconds, "
                                                    "past the hour an animation may last"),
                   {std::to_string(key.time)});
        key.value = in.array<N>();
    }
}

DescribedScene::Interpolation readInterpolation(Cursor& in)
{
    const std::uint8_t value = in.u8();
    // Checked before the cast, so no value above linear becomes an Interpolation; a kind added
    // after it needs this bound moved.
    if (value > std::uint8_t(DescribedScene::Interpolation::linear))
        refuse(QT_TRANSLATE_NOOP("ModelReason",
                                 "the description names a way between keys that does not exist"));
    return DescribedScene::Interpolation(value);
}

void readChannel(Cursor& in, DescribedScene::Channel& channel, std::size_t nodeCount)
{
    channel.node = in.index(QT_TRANSLATE_NOOP("ModelReason", "nodes"), nodeCount);
    channel.positionInterpolation = readInterpolation(in);
    channel.rotationInterpolation = readInterpolation(in);
    channel.scaleInterpolation = readInterpolation(in);
    readKeys(in, channel.positions);
    readKeys(in, channel.rotations);
    readKeys(in, channel.scalings);
}

void readAnimations(Cursor& in, DescribedScene& scene)
{
    // The smallest animation is 12 bytes: name length, duration and a count of channels.
    scene.animations.resize(in.count(QT_TRANSLATE_NOOP("ModelReason", "animations"), 12,
                                     SceneFormat::maxAnimations));
    for (DescribedScene::Animation& animation : scene.animations) {
        animation.name = in.text();
        animation.duration = in.f32();
        if (animation.duration < 0 || animation.duration > SceneFormat::maxSeconds)
            refuse(QT_TRANSLATE_NOOP("ModelReason",
                                     "the description has an animation of %1 seconds"),
                   {std::to_string(animation.duration)});
        // The smallest channel is 19 bytes: its node, three interpolation bytes and three counts
        // of keys.
        animation.channels.resize(
            in.count(QT_TRANSLATE_NOOP("ModelReason", "channels"), 19, SceneFormat::maxNodes));
        for (DescribedScene::Channel& channel : animation.channels)
            readChannel(in, channel, scene.nodes.size());
    }
}

DescribedScene read(ByteSource& source, std::size_t bound)
{
    Cursor in(source, bound);
    DescribedScene scene;
    readHeader(in, scene);
    readImages(in, scene);
    readMaterials(in, scene);
    readMeshes(in, scene);
    readNodes(in, scene);
    readAnimations(in, scene);
    // Bytes left over refuse the description even though each section was read well.
    if (!in.atEnd())
        refuse(QT_TRANSLATE_NOOP("ModelReason", "the description goes on past its end"));
    return scene;
}

// Whatever refuses the description, said in reason.
template <typename Reading>
std::optional<DescribedScene> refusedOrRead(std::string* reason, Reading reading)
{
    // By the time a handler runs, unwinding has destroyed the half-read scene, so its memory is
    // free again for the sentence. Only these two exceptions become a refusal; others pass through
    // to the caller. reason may be null when the caller does not want the sentence.
    try {
        return reading();
    } catch (const Refusal& refusal) {
        if (reason)
            *reason = refusal.reason;
    } catch (const std::bad_alloc&) {
        if (reason)
            *reason = reasonText(
                QT_TRANSLATE_NOOP("ModelReason", "there is not enough memory to hold the scene"));
    }
    return std::nullopt;
}

} // namespace

std::optional<DescribedScene> parseSceneDescription(std::span<const std::uint8_t> bytes,
                                                    std::string* reason)
{
    return refusedOrRead(reason, [bytes] {
        if (bytes.size() > SceneFormat::maxBytes)
            refuse(QT_TRANSLATE_NOOP("ModelReason", "the description is larger than %1 MB"),
                   {std::to_string(SceneFormat::maxBytes >> 20)});
        BufferSource source(bytes);
        // The bound is the span's exact size, so here left() is what truly remains and a count too
        // large for it is refused at once.
        return read(source, bytes.size());
    });
}

std::optional<DescribedScene> parseSceneDescription(ByteSource& source, std::size_t bound,
                                                    std::string* reason)
{
    return refusedOrRead(reason, [&source, bound] {
        // The caller's bound can only tighten the format's own limit, never raise it.
        return read(source, std::min(bound, SceneFormat::maxBytes));
    });
}
