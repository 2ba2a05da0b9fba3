#pragma once

#include <span>
#include <string>
#include <vector>

// The formats a model opens in, one row each: what the Open dialog, the
// usage, the help, the manual page, the reader and the choice of reader
// know of them. Plain C++, so that the reader process and the generators
// of tools/ read the same rows.

// Who reads a format's files: lib3ds in the viewer's own process, or the
// reader process over the Open Asset Import Library.
enum class ModelReader { lib3ds, readerProcess };

// Which of a format's axes is up: z or y for every file of it, or whatever
// each file says (the library turns COLLADA's up axis into y itself, FBX
// names it in the scene's settings).
enum class UpAxisDefault { z, y, fileSays };

struct ImportFormat {
    const char* name;                  // as its users know it: "glTF"
    std::vector<std::string> suffixes; // lower case, without the dot
    ModelReader reader;
    UpAxisDefault up;
    // What the Open dialog calls its files, before their patterns; marked
    // for translation in the importFormatContext.
    const char* filterLabel;
    // What the desktop entry and the metainfo announce the viewer opens.
    std::vector<std::string> mimeTypes;
};

inline constexpr const char* importFormatContext = "ImportFormat";

// Every format, in the order the Open dialog offers them.
std::span<const ImportFormat> importFormats();

// The format a suffix (without its dot, in any case) names; none for a
// suffix of no format.
const ImportFormat* importFormatOfSuffix(const std::string& suffix);
// The format path's suffix names; none also for a name without a suffix
// (a dot in a folder's name is no suffix).
const ImportFormat* importFormatOfPath(const std::string& path);
