#pragma once

#include <string>
#include <string_view>

// Romaji and member names are ASCII; their case never needs a locale.
class AsciiUtils {
public:
    static std::string ToLowerAscii(std::string text);
    static bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b);
};
