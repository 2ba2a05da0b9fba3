#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// A glTF's JSON with every texture's source pointed at the first image of
// the same bytes (the same buffer view, the same range of a buffer, or the
// same URI): the library copies an image's bytes once for each image that
// a texture shows, so 1,000 images on one buffer view would be 1,000
// copies. None when nothing needs changing or the text is not JSON enough
// to tell (the library then reads, and judges, the file as it is).
std::optional<std::string> withSharedImageSources(std::string_view json);

// A model file read with its first bytes replaced: head stands for the
// file's bytes before `from`, which are read from the file as they are.
struct ModelHead {
    std::string head;
    std::size_t from = 0;
};

// The JSON of a glTF or GLB is read only up to this, for sharing its images.
inline constexpr std::size_t maxJsonBytes = std::size_t(64) << 20;

// The head of a glTF (binary: a GLB) file whose textures share their
// images' sources (withSharedImageSources), or none to read it as it is.
// bytesAt(offset, size) gives the file's bytes there, fewer at its end.
std::optional<ModelHead> sharedImagesHead(std::size_t fileSize, bool binary,
                                          const std::function<std::string(std::size_t, std::size_t)>& bytesAt);
