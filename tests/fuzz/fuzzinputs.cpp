#include "fuzzinputs.h"

#include "modelfixtures.h"

#include <lib3ds/file.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

namespace
{

// lib3ds saves only to a path; the bytes are read back from there.
std::vector<std::uint8_t> savedBytes(Lib3dsFile* scene)
{
    static int saved = 0;
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() /
        ("sarvell-fuzz-" + std::to_string(getpid()) + "-" + std::to_string(saved++) + ".3ds");
    std::vector<std::uint8_t> bytes;
    if (scene && ModelFixtures::save(scene, path.string())) {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    if (scene)
        lib3ds_file_free(scene);
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    return bytes;
}

} // namespace

std::vector<NamedFile> fixtureFiles()
{
    std::vector<NamedFile> files;
    for (const std::string& name : ModelFixtures::fixtureNames())
        files.push_back({"fixture-" + name + ".3ds", savedBytes(ModelFixtures::fixture(name))});
    for (const std::string& name : ModelFixtures::unplayableNames())
        files.push_back(
            {"unplayable-" + name + ".3ds", savedBytes(ModelFixtures::unplayable(name))});
    return files;
}

std::vector<NamedFile> crashReproducers()
{
    static const std::map<std::string, std::string> unplayable{
        {"repeatpositiononeframe", "repeating-position-track-keys-all-at-frame-0.3ds"},
        {"repeatrotationoneframe", "repeating-rotation-track-keys-all-at-frame-0.3ds"},
        {"repeatscaleoneframe", "repeating-scale-track-keys-all-at-frame-0.3ds"},
        {"repeatrolloneframe", "repeating-camera-roll-track-keys-all-at-frame-0.3ds"},
        {"repeatpositionthreekeysatfive", "repeating-position-track-keys-all-at-frame-5.3ds"},
    };
    std::vector<NamedFile> files;
    for (const auto& [fixture, file] : unplayable)
        files.push_back({file, savedBytes(ModelFixtures::unplayable(fixture))});
    return files;
}

bool writeFiles(const std::vector<NamedFile>& files, const std::string& folder)
{
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    for (const NamedFile& file : files) {
        const std::filesystem::path path = std::filesystem::path(folder) / file.name;
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(file.bytes.data()),
                  static_cast<std::streamsize>(file.bytes.size()));
        if (file.bytes.empty() || !out) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return false;
        }
    }
    return true;
}
