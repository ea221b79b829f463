#pragma once

#include <string>
#include <vector>

#include "alphabet/KanjiProperty.h"
#include "alphabet/KanjiSymbol.h"

// The kanji table: one row per kanji, in member order, each category in one run. Built on first use.
class Kanji {
public:
    static constexpr const char* Icon = "本";

    static const std::vector<KanjiProperty>& kanjiProperties();

    // The table's own row, or nothing (with a warning in the engine log).
    static const KanjiProperty* GetKanji(const std::string& romaji);
    static const KanjiProperty* GetKanji(KanjiSymbol kanjiSymbol);
};
