#pragma once

#include <string>

#include "alphabet/KanjiSymbol.h"

class KanjiSymbolExtension {
public:
    static constexpr int SymbolCount = 80;

    // The lower-cased member name ("ichi", "kyu", "kiiro"): the kanji's romaji everywhere in play.
    static std::string GetName(KanjiSymbol kanjiSymbol);
    // The member name as spelled ("Kyu"); the decimal value for anything else.
    static std::string GetMemberName(KanjiSymbol kanjiSymbol);
};
