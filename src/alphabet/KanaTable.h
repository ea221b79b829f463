#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "alphabet/Kana.h"
#include "alphabet/KanaExtension.h"
#include "alphabet/KanaProperty.h"

// What the hiragana and katakana tables share: the rows are the same syllables in member order, only the
// written symbols and the table's name in its warnings differ.
class KanaTable {
public:
    using Symbols = std::array<const char*, KanaExtension::SyllableCount>;

    static std::vector<KanaProperty> Build(const Symbols& symbols);
    // The row of the kana or romaji, or nothing with the table's warning in the engine log.
    static const KanaProperty* Find(const std::vector<KanaProperty>& rows, Kana kana,
                                    std::string_view tableName);
    static const KanaProperty* Find(const std::vector<KanaProperty>& rows, const std::string& romaji,
                                    std::string_view tableName);
};
