/*
 * Makes 3DS files as bytes in memory and writes them to a folder. A scene from the fixture
 * generator is saved by lib3ds to a temporary file and read back, while a layout lib3ds would not
 * save is built from nested Chunk values that bytesOf flattens. Both routes end in a NamedFile,
 * which writeFiles puts on disk. A scene that could not be made or saved travels as an empty byte
 * vector, and writeFiles reports it.
 */
#include "fuzzinputs.h"

#include "modelfixtures.h"

#include <lib3ds/chunk.h>
#include <lib3ds/file.h>
#include <lib3ds/node.h>
#include <lib3ds/tracks.h>

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

namespace
{

// lib3ds saves only to a path; the bytes are read back from there.
std::vector<std::uint8_t> savedBytes(Lib3dsFile* scene)
{
    // The process id keeps programs running at the same time apart in the shared temporary folder,
    // and the counter keeps apart the saves of one process.
    static int saved = 0;
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() /
        ("sarvell-fuzz-" + std::to_string(getpid()) + "-" + std::to_string(saved++) + ".3ds");
    std::vector<std::uint8_t> bytes;
    if (scene && ModelFixtures::save(scene, path.string())) {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The scene belongs to this function from the call on: it is freed whether or not the save
    // worked, so a caller hands over a fresh one and must not use it again.
    if (scene)
        lib3ds_file_free(scene);
    // With an error_code, remove does not throw, and a path that was never written, as for a null
    // scene, does no harm.
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    return bytes;
}

// A chunk as a file holds it: its id and size, its own fields, then the
// chunks inside it. For files lib3ds would never write.
struct Chunk {
    std::uint16_t id;
    std::vector<std::uint8_t> fields;
    std::vector<Chunk> children;
};

// Low byte first, whatever the machine's own order: 0x1234 goes out as 34 12.
void appendWord(std::vector<std::uint8_t>& out, std::uint16_t value)
{
    out.push_back(std::uint8_t(value));
    out.push_back(std::uint8_t(value >> 8));
}

void appendDword(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    appendWord(out, std::uint16_t(value));
    appendWord(out, std::uint16_t(value >> 16));
}

// The float's bits go through an integer so that they take the same byte order as the other
// fields: 1.0f is 0x3F800000 and goes out as 00 00 80 3F.
void appendFloat(std::vector<std::uint8_t>& out, float value)
{
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    appendDword(out, bits);
}

void appendName(std::vector<std::uint8_t>& out, const std::string& name)
{
    out.insert(out.end(), name.begin(), name.end());
    out.push_back(0);
}

std::vector<std::uint8_t> bytesOf(const Chunk& chunk)
{
    // Children are flattened first, depth first, because the size in front of them must already
    // count them.
    std::vector<std::uint8_t> inside = chunk.fields;
    for (const Chunk& child : chunk.children) {
        const std::vector<std::uint8_t> bytes = bytesOf(child);
        inside.insert(inside.end(), bytes.begin(), bytes.end());
    }
    std::vector<std::uint8_t> out;
    appendWord(out, chunk.id);
    // The size includes the six bytes of id and size themselves: a chunk with one word of fields
    // and no children says 8.
    appendDword(out, std::uint32_t(6 + inside.size()));
    out.insert(out.end(), inside.begin(), inside.end());
    return out;
}

// A track of keys at the given frames, each of values floats, no spline
// values.
Chunk track(std::uint16_t id, std::uint16_t flags, const std::vector<std::int32_t>& frames,
            int values)
{
    Chunk track{id, {}, {}};
    // The fields before the keys take 14 bytes and each key 6 plus 4 per float, so one position
    // key gives 14 + 18 = 32 bytes of fields and a chunk size of 38.
    appendWord(track.fields, flags);
    appendDword(track.fields, 0);
    appendDword(track.fields, 0);
    appendDword(track.fields, std::uint32_t(frames.size()));
    for (std::int32_t frame : frames) {
        appendDword(track.fields, std::uint32_t(frame));
        // This word says which spline values follow; with zero the key's floats come straight
        // after it.
        appendWord(track.fields, 0);
        for (int v = 0; v < values; ++v)
            appendFloat(track.fields, 1.0f);
    }
    return track;
}

// A node with the same track twice: lib3ds adds the keys of both chunks
// to one track and keeps the flags of the last, so two tracks of one key
// each, the second repeating, make one repeating track whose two keys
// share frame 0.
std::vector<std::uint8_t> trackTwice(std::uint16_t nodeTag, const std::string& nodeName,
                                     std::uint16_t trackId, int values)
{
    Chunk header{LIB3DS_KFHDR, {}, {}};
    appendWord(header.fields, 5);
    appendName(header.fields, "");
    appendDword(header.fields, 10);
    Chunk id{LIB3DS_NODE_ID, {}, {}};
    appendWord(id.fields, 0);
    Chunk nodeHeader{LIB3DS_NODE_HDR, {}, {}};
    appendName(nodeHeader.fields, nodeName);
    appendWord(nodeHeader.fields, 0);
    appendWord(nodeHeader.fields, 0);
    appendWord(nodeHeader.fields, LIB3DS_NO_PARENT);
    const Chunk node{nodeTag,
                     {},
                     {id, nodeHeader, track(trackId, 0, {0}, values),
                      track(trackId, LIB3DS_REPEAT, {0}, values)}};
    // The main chunk holds keyframe data alone, so the file defines no mesh or camera for the node
    // it names.
    return bytesOf({LIB3DS_M3DMAGIC, {}, {{LIB3DS_KFDATA, {}, {header, node}}}});
}

} // namespace

std::vector<NamedFile> fixtureFiles()
{
    std::vector<NamedFile> files;
    // The prefix is part of a name others rely on: the regression test looks for
    // fixture-texturemap.3ds to ask for a texture, and would stop asking if it changed.
    for (const std::string& name : ModelFixtures::fixtureNames())
        files.push_back({"fixture-" + name + ".3ds", savedBytes(ModelFixtures::fixture(name))});
    for (const std::string& name : ModelFixtures::unplayableNames())
        files.push_back(
            {"unplayable-" + name + ".3ds", savedBytes(ModelFixtures::unplayable(name))});
    return files;
}

std::vector<NamedFile> crashReproducers()
{
    // From the generator's name for a scene to the file name it is kept under.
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
    const struct {
        const char* file;
        std::uint16_t node;
        const char* name;
        std::uint16_t track;
        // Floats in one key of the track: 1 for an angle, 3 for a position, 4 for a rotation. A
        // wrong count would shift what lib3ds reads after the first value.
        int values;
    } twice[] = {
        {"camera-fov-track-twice-second-repeating-keys-at-frame-0.3ds", LIB3DS_CAMERA_NODE_TAG,
         "Camera", LIB3DS_FOV_TRACK_TAG, 1},
        {"camera-roll-track-twice-second-repeating-keys-at-frame-0.3ds", LIB3DS_CAMERA_NODE_TAG,
         "Camera", LIB3DS_ROLL_TRACK_TAG, 1},
        {"object-position-track-twice-second-repeating-keys-at-frame-0.3ds", LIB3DS_OBJECT_NODE_TAG,
         "Tri", LIB3DS_POS_TRACK_TAG, 3},
        {"object-rotation-track-twice-second-repeating-keys-at-frame-0.3ds", LIB3DS_OBJECT_NODE_TAG,
         "Tri", LIB3DS_ROT_TRACK_TAG, 4},
    };
    for (const auto& t : twice)
        files.push_back({t.file, trackTwice(t.node, t.name, t.track, t.values)});
    return files;
}

bool writeFiles(const std::vector<NamedFile>& files, const std::string& folder)
{
    std::error_code error;
    // The error is not looked at here, because opening a file in a folder that could not be made
    // fails below.
    std::filesystem::create_directories(folder, error);
    for (const NamedFile& file : files) {
        const std::filesystem::path path = std::filesystem::path(folder) / file.name;
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(file.bytes.data()),
                  static_cast<std::streamsize>(file.bytes.size()));
        // No bytes means that the scene could not be made or saved, which counts as a failure just
        // as a failed open does. The files written before it stay in the folder.
        if (file.bytes.empty() || !out) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return false;
        }
    }
    return true;
}
