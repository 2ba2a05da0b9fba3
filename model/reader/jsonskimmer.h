#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

// A read of a glTF's JSON that takes what the reader needs of it and steps
// over the rest.
namespace JsonSkim
{

struct Span {
    std::size_t begin = 0;
    std::size_t end = 0;
};

// Just enough of JSON to walk the top-level object's arrays of objects and
// read their members that are numbers or strings; other values are stepped
// over without recursion, so no nesting can run the stack out.
class Skimmer
{
public:
    explicit Skimmer(std::string_view text) : text(text) {}

    bool failed = false;

    void space()
    {
        while (at < text.size() &&
               (text[at] == ' ' || text[at] == '\t' || text[at] == '\n' || text[at] == '\r'))
            ++at;
    }

    bool take(char c)
    {
        space();
        if (at < text.size() && text[at] == c) {
            ++at;
            return true;
        }
        return false;
    }

    bool peek(char c)
    {
        space();
        return at < text.size() && text[at] == c;
    }

    // A string's raw bytes, escapes as they stand.
    std::optional<Span> string()
    {
        if (!take('"'))
            return fail();
        const std::size_t begin = at;
        while (at < text.size() && text[at] != '"')
            at += text[at] == '\\' ? 2 : 1;
        if (at >= text.size())
            return fail();
        return Span{begin, at++};
    }

    std::string_view of(Span span) const { return text.substr(span.begin, span.end - span.begin); }

    // A skimmer of the same text at the start of value, to read it.
    Skimmer from(Span value) const
    {
        Skimmer inside(text);
        inside.at = value.begin;
        return inside;
    }

    // Any value, stepped over; its span.
    std::optional<Span> value()
    {
        space();
        if (at >= text.size())
            return fail();
        const std::size_t begin = at;
        if (text[at] == '"') {
            if (!string())
                return std::nullopt;
            return Span{begin, at};
        }
        if (text[at] == '{' || text[at] == '[') {
            int depth = 0;
            while (at < text.size()) {
                const char c = text[at];
                if (c == '"') {
                    if (!string())
                        return std::nullopt;
                    continue;
                }
                depth += c == '{' || c == '[' ? 1 : c == '}' || c == ']' ? -1 : 0;
                ++at;
                if (depth == 0)
                    return Span{begin, at};
            }
            return fail();
        }
        while (at < text.size() && text[at] != ',' && text[at] != '}' && text[at] != ']' &&
               text[at] != ' ' && text[at] != '\n' && text[at] != '\r' && text[at] != '\t')
            ++at;
        return at > begin ? std::optional<Span>(Span{begin, at}) : fail();
    }

    // The members of an object, each handed its key and value span.
    template <typename Member> bool object(Member member)
    {
        if (!take('{'))
            return bool(fail());
        if (take('}'))
            return true;
        do {
            const std::optional<Span> key = string();
            if (!key || !take(':'))
                return bool(fail());
            const std::optional<Span> item = value();
            if (!item)
                return false;
            member(of(*key), *item);
        } while (take(','));
        return take('}') || bool(fail());
    }

    // An array's elements, each an object handed to element by index.
    template <typename Element> bool arrayOfObjects(Element element)
    {
        if (!take('['))
            return bool(fail());
        if (take(']'))
            return true;
        std::size_t index = 0;
        do {
            if (!element(index++))
                return false;
        } while (take(','));
        return take(']') || bool(fail());
    }

    std::size_t at = 0;

private:
    std::optional<Span> fail()
    {
        failed = true;
        return std::nullopt;
    }

    std::string_view text;
};

inline std::optional<std::int64_t> integerOf(std::string_view digits)
{
    if (digits.empty() || digits.size() > 15)
        return std::nullopt;
    std::int64_t value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

} // namespace JsonSkim
