#pragma once

#include <optional>
#include <string>

#include "alphabet/Kana.h"

class KanaExtension {
public:
    static constexpr int SyllableCount = 71;

    // The romaji of a syllable ("a" .. "n"); nothing for Unknown or a value outside the syllables.
    static std::optional<std::string> GetName(Kana kana);
    // The member name as spelled ("SHI", "Unknown"); the decimal value for anything else.
    static std::string GetMemberName(Kana kana);
};
