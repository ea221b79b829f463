#include "alphabet/Hiragana.h"

#include <array>

#include "alphabet/KanaExtension.h"
#include "engine/Debug.h"

namespace {

constexpr std::array<const char*, KanaExtension::SyllableCount> Symbols = {
    "あ", "い", "う", "え", "お", "か", "き", "く", "け", "こ", "が", "ぎ", "ぐ", "げ", "ご",
    "さ", "し", "す", "せ", "そ", "ざ", "じ", "ず", "ぜ", "ぞ", "た", "ち", "つ", "て", "と",
    "だ", "ぢ", "づ", "で", "ど", "な", "に", "ぬ", "ね", "の", "は", "ひ", "ふ", "へ", "ほ",
    "ば", "び", "ぶ", "べ", "ぼ", "ぱ", "ぴ", "ぷ", "ぺ", "ぽ", "ま", "み", "む", "め", "も",
    "や", "ゆ", "よ", "ら", "り", "る", "れ", "ろ", "わ", "を", "ん"};

}  // namespace

const std::vector<KanaProperty>& Hiragana::KanaProperties() {
    static const std::vector<KanaProperty> rows = [] {
        std::vector<KanaProperty> table;
        table.reserve(Symbols.size());
        for (int value = 0; value < KanaExtension::SyllableCount; ++value) {
            auto kana = static_cast<Kana>(value);
            table.emplace_back(kana, *KanaExtension::GetName(kana), Symbols[static_cast<std::size_t>(value)]);
        }
        return table;
    }();
    return rows;
}

const KanaProperty* Hiragana::GetKana(Kana kana) {
    for (const auto& row : KanaProperties()) {
        if (row.Match(kana))
            return &row;
    }
    engine::Debug::LogWarning(
        "[Hiragana]: {GetKana} Não foi possível encontrar um KanaProperty para o Kana " +
        KanaExtension::GetMemberName(kana));
    return nullptr;
}

const KanaProperty* Hiragana::GetKana(const std::string& romaji) {
    for (const auto& row : KanaProperties()) {
        if (row.Match(romaji))
            return &row;
    }
    engine::Debug::LogWarning(
        "[Hiragana]: {GetKana} Não foi possível encontrar um KanaProperty para o romaji " + romaji);
    return nullptr;
}
