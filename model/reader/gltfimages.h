#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// A glTF's JSON with every texture's source pointed at the first image of
// the same bytes (the same buffer view, the same range of a buffer, or the
// same URI), the first named one where any is: the library copies an
// image's bytes once for each image that a texture shows, so 1,000 images
// on one buffer view would be 1,000 copies. None when nothing needs changing or the text is not
// JSON enough to tell (the library then reads, and judges, the file as it is).
std::optional<std::string> withSharedImageSources(std::string_view json);

// A model file read with its first bytes replaced: head stands for the
// file's bytes before `from`, which are read from the file as they are.
struct ModelHead {
    std::string head;
    std::size_t from = 0;
};

// The JSON of a glTF or GLB is read only up to this, for sharing its images.
inline constexpr std::size_t maxJsonBytes = std::size_t(64) << 20;

// Reads length bytes of a file from offset, fewer at its end.
using ByteReader = std::function<std::string(std::size_t offset, std::size_t length)>;

// A glTF's JSON as its file holds it: the whole of a .gltf, or a GLB's
// JSON chunk, with the GLB's header and the chunk's (20 bytes).
struct GltfJson {
    std::string text;
    std::size_t end = 0; // where the JSON ends in the file
    std::string glbHeader;
};

// The JSON of a file of fileSize bytes, a GLB when binary; none when the
// file is not one, or its JSON is over maxJsonBytes.
std::optional<GltfJson> gltfJsonOf(std::size_t fileSize, bool binary, const ByteReader& bytesAt);

// The head of the file whose textures share their images' sources
// (withSharedImageSources), or none to read it as it is.
std::optional<ModelHead> sharedImagesHead(const GltfJson& gltf);
