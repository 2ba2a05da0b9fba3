#pragma once

#include <algorithm>
#include <cctype>
#include <string>

// text with its ASCII letters in lower case: file names and suffixes compared
// whatever case their maker wrote them in.
inline std::string asciiLowered(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}
