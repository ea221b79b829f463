#include "alphabet/KanaHelper.h"

#include "alphabet/KanaExtension.h"

namespace {

std::string Lower(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

}  // namespace

Kana KanaHelper::FromRomaji(const std::optional<std::string>& romaji) {
    if (!romaji)
        return Kana::Unknown;
    const std::string wanted = Lower(*romaji);
    for (int value = 0; value <= static_cast<int>(Kana::Unknown); ++value) {
        auto kana = static_cast<Kana>(value);
        if (Lower(KanaExtension::GetMemberName(kana)) == wanted)
            return kana;
    }
    return Kana::Unknown;
}
