/*
 * Points textures whose images hold the same bytes at one image, by rewriting numbers in the
 * glTF's JSON text. gltfJsonOf first cuts that text out of a .gltf or GLB; sharedImagesHead passes
 * it to withSharedImageSources and wraps the result as the file's new start. In between, skim
 * fills small tables and keyOf gives images with equal bytes equal keys. The tables hold views and
 * offsets into the JSON, which must outlive them.
 */
#include "gltfimages.h"

#include "jsonskimmer.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <tuple>
#include <vector>

namespace
{

using JsonSkim::integerOf;
using JsonSkim::Skimmer;
using JsonSkim::Span;

// uri keeps its quotes and escapes as they stand in the text; name is stored without its quotes,
// so empty covers both a missing name and "".
struct ImageEntry {
    std::optional<std::int64_t> bufferView;
    std::string_view uri;
    std::string_view name;
};

// The -1 defaults mark a view without a usable buffer or length, which keyOf refuses; a missing
// byteOffset counts as 0.
struct ViewEntry {
    std::int64_t buffer = -1;
    std::int64_t offset = 0;
    std::int64_t length = -1;
};

// span is where the number stands in the JSON, so that it alone can be replaced.
struct TextureSource {
    std::int64_t image = -1;
    Span span;
};

struct Gltf {
    std::vector<ImageEntry> images;
    std::vector<ViewEntry> views;
    std::vector<TextureSource> sources;
};

bool readArray(Skimmer& in, std::string_view key, Gltf& gltf)
{
    if (key == "images")
        return in.arrayOfObjects([&](std::size_t) {
            // Added before its members are read, so that its place in the vector is the image's
            // index in the file even when nothing usable follows.
            ImageEntry& image = gltf.images.emplace_back();
            return in.object([&](std::string_view member, Span value) {
                if (member == "bufferView")
                    image.bufferView = integerOf(in.of(value));
                else if (member == "uri")
                    image.uri = in.of(value);
                else if (member == "name" && value.end - value.begin >= 2 && in.of(value)[0] == '"')
                    image.name = in.of({value.begin + 1, value.end - 1});
            });
        });
    if (key == "bufferViews")
        return in.arrayOfObjects([&](std::size_t) {
            ViewEntry& view = gltf.views.emplace_back();
            return in.object([&](std::string_view member, Span value) {
                const std::int64_t number = integerOf(in.of(value)).value_or(-1);
                if (member == "buffer")
                    view.buffer = number;
                else if (member == "byteOffset")
                    view.offset = number;
                else if (member == "byteLength")
                    view.length = number;
            });
        });
    // Whatever key is left is read as textures, so the caller must filter the keys first.
    return in.arrayOfObjects([&](std::size_t) {
        TextureSource source;
        const bool read = in.object([&](std::string_view member, Span value) {
            if (member == "source") {
                source.image = integerOf(in.of(value)).value_or(-1);
                source.span = value;
            }
        });
        if (source.image >= 0)
            gltf.sources.push_back(source);
        return read;
    });
}

std::optional<Gltf> skim(std::string_view json)
{
    Skimmer in(json);
    Gltf gltf;
    const bool read = in.object([&](std::string_view key, Span value) {
        if (key != "images" && key != "bufferViews" && key != "textures")
            return;
        // in has already stepped over the value, so a second skimmer reads it; its failure is
        // passed on by hand because this callback returns nothing.
        Skimmer array = in.from(value);
        if (!readArray(array, key, gltf))
            in.failed = true;
    });
    if (!read || in.failed)
        return std::nullopt;
    return gltf;
}

// What an image's bytes are: its URI's text, or its buffer view's range.
using ImageKey = std::tuple<std::string_view, std::int64_t, std::int64_t, std::int64_t>;

// A URI wins over a buffer view, and its -1 fields keep it apart from a view's key, whose buffer
// is at least 0. Views 3 and 7, both of buffer 0, offset 100 and length 50, give equal keys
// although their indexes differ.
std::optional<ImageKey> keyOf(const Gltf& gltf, const ImageEntry& image)
{
    if (!image.uri.empty())
        return ImageKey{image.uri, -1, -1, -1};
    // integerOf gives no negative number, so the upper bound is the one check the index needs.
    if (!image.bufferView || *image.bufferView >= std::int64_t(gltf.views.size()))
        return std::nullopt;
    const ViewEntry& view = gltf.views[std::size_t(*image.bufferView)];
    if (view.buffer < 0 || view.length < 0)
        return std::nullopt;
    return ImageKey{{}, view.buffer, view.offset, view.length};
}

} // namespace

