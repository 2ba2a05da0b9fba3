#include "modelformats.h"

#include "asciilowered.h"
#include "modelscene.h"

#include <algorithm>
#include <filesystem>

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
                       const ReaderLimits& limits, const std::function<void()>& waiting)
{
    std::string why;
    const auto description = runReader(command, path, limits, why, waiting);
    if (!description) {
        scene.loadDescription({}, nullptr);
        if (reason)
            *reason = why;
        return false;
    }
    return scene.loadDescription(*description, reason,
                                 std::filesystem::path(path).parent_path().string());
}
