/*
 * Sorts a library's error text into one of four sentences by looking for known phrases, and keeps
 * sentence and details together in one string. The first line break is the separator: withDetails
 * puts it in, and sentenceOf and detailsOf both cut there, so a sentence must not contain one
 * itself.
 */
#include "librarywords.h"

#include "asciilowered.h"
#include "reasontext.h"

#include <algorithm>
#include <initializer_list>

namespace
{

// The phrases must be in lower case, since they are compared as they stand with text already
// lowered.
bool saysAny(const std::string& lowered, std::initializer_list<const char*> phrases)
{
    return std::any_of(phrases.begin(), phrases.end(), [&lowered](const char* phrase) {
        return lowered.find(phrase) != std::string::npos;
    });
}

} // namespace

std::string libraryRefusal(const std::string& libraryWords)
{
    const std::string said = asciiLowered(libraryWords);
    // Stands when no phrase below matches, as for "block offset is out of range".
    const char* sentence = QT_TRANSLATE_NOOP("ModelReason", "the file is damaged");
    // In this order: a file that is no model of its format often also
    // "contains no meshes" once the library has given up on it.
    if (saysAny(said, {"no suitable reader", "unknown file format", "not a valid", "magic",
                       "unrecognized", "unsupported"}))
        sentence = QT_TRANSLATE_NOOP("ModelReason", "it is not a file of that format");
    else if (saysAny(said, {"mnummeshes is 0", "no meshes", "contains no faces", "no vertices",
                            "no geometry", "too small", "is empty"}))
        sentence = QT_TRANSLATE_NOOP("ModelReason", "it holds no meshes");
    else if (saysAny(said, {"referenced file", "external", "could not open", "failed to open",
                            "unable to open", "cannot open"}))
        sentence = QT_TRANSLATE_NOOP("ModelReason", "a part of it could not be read");
    return withDetails(reasonText(sentence), libraryWords);
}

std::string withDetails(const std::string& sentence, const std::string& details)
{
    std::string oneLine = details;
    // Line breaks within the details become spaces: "bad" with "a\nb" gives "bad\na b".
    std::replace(oneLine.begin(), oneLine.end(), '\n', ' ');
    return oneLine.empty() ? sentence : sentence + '\n' + oneLine;
}

std::string sentenceOf(const std::string& reason)
{
    // Without a line break find gives npos, and substr then returns the whole reason.
    return reason.substr(0, reason.find('\n'));
}

std::string detailsOf(const std::string& reason)
{
    const std::size_t end = reason.find('\n');
    return end == std::string::npos ? std::string() : reason.substr(end + 1);
}
