/*
 * Supplies the hiragana symbols and leaves both building and searching the rows to KanaTable.
 */
#include "alphabet/Hiragana.h"

#include "alphabet/KanaTable.h"

namespace {

// Position is the only link between symbol and kana: index 5, か, becomes the symbol of KA. A
// missing entry would shift the later ones and leave a null pointer at the end.
constexpr KanaTable::Symbols Symbols = {
    "あ", "い", "う", "え", "お", "か", "き", "く", "け", "こ", "が", "ぎ", "ぐ", "げ", "ご",
    "さ", "し", "す", "せ", "そ", "ざ", "じ", "ず", "ぜ", "ぞ", "た", "ち", "つ", "て", "と",
    "だ", "ぢ", "づ", "で", "ど", "な", "に", "ぬ", "ね", "の", "は", "ひ", "ふ", "へ", "ほ",
    "ば", "び", "ぶ", "べ", "ぼ", "ぱ", "ぴ", "ぷ", "ぺ", "ぽ", "ま", "み", "む", "め", "も",
    "や", "ゆ", "よ", "ら", "り", "る", "れ", "ろ", "わ", "を", "ん"};

}  // namespace

const std::vector<KanaProperty>& Hiragana::KanaProperties() {
    static const std::vector<KanaProperty> rows = KanaTable::Build(Symbols);
    return rows;
}

const KanaProperty* Hiragana::GetKana(Kana kana) {
    return KanaTable::Find(KanaProperties(), kana, "Hiragana");
}

const KanaProperty* Hiragana::GetKana(const std::string& romaji) {
    return KanaTable::Find(KanaProperties(), romaji, "Hiragana");
}
