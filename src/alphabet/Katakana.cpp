/*
 * Supplies the katakana glyphs to KanaTable and serves the rows built from them, by kana or by
 * romaji.
 */
#include "alphabet/Katakana.h"

#include "alphabet/KanaTable.h"

namespace {

// Position alone ties a glyph to its kana, so a moved entry would end up on another kana's row.
constexpr KanaTable::Symbols Symbols = {
    "ア", "イ", "ウ", "エ", "オ", "カ", "キ", "ク", "ケ", "コ", "ガ", "ギ", "グ", "ゲ", "ゴ",
    "サ", "シ", "ス", "セ", "ソ", "ザ", "ジ", "ズ", "ゼ", "ゾ", "タ", "チ", "ツ", "テ", "ト",
    "ダ", "ヂ", "ヅ", "デ", "ド", "ナ", "ニ", "ヌ", "ネ", "ノ", "ハ", "ヒ", "フ", "ヘ", "ホ",
    "バ", "ビ", "ブ", "ベ", "ボ", "パ", "ピ", "プ", "ペ", "ポ", "マ", "ミ", "ム", "メ", "モ",
    "ヤ", "ユ", "ヨ", "ラ", "リ", "ル", "レ", "ロ", "ワ", "ヲ", "ン"};

}  // namespace

const std::vector<KanaProperty>& Katakana::KanaProperties() {
    // Built once, on the first call, and kept until the program ends.
    static const std::vector<KanaProperty> rows = KanaTable::Build(Symbols);
    return rows;
}

const KanaProperty* Katakana::GetKana(Kana kana) {
    return KanaTable::Find(KanaProperties(), kana, "Katakana");
}

const KanaProperty* Katakana::GetKana(const std::string& romaji) {
    return KanaTable::Find(KanaProperties(), romaji, "Katakana");
}
