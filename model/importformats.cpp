#include "importformats.h"

#include "asciilowered.h"
#include "reasontext.h"

#include <algorithm>
#include <filesystem>

namespace
{

// STL and PLY say nothing of their up axis; the tools that write them are
// z up, as 3D Studio is. OBJ and glTF are y up by their definitions.
const std::vector<ImportFormat>& formats()
{
    // clang-format off
    static const std::vector<ImportFormat> rows = {
        {"3DS", {"3ds"}, ModelReader::lib3ds, UpAxisDefault::z,
         QT_TRANSLATE_NOOP("ImportFormat", "3DS models"), {"image/x-3ds"}},
        {"OBJ", {"obj"}, ModelReader::readerProcess, UpAxisDefault::y,
         QT_TRANSLATE_NOOP("ImportFormat", "Wavefront OBJ models"), {"model/obj"}},
        {"STL", {"stl"}, ModelReader::readerProcess, UpAxisDefault::z,
         QT_TRANSLATE_NOOP("ImportFormat", "STL models"), {"model/stl"}},
        {"PLY", {"ply"}, ModelReader::readerProcess, UpAxisDefault::z,
         QT_TRANSLATE_NOOP("ImportFormat", "PLY models"), {"model/x-ply"}},
        {"glTF", {"gltf", "glb"}, ModelReader::readerProcess, UpAxisDefault::y,
         QT_TRANSLATE_NOOP("ImportFormat", "glTF models"), {"model/gltf+json", "model/gltf-binary"}},
        // .zae is a zipped .dae, which no MIME type of its own names.
        {"COLLADA", {"dae", "zae"}, ModelReader::readerProcess, UpAxisDefault::fileSays,
         QT_TRANSLATE_NOOP("ImportFormat", "COLLADA models"), {"model/vnd.collada+xml"}},
        {"FBX", {"fbx"}, ModelReader::readerProcess, UpAxisDefault::fileSays,
         QT_TRANSLATE_NOOP("ImportFormat", "FBX models"), {"application/vnd.autodesk.fbx"}},
    };
    // clang-format on
    return rows;
}

} // namespace

std::span<const ImportFormat> importFormats()
{
    return formats();
}

const ImportFormat* importFormatOfSuffix(const std::string& suffix)
{
    const std::string lowered = asciiLowered(suffix);
    const auto named = [&](const ImportFormat& format) {
        return std::find(format.suffixes.begin(), format.suffixes.end(), lowered) !=
               format.suffixes.end();
    };
    const auto found = std::find_if(formats().begin(), formats().end(), named);
    return found == formats().end() ? nullptr : &*found;
}

const ImportFormat* importFormatOfPath(const std::string& path)
{
    std::string suffix = std::filesystem::path(path).extension().string();
    if (suffix.size() < 2)
        return nullptr;
    return importFormatOfSuffix(suffix.substr(1));
}
