/*
 * Converts a kana's numeric value to text through one table of names. GetName serves the game's
 * romaji and GetMemberName serves searches and log messages.
 */
#include "alphabet/KanaExtension.h"

#include <array>

#include "common/AsciiUtils.h"

namespace {

// The index is the enum value: 0 to 70 are syllables and 71 is Unknown. DJI and DZU are spelled
// apart from JI and ZU, so a search by name can tell them apart.
constexpr std::array<const char*, 72> MemberNames = {
    "A",  "I",   "U",   "E",  "O",  "KA", "KI", "KU", "KE", "KO", "GA", "GI",     "GU",  "GE", "GO",
    "SA", "SHI", "SU",  "SE", "SO", "ZA", "JI", "ZU", "ZE", "ZO", "TA", "CHI",    "TSU", "TE", "TO",
    "DA", "DJI", "DZU", "DE", "DO", "NA", "NI", "NU", "NE", "NO", "HA", "HI",     "FU",  "HE", "HO",
    "BA", "BI",  "BU",  "BE", "BO", "PA", "PI", "PU", "PE", "PO", "MA", "MI",     "MU",  "ME", "MO",
    "YA", "YU",  "YO",  "RA", "RI", "RU", "RE", "RO", "WA", "WO", "N",  "Unknown"};

}  // namespace

std::optional<std::string> KanaExtension::GetName(Kana kana) {
    auto value = static_cast<int>(kana);
    // Unknown, 71, stops here, while GetMemberName still names it.
    if (value < 0 || value >= SyllableCount)
        return std::nullopt;
    return AsciiUtils::ToLowerAscii(MemberNames[static_cast<std::size_t>(value)]);
}

std::string KanaExtension::GetMemberName(Kana kana) {
    auto value = static_cast<int>(kana);
    if (value < 0 || value >= static_cast<int>(MemberNames.size()))
        return std::to_string(value);
    return MemberNames[static_cast<std::size_t>(value)];
}
