#include "alphabet/Katakana.h"

#include <array>

#include "alphabet/KanaExtension.h"
#include "engine/Debug.h"

namespace {

constexpr std::array<const char*, KanaExtension::SyllableCount> Symbols = {
    "ア", "イ", "ウ", "エ", "オ", "カ", "キ", "ク", "ケ", "コ", "ガ", "ギ", "グ", "ゲ", "ゴ",
    "サ", "シ", "ス", "セ", "ソ", "ザ", "ジ", "ズ", "ゼ", "ゾ", "タ", "チ", "ツ", "テ", "ト",
    "ダ", "ヂ", "ヅ", "デ", "ド", "ナ", "ニ", "ヌ", "ネ", "ノ", "ハ", "ヒ", "フ", "ヘ", "ホ",
    "バ", "ビ", "ブ", "ベ", "ボ", "パ", "ピ", "プ", "ペ", "ポ", "マ", "ミ", "ム", "メ", "モ",
    "ヤ", "ユ", "ヨ", "ラ", "リ", "ル", "レ", "ロ", "ワ", "ヲ", "ン"};

}  // namespace

const std::vector<KanaProperty>& Katakana::KanaProperties() {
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

const KanaProperty* Katakana::GetKana(Kana kana) {
    for (const auto& row : KanaProperties()) {
        if (row.Match(kana))
            return &row;
    }
    engine::Debug::LogWarning(
        "[Katakana]: {GetKana} Não foi possível encontrar um KanaProperty para o Kana " +
        KanaExtension::GetMemberName(kana));
    return nullptr;
}

const KanaProperty* Katakana::GetKana(const std::string& romaji) {
    for (const auto& row : KanaProperties()) {
        if (row.Match(romaji))
            return &row;
    }
    engine::Debug::LogWarning(
        "[Katakana]: {GetKana} Não foi possível encontrar um KanaProperty para o romaji " + romaji);
    return nullptr;
}
