/*
 * Lists the animation tracks of a glTF that use STEP interpolation. One pass over the top-level
 * object gathers node names and, for an animation, its samplers and channels; the numbers linking
 * them are followed after that pass, since the arrays may come in any order. The vectors are
 * filled in file order, so a position in them is the index the JSON uses.
 */
#include "gltfsteps.h"

#include "jsonskimmer.h"

#include <vector>

namespace
{

using JsonSkim::integerOf;
using JsonSkim::Skimmer;
using JsonSkim::Span;

// A field still at -1 was missing or unreadable, and the channel then yields no track.
struct Channel {
    std::int64_t sampler = -1;
    std::int64_t node = -1;
    int track = -1;
};

struct Animation {
    std::vector<bool> stepSamplers;
    std::vector<Channel> channels;
};

// A string's text, none where it holds an escape (a name the library would
// read otherwise).
std::optional<std::string_view> plainString(const Skimmer& in, Span value)
{
    // A string's span from value() includes its quotes, while numbers and literals have none and
    // are refused here.
    const std::string_view raw = in.of(value);
    if (raw.size() < 2 || raw.front() != '"' || raw.find('\\') != std::string_view::npos)
        return std::nullopt;
    return raw.substr(1, raw.size() - 2);
}

int trackOf(std::string_view path)
{
    // Another path, such as "weights", gives -1 and is dropped at the end.
    return path == "translation" ? 0 : path == "rotation" ? 1 : path == "scale" ? 2 : -1;
}

bool readTarget(const Skimmer& in, Span value, Channel& channel)
{
    Skimmer target = in.from(value);
    return target.object([&](std::string_view member, Span item) {
        if (member == "node")
            channel.node = integerOf(target.of(item)).value_or(-1);
        else if (member == "path")
            channel.track = trackOf(plainString(target, item).value_or(""));
    });
}

bool readAnimation(Skimmer& in, Animation& animation)
{
    return in.object([&](std::string_view member, Span value) {
        // Made for whichever member comes, but moved on just for the two arrays that matter.
        Skimmer list = in.from(value);
        if (member == "samplers")
            in.failed |= !list.arrayOfObjects([&](std::size_t) {
                bool step = false;
                const bool read = list.object([&](std::string_view key, Span item) {
                    step = step || (key == "interpolation" &&
                                    plainString(list, item).value_or("") == "STEP");
                });
                // Pushed for linear samplers too, or the numbers the channels hold would point at
                // the wrong sampler.
                animation.stepSamplers.push_back(step);
                return read;
            });
        else if (member == "channels")
            in.failed |= !list.arrayOfObjects([&](std::size_t) {
                Channel& channel = animation.channels.emplace_back();
                return list.object([&](std::string_view key, Span item) {
                    if (key == "sampler")
                        channel.sampler = integerOf(list.of(item)).value_or(-1);
                    else if (key == "target" && !readTarget(list, item, channel))
                        list.failed = true;
                });
            });
    });
}

} // namespace

StepTracks gltfStepTracks(std::string_view json)
{
    Skimmer in(json);
    std::vector<std::string> nodeNames;
    std::vector<Animation> animations;
    const bool read = in.object([&](std::string_view key, Span value) {
        Skimmer list = in.from(value);
        if (key == "nodes")
            in.failed |= !list.arrayOfObjects([&](std::size_t n) {
                // The fallback stands unless a plain, non-empty name is found, so a name with an
                // escape also leaves "nodes[N]".
                std::string name = "nodes[" + std::to_string(n) + "]";
                const bool object = list.object([&](std::string_view member, Span item) {
                    if (member == "name")
                        if (const auto given = plainString(list, item); given && !given->empty())
                            name = std::string(*given);
                });
                nodeNames.push_back(std::move(name));
                return object;
            });
        else if (key == "animations")
            in.failed |= !list.arrayOfObjects([&](std::size_t) {
                // An object can be walked to its end while a callback has set failed, so both are
                // checked.
                return readAnimation(list, animations.emplace_back()) && !list.failed;
            });
    });
    StepTracks steps;
    if (!read || in.failed)
        return steps;
    // Indexes from the file are checked before use. If sampler 1 of animation 0 is STEP and a
    // channel joins it to the rotation of unnamed node 2, the result is (0, "nodes[2]", 1).
    // Channels giving the same track merge in the set.
    for (std::size_t a = 0; a < animations.size(); ++a)
        for (const Channel& channel : animations[a].channels)
            if (channel.sampler >= 0 &&
                std::size_t(channel.sampler) < animations[a].stepSamplers.size() &&
                animations[a].stepSamplers[std::size_t(channel.sampler)] && channel.node >= 0 &&
                std::size_t(channel.node) < nodeNames.size() && channel.track >= 0)
                steps.emplace(a, nodeNames[std::size_t(channel.node)], channel.track);
    return steps;
}
