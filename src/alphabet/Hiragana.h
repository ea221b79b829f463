#pragma once

#include <string>
#include <vector>

#include "alphabet/Kana.h"
#include "alphabet/KanaProperty.h"

// The hiragana table: one row per syllable, in member order. Built on first use, never changed.
class Hiragana {
public:
    static const std::vector<KanaProperty>& KanaProperties();

    // The table's own row, or nothing (with a warning in the engine log).
    static const KanaProperty* GetKana(Kana kana);
    static const KanaProperty* GetKana(const std::string& romaji);
};
