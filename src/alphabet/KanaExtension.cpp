#include "alphabet/KanaExtension.h"

#include <array>

namespace {

constexpr std::array<const char*, 72> MemberNames = {
    "A",  "I",   "U",   "E",  "O",  "KA", "KI", "KU", "KE", "KO", "GA", "GI",     "GU",  "GE", "GO",
    "SA", "SHI", "SU",  "SE", "SO", "ZA", "JI", "ZU", "ZE", "ZO", "TA", "CHI",    "TSU", "TE", "TO",
    "DA", "DJI", "DZU", "DE", "DO", "NA", "NI", "NU", "NE", "NO", "HA", "HI",     "FU",  "HE", "HO",
    "BA", "BI",  "BU",  "BE", "BO", "PA", "PI", "PU", "PE", "PO", "MA", "MI",     "MU",  "ME", "MO",
    "YA", "YU",  "YO",  "RA", "RI", "RU", "RE", "RO", "WA", "WO", "N",  "Unknown"};

std::string Lower(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

}  // namespace

std::optional<std::string> KanaExtension::GetName(Kana kana) {
    auto value = static_cast<int>(kana);
    if (value < 0 || value >= SyllableCount)
        return std::nullopt;
    return Lower(MemberNames[static_cast<std::size_t>(value)]);
}

std::string KanaExtension::GetMemberName(Kana kana) {
    auto value = static_cast<int>(kana);
    if (value < 0 || value >= static_cast<int>(MemberNames.size()))
        return std::to_string(value);
    return MemberNames[static_cast<std::size_t>(value)];
}
