#pragma once

#include <string>
#include <string_view>

// Case mapping for texts the player reads: by the rules of the language on screen (ICU), so accented and
// non-Latin letters come out right. Romaji use the ASCII helpers instead.
class TextCase {
public:
    // In the selected language, or the root locale when no language is selected yet.
    static std::string ToUpper(std::string_view text);
    static std::string ToLower(std::string_view text);
    // In a given culture ("pt-BR", "vi"); an empty culture means the root locale.
    static std::string ToUpper(std::string_view text, std::string_view culture);
    static std::string ToLower(std::string_view text, std::string_view culture);
};
