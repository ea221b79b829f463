#include "alphabet/KanjiProperty.h"

#include <utility>

#include "alphabet/KanjiSymbolExtension.h"

KanjiProperty::KanjiProperty(KanjiCategory category, KanjiSymbol kanjiSymbol, std::string symbol,
                             std::string romaji, std::string reading, std::string meaning)
    : category(category),
      kanjiSymbol(kanjiSymbol),
      symbol(std::move(symbol)),
      romaji(std::move(romaji)),
      reading(std::move(reading)),
      meaning(std::move(meaning)) {}

std::optional<std::string> KanjiProperty::GetLocalizationKey() const {
    if (meaning.empty())
        return std::nullopt;
    std::string key = "kanji." + meaning;
    // The prefix holds no space, so only the meaning changes: "to drink" gives "kanji.to-drink".
    for (char& c : key) {
        if (c == ' ')
            c = '-';
    }
    return key;
}

bool KanjiProperty::Match(const std::string& romaji) const {
    // Goes by the member name, not the romaji field, which the parameter hides here.
    return KanjiSymbolExtension::GetName(kanjiSymbol) == romaji;
}

namespace {

// The CJK ideograph blocks, the extensions and the compatibility ideographs included.
bool IsKanji(char32_t c) {
    return (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0x20000 && c <= 0x3FFFF);
}

}  // namespace

bool KanjiProperty::SharesAKanjiWith(std::string_view text) const {
    // The symbol comes from our own table, so it is well-formed; UTF-8 never matches across a character's
    // bytes, so finding one character's bytes finds that character.
    for (std::size_t i = 0; i < symbol.size();) {
        auto lead = static_cast<unsigned char>(symbol[i]);
        std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length && i + k < symbol.size(); ++k)
            c = (c << 6) | (static_cast<unsigned char>(symbol[i + k]) & 0x3F);
        if (IsKanji(c) && text.find(std::string_view(symbol).substr(i, length)) != std::string_view::npos)
            return true;
        i += length;
    }
    return false;
}
