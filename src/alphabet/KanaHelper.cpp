/*
 * Finds a kana by comparing its name with the romaji, ignoring ASCII case. A miss is silent,
 * unlike the table lookups, which log a warning.
 */
#include "alphabet/KanaHelper.h"

#include "alphabet/KanaExtension.h"
#include "common/AsciiUtils.h"

Kana KanaHelper::FromRomaji(const std::optional<std::string>& romaji) {
    if (!romaji)
        return Kana::Unknown;
    const std::string wanted = AsciiUtils::ToLowerAscii(*romaji);
    for (int value = 0; value <= static_cast<int>(Kana::Unknown); ++value) {
        auto kana = static_cast<Kana>(value);
        if (AsciiUtils::ToLowerAscii(KanaExtension::GetMemberName(kana)) == wanted)
            return kana;
    }
    return Kana::Unknown;
}
