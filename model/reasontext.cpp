/*
 * Holds two process-wide hooks, a translator for reasons and a writer for counts, each empty until
 * its setter runs and then used by each later call. Nothing here locks them, so the setters belong
 * before other threads ask for text.
 */
#include "reasontext.h"

#include <utility>
#include <vector>

namespace
{

ReasonTranslator& installed()
{
    static ReasonTranslator translator;
    return translator;
}

CountWriter& countWriter()
{
    static CountWriter writer;
    return writer;
}

} // namespace

void setCountWriter(CountWriter writer)
{
    countWriter() = std::move(writer);
}

std::string countText(std::uint64_t count)
{
    if (countWriter())
        return countWriter()(count);
    const std::string digits = std::to_string(count);
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits left, this one included, are a multiple of three:
        // 1234567 gets them at i = 1 and 4, as 1,234,567.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += ',';
        grouped += digits[i];
    }
    return grouped;
}

void setReasonTranslator(ReasonTranslator translator)
{
    installed() = std::move(translator);
}

std::string reasonText(const char* text, std::initializer_list<std::string> arguments)
{
    const std::string sentence = installed() ? installed()(reasonContext, text) : text;
    const std::vector<std::string> values(arguments);
    // One pass, so that an argument holding "%2" stays as it is.
    std::string result;
    for (std::size_t i = 0; i < sentence.size(); ++i) {
        const char next = i + 1 < sentence.size() ? sentence[i + 1] : '\0';
        // A mark with no argument to match stays as written, and only one digit is read, so "%10"
        // is the first argument and then a 0.
        if (sentence[i] == '%' && next >= '1' && next <= '9' &&
            static_cast<std::size_t>(next - '1') < values.size()) {
            result += values[static_cast<std::size_t>(next - '1')];
            ++i;
            continue;
        }
        result += sentence[i];
    }
    return result;
}
