#pragma once

#include <chrono>
#include <string>
#include <string_view>

class SorabiUtils {
public:
    // Romaji and member names are ASCII; their case never needs a locale.
    static std::string ToLowerAscii(std::string text);
    static bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b);

    // "01h 05 min", "02h", "03m 07 sec", "03 min", "42 sec".
    static std::string FormatTime(std::chrono::seconds duration);
};
