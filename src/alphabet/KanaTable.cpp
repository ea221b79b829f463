/*
 * Builds the rows of a kana table and searches them by kana or by romaji. The pointer returned by
 * a search refers into the caller's vector, so it is valid only while that vector lives and is not
 * resized.
 */
#include "alphabet/KanaTable.h"

#include "engine/Debug.h"

std::vector<KanaProperty> KanaTable::Build(const Symbols& symbols) {
    std::vector<KanaProperty> table;
    table.reserve(symbols.size());
    for (int value = 0; value < KanaExtension::SyllableCount; ++value) {
        auto kana = static_cast<Kana>(value);
        // GetName has a value for every number below SyllableCount, which is what allows the
        // optional to be dereferenced unchecked.
        table.emplace_back(kana, *KanaExtension::GetName(kana), symbols[static_cast<std::size_t>(value)]);
    }
    return table;
}

const KanaProperty* KanaTable::Find(const std::vector<KanaProperty>& rows, Kana kana,
                                    std::string_view tableName) {
    for (const auto& row : rows) {
        if (row.Match(kana))
            return &row;
    }
    engine::Debug::LogWarning("[" + std::string(tableName) +
                              "]: {GetKana} Não foi possível encontrar um KanaProperty para o Kana " +
                              KanaExtension::GetMemberName(kana));
    return nullptr;
}

// The row ignores ASCII case, so "KA" and "ka" find the same one, but the warning repeats the
// romaji as it was given.
const KanaProperty* KanaTable::Find(const std::vector<KanaProperty>& rows, const std::string& romaji,
                                    std::string_view tableName) {
    for (const auto& row : rows) {
        if (row.Match(romaji))
            return &row;
    }
    engine::Debug::LogWarning("[" + std::string(tableName) +
                              "]: {GetKana} Não foi possível encontrar um KanaProperty para o romaji " +
                              romaji);
    return nullptr;
}
