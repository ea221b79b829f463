#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "alphabet/IAlphabetProperty.h"
#include "alphabet/KanjiCategory.h"
#include "alphabet/KanjiSymbol.h"

class KanjiProperty : public IAlphabetProperty {
public:
    KanjiProperty(KanjiCategory category, KanjiSymbol kanjiSymbol, std::string symbol, std::string romaji,
                  std::string reading, std::string meaning);

    KanjiCategory GetCategory() const { return category; }
    KanjiSymbol GetKanjiSymbol() const { return kanjiSymbol; }
    const std::string& GetSymbol() const override { return symbol; }
    // The romanization shown in the tables; play uses the lower-cased member name instead.
    const std::string& GetRomaji() const { return romaji; }
    const std::string& GetReading() const { return reading; }
    const std::string& GetMeaning() const { return meaning; }
    // "kanji." and the meaning with spaces as "-"; nothing for a row without a meaning.
    std::optional<std::string> GetLocalizationKey() const;
    // Exact: "kyu" answers to Kyu, "Kyu" and "kyū" do not.
    bool Match(const std::string& romaji) const override;
    bool Match(KanjiSymbol kanjiSymbol) const { return this->kanjiSymbol == kanjiSymbol; }
    // Whether the text is written with any of the word's kanji (its kana do not count).
    bool SharesAKanjiWith(std::string_view text) const;

private:
    KanjiCategory category;
    KanjiSymbol kanjiSymbol;
    std::string symbol;
    std::string romaji;
    std::string reading;
    std::string meaning;
};