std::optional<std::string> withSharedImageSources(std::string_view json)
{
    const std::optional<Gltf> gltf = skim(json);
    if (!gltf)
        return std::nullopt;
    // The first image of each kind of bytes, or the first of them the file
    // names: the library keeps an image's name, and the viewer shows it.
    std::map<ImageKey, std::size_t> chosenOf;
    std::vector<std::optional<ImageKey>> keys;
    for (std::size_t i = 0; i < gltf->images.size(); ++i) {
        keys.push_back(keyOf(*gltf, gltf->images[i]));
        if (!keys.back())
            continue;
        const auto [chosen, added] = chosenOf.try_emplace(*keys.back(), i);
        // With images 0, 1 and 2 on one range and 0 unnamed, a named 1 takes the place of 0; 2
        // then changes nothing, as the chosen image has a name.
        if (!added && gltf->images[chosen->second].name.empty() && !gltf->images[i].name.empty())
            chosen->second = i;
    }
    // An image without a key stands for itself, so its textures stay as they are.
    std::vector<std::size_t> shared(gltf->images.size());
    for (std::size_t i = 0; i < shared.size(); ++i)
        shared[i] = keys[i] ? chosenOf.at(*keys[i]) : i;
    std::vector<TextureSource> sources = gltf->sources;
    // The text is copied in one pass forward, so the replacements must come in text order.
    std::sort(sources.begin(), sources.end(), [](const TextureSource& a, const TextureSource& b) {
        return a.span.begin < b.span.begin;
    });
    std::string out;
    std::size_t copied = 0;
    for (const TextureSource& source : sources) {
        // The range check must come before the lookups in shared, as a texture may name an image
        // that does not exist.
        if (source.span.begin < copied || source.image >= std::int64_t(shared.size()) ||
            shared[std::size_t(source.image)] == std::size_t(source.image))
            continue;
        out.append(json.substr(copied, source.span.begin - copied));
        out.append(std::to_string(shared[std::size_t(source.image)]));
        copied = source.span.end;
    }
    // A replaced number ends past 0, so 0 here means that nothing was replaced.
    if (copied == 0)
        return std::nullopt;
    out.append(json.substr(copied));
    return out;
}

namespace
{

std::uint32_t littleEndian32(const char* at)
{
    std::uint32_t value = 0;
    // Goes from the last byte to the first; the cast keeps a byte of 0x80 or more from being
    // sign-extended over the others.
    for (int i = 3; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(at[i]);
    return value;
}

void putLittleEndian32(std::string& out, std::size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out[at + std::size_t(i)] = static_cast<char>(value >> (8 * i));
}

} // namespace

std::optional<GltfJson> gltfJsonOf(std::size_t fileSize, bool binary, const ByteReader& bytesAt)
{
    if (!binary) {
        if (fileSize > maxJsonBytes)
            return std::nullopt;
        return GltfJson{bytesAt(0, fileSize), fileSize, {}};
    }
    // The header and the JSON chunk's, then the JSON chunk; the binary
    // chunk follows.
    std::string header = bytesAt(0, 20);
    if (header.size() != 20 || header.compare(0, 4, "glTF") != 0 ||
        littleEndian32(header.data() + 4) != 2 || littleEndian32(header.data() + 16) != 0x4E4F534Au)
        return std::nullopt;
    const std::size_t jsonLength = littleEndian32(header.data() + 12);
    // The limit is tested first, so the sum after it stays small and cannot wrap.
    if (jsonLength > maxJsonBytes || 20 + jsonLength > fileSize)
        return std::nullopt;
    std::string text = bytesAt(20, jsonLength);
    if (text.size() != jsonLength)
        return std::nullopt;
    return GltfJson{std::move(text), 20 + jsonLength, std::move(header)};
}

std::optional<ModelHead> sharedImagesHead(const GltfJson& gltf)
{
    std::optional<std::string> json = withSharedImageSources(gltf.text);
    if (!json)
        return std::nullopt;
    if (gltf.glbHeader.empty())
        return ModelHead{std::move(*json), gltf.end};
    // A GLB chunk's length is a multiple of four, and JSON is padded with spaces: 101 bytes get 3
    // more, 104 get none.
    json->append((4 - json->size() % 4) % 4, ' ');
    const std::uint32_t total = littleEndian32(gltf.glbHeader.data() + 8);
    std::string head = gltf.glbHeader;
    // Both lengths must count the padded JSON. With a total of 1000 and JSON going from 400 bytes
    // to 396, the total becomes 996 and the chunk's length 396.
    putLittleEndian32(head, 8, static_cast<std::uint32_t>(total - gltf.text.size() + json->size()));
    putLittleEndian32(head, 12, static_cast<std::uint32_t>(json->size()));
    head += *json;
    return ModelHead{std::move(head), gltf.end};
}
