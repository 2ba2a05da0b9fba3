#include "modelformats.h"

#include "asciilowered.h"
#include "filehandle.h"
#include "modelscene.h"
#include "reasontext.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

namespace
{

// Why the reader is not started for path, or nothing when it names a
// regular file. The reader opens the file by its name, as its library
// finds the files beside it so; a pipe there would hold it until its time
// ran out, and a folder or a device would read as some empty model.
std::string whyNotRead(const std::string& path)
{
    const FileHandle file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.get() < 0)
        return reasonText(QT_TRANSLATE_NOOP("ModelReason", "it cannot be opened (%1)"),
                          {std::strerror(errno)});
    struct stat status {
    };
    if (::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode))
        return reasonText(QT_TRANSLATE_NOOP("ModelReason", "it is not a regular file"));
    return {};
}

} // namespace

const std::vector<std::string>& readerSuffixes()
{
    static const std::vector<std::string> suffixes = {"obj", "stl", "ply", "gltf",
                                                      "glb", "dae", "fbx"};
    return suffixes;
}

bool readsThroughReader(const std::string& path)
{
    std::string suffix = std::filesystem::path(path).extension().string();
    if (suffix.empty())
        return false;
    suffix.erase(0, 1);
    suffix = asciiLowered(suffix);
    const auto& known = readerSuffixes();
    return std::find(known.begin(), known.end(), suffix) != known.end();
}

bool loadThroughReader(ModelScene& scene, const std::string& path,
                       const std::vector<std::string>& command, std::string* reason,
                       const ReaderLimits& limits, const ReaderWait& waiting)
{
    std::string why = whyNotRead(path);
    auto description = why.empty() ? runReader(command, path, limits, why, waiting) : std::nullopt;
    if (!description) {
        scene.loadDescription(std::span<const std::uint8_t>(), nullptr);
        if (reason)
            *reason = why;
        return false;
    }
    return scene.loadDescription(std::move(*description), reason,
                                 std::filesystem::path(path).parent_path().string());
}
