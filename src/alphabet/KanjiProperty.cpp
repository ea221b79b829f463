/*
 * Holds one kanji row, derives its localization key and tests whether a given romaji names it.
 */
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
