/*
 * Holds the kanji vocabulary as one constant table and finds rows in it by romaji or by symbol.
 * Both lookups fetch the table through kanjiProperties, which builds it on the first call, then
 * walk it from the top and return a pointer to the first row whose Match accepts the key. A key
 * that no row accepts gives nullptr and a warning in the engine log, so callers have to check the
 * result before using it.
 */
#include "alphabet/Kanji.h"

#include "alphabet/KanjiSymbolExtension.h"
#include "engine/Debug.h"

// The table lives inside the function, so it is ready whenever it is first asked for, even from
// another file's static initialiser, and C++ guarantees that only one thread builds it. The vector
// is const and never grows, so the row pointers handed out by GetKanji stay valid until the
// program's statics are destroyed, and callers must not delete them.
const std::vector<KanjiProperty>& Kanji::kanjiProperties() {
    // Each row gives the category, the symbol's enum member, the written form, the romaji, the
    // reading in hiragana and the English meaning, with rows of one category kept together. The
    // written form may be several characters, as in 食べる, or katakana, as in ヨット. Long vowels in
    // the romaji are written with a macron in some rows ("jū") and with doubled letters in others
    // ("juudou"), so take a key from the row itself rather than working it out from the reading.
    static const std::vector<KanjiProperty> rows = {
        {KanjiCategory::Numbers, KanjiSymbol::Ichi, "一", "ichi", "いち", "one"},
        {KanjiCategory::Numbers, KanjiSymbol::Ni, "二", "ni", "に", "two"},
        {KanjiCategory::Numbers, KanjiSymbol::San, "三", "san", "さん", "three"},
        {KanjiCategory::Numbers, KanjiSymbol::Shi, "四", "shi", "し", "four"},
        {KanjiCategory::Numbers, KanjiSymbol::Go, "五", "go", "ご", "five"},
        {KanjiCategory::Numbers, KanjiSymbol::Roku, "六", "roku", "ろく", "six"},
        {KanjiCategory::Numbers, KanjiSymbol::Shichi, "七", "shichi", "しち", "seven"},
        {KanjiCategory::Numbers, KanjiSymbol::Hachi, "八", "hachi", "はち", "eight"},
        {KanjiCategory::Numbers, KanjiSymbol::Kyu, "九", "kyū", "きゅう", "nine"},
        {KanjiCategory::Numbers, KanjiSymbol::Ju, "十", "jū", "じゅう", "ten"},
        {KanjiCategory::Numbers, KanjiSymbol::Rei, "零", "rei", "れい", "zero"},
        {KanjiCategory::ElementsOfNature, KanjiSymbol::Chi, "地", "chi", "ち", "earth"},
        {KanjiCategory::ElementsOfNature, KanjiSymbol::Kaze, "風", "kaze", "かぜ", "wind"},
        {KanjiCategory::ElementsOfNature, KanjiSymbol::Hi, "火", "hi", "ひ", "fire"},
        {KanjiCategory::ElementsOfNature, KanjiSymbol::Mizu, "水", "mizu", "みず", "water"},
        {KanjiCategory::ElementsOfNature, KanjiSymbol::Sora, "空", "sora", "そら", "void"},
        {KanjiCategory::Verbs, KanjiSymbol::Iru, "居る", "iru", "いる", "to be"},
        {KanjiCategory::Verbs, KanjiSymbol::Nomu, "飲む", "nomu", "のむ", "to drink"},
        {KanjiCategory::Verbs, KanjiSymbol::Taberu, "食べる", "taberu", "たべる", "to eat"},
        {KanjiCategory::Verbs, KanjiSymbol::Hanasu, "話す", "hanasu", "はなす", "to talk"},
        {KanjiCategory::Verbs, KanjiSymbol::Hashiru, "走る", "hashiru", "はしる", "to run"},
        {KanjiCategory::Verbs, KanjiSymbol::Miru, "見る", "miru", "みる", "to see"},
        {KanjiCategory::Verbs, KanjiSymbol::Kiku, "聞く", "kiku", "きく", "to listen"},
        {KanjiCategory::Verbs, KanjiSymbol::Kau, "買う", "kau", "かう", "to buy"},
        {KanjiCategory::Verbs, KanjiSymbol::Kuru, "来る", "kuru", "くる", "to come"},
        {KanjiCategory::Verbs, KanjiSymbol::Akeru, "開ける", "akeru", "あける", "to open"},
        {KanjiCategory::Verbs, KanjiSymbol::Utau, "歌う", "utau", "うたう", "to sing"},
        {KanjiCategory::Verbs, KanjiSymbol::Odoru, "踊る", "odoru", "おどる", "to dance"},
        {KanjiCategory::Colors, KanjiSymbol::Aka, "赤", "aka", "あか", "red"},
        {KanjiCategory::Colors, KanjiSymbol::Midori, "緑", "midori", "みどり", "green"},
        {KanjiCategory::Colors, KanjiSymbol::Aoi, "青", "aoi", "あおい", "blue"},
        {KanjiCategory::Colors, KanjiSymbol::Kiiro, "黄色", "kīru", "きいろ", "yellow"},
        {KanjiCategory::Colors, KanjiSymbol::Shiro, "白", "shiro", "しろ", "white"},
        {KanjiCategory::Colors, KanjiSymbol::Kuro, "黒", "kuro", "くろ", "black"},
        {KanjiCategory::Family, KanjiSymbol::Chichi, "父", "chichi", "ちち", "father"},
        {KanjiCategory::Family, KanjiSymbol::Haha, "母", "haha", "はは", "mother"},
        {KanjiCategory::Family, KanjiSymbol::Sofu, "祖父", "sofu", "そふ", "grandfather"},
        {KanjiCategory::Family, KanjiSymbol::Sobo, "祖母", "sobo", "そぼ", "grandmother"},
        {KanjiCategory::Family, KanjiSymbol::Musuko, "息子", "musuko", "むすこ", "son"},
        {KanjiCategory::Family, KanjiSymbol::Musume, "娘", "musume", "むすめ", "daughter"},
        {KanjiCategory::Family, KanjiSymbol::Ani, "兄", "ani", "あに", "older brother"},
        {KanjiCategory::Family, KanjiSymbol::Ane, "姉", "ane", "あね", "older sister"},
        {KanjiCategory::Family, KanjiSymbol::Otouto, "弟", "otouto", "おとうと", "younger brother"},
        {KanjiCategory::Family, KanjiSymbol::Imouto, "妹", "imouto", "いもうと", "younger sister"},
        {KanjiCategory::Foods, KanjiSymbol::Gohan, "ご飯", "gohan", "ごはん", "rice"},
        {KanjiCategory::Foods, KanjiSymbol::Tofu, "豆腐", "tofu", "とうふ", "tofu"},
        {KanjiCategory::Foods, KanjiSymbol::Sashimi, "刺身", "sashimi", "さしみ", "sashimi"},
        {KanjiCategory::Foods, KanjiSymbol::Sushi, "寿司", "sushi", "すし", "sushi"},
        {KanjiCategory::Foods, KanjiSymbol::Suupu, "スープ", "suupu", "すうぷ", "soup"},
        {KanjiCategory::Foods, KanjiSymbol::Shouyu, "醤油", "shouyu", "しょうゆ", "soy sauce"},
        {KanjiCategory::Foods, KanjiSymbol::Men, "麺", "men", "めん", "noodles"},
        {KanjiCategory::Foods, KanjiSymbol::Shake, "鮭", "shake", "しゃけ", "salmon"},
        {KanjiCategory::Foods, KanjiSymbol::Maguro, "鮪", "maguro", "まぐろ", "tuna"},
        {KanjiCategory::Foods, KanjiSymbol::Onigiri, "御握り", "onigiri", "おにぎり", "rice ball"},
        {KanjiCategory::MeansOfTransport, KanjiSymbol::Kuruma, "車", "kuruma", "くるま", "car"},
        {KanjiCategory::MeansOfTransport, KanjiSymbol::Hikouki, "飛行機", "hikouki", "ひこうき", "airplane"},
        {KanjiCategory::MeansOfTransport, KanjiSymbol::Fune, "船", "fune", "ふね", "boat"},
        {KanjiCategory::MeansOfTransport, KanjiSymbol::Chikatetsu, "地下鉄", "chikatetsu", "ちかてつ",
         "subway"},
        {KanjiCategory::MeansOfTransport, KanjiSymbol::Shinkansen, "新幹線", "shinkansen", "しんかんせん",
         "bullet train"},
        {KanjiCategory::MeansOfTransport, KanjiSymbol::Jitensha, "自転車", "jitensha", "じてんしゃ",
         "bicycle"},
        {KanjiCategory::MeansOfTransport, KanjiSymbol::Yotto, "ヨット", "yotto", "よっと", "yacht"},
        {KanjiCategory::MeansOfTransport, KanjiSymbol::Densha, "電車", "densha", "でんしゃ", "train"},
        {KanjiCategory::MeansOfTransport, KanjiSymbol::Sensuikan, "潜水艦", "sensuikan", "せんすいかん",
         "submarine"},
        {KanjiCategory::Sports, KanjiSymbol::Aikidou, "合気道", "aikidou", "あいきどう", "aikido"},
        {KanjiCategory::Sports, KanjiSymbol::Juudou, "柔道", "juudou", "じゅうどう", "judo"},
        {KanjiCategory::Sports, KanjiSymbol::Karate, "空手", "karate", "からて", "karate"},
        {KanjiCategory::Sports, KanjiSymbol::Kendo, "剣道", "Kendō", "けんどう", "kendo"},
        {KanjiCategory::Sports, KanjiSymbol::Sumou, "相撲", "sumou", "すもう", "sumō"},
        {KanjiCategory::Sports, KanjiSymbol::Takkyuu, "卓球", "takkyuu", "たっきゅう", "table tennis"},
        {KanjiCategory::Sports, KanjiSymbol::Yakyuu, "野球", "yakyuu", "やきゅう", "baseball"},
        {KanjiCategory::Animals, KanjiSymbol::Inu, "犬", "inu", "いぬ", "dog"},
        {KanjiCategory::Animals, KanjiSymbol::Neko, "猫", "neko", "ねこ", "cat"},
        {KanjiCategory::Animals, KanjiSymbol::Sakana, "魚", "sakana", "さかな", "fish"},
        {KanjiCategory::Animals, KanjiSymbol::Tori, "鳥", "tori", "とり", "bird"},
        {KanjiCategory::Animals, KanjiSymbol::Niwatori, "鶏", "niwatori", "にわとり", "chicken"},
        {KanjiCategory::Animals, KanjiSymbol::Kumo, "蜘蛛", "kumo", "くも", "spider"},
        {KanjiCategory::Animals, KanjiSymbol::Kitsune, "狐", "kitsune", "きつね", "fox"},
        {KanjiCategory::Animals, KanjiSymbol::Kaeru, "蛙", "kaeru", "かえる", "frog"},
        {KanjiCategory::Animals, KanjiSymbol::Kame, "亀", "kame", "かめ", "turtle"},
        {KanjiCategory::Animals, KanjiSymbol::Hebi, "蛇", "hebi", "へび", "snake"},
    };
    return rows;
}

// Row order matters here, because the scan stops at the first match: "ni" passes over 一 and
// returns the row of 二. No two rows share a romaji at present. If 雲 were added below 蜘蛛 with the
// same "kumo", this lookup would go on returning the spider, and the new row could be reached only
// by its symbol.
const KanjiProperty* Kanji::GetKanji(const std::string& romaji) {
    for (const auto& row : kanjiProperties()) {
        if (row.Match(romaji))
            return &row;
    }
    // The message says in Portuguese that no KanjiProperty could be found for the romaji, and ends
    // with the key as it was passed in. It is logged on every miss, so probing for words that may
    // not exist fills the log.
    engine::Debug::LogWarning(
        "[Kanji]: {GetKanji} Não foi possível encontrar um KanjiProperty para o romaji " + romaji);
    return nullptr;
}

// Finds the same rows by enum member, which avoids any question of spelling. An enum member added
// without a row in the table still compiles and shows up only here, as a warning and nullptr.
const KanjiProperty* Kanji::GetKanji(KanjiSymbol kanjiSymbol) {
    for (const auto& row : kanjiProperties()) {
        if (row.Match(kanjiSymbol))
            return &row;
    }
    // Same warning as for a romaji, but the enum value has to be turned into its member name
    // before it can be joined to the text.
    engine::Debug::LogWarning(
        "[Kanji]: {GetKanji} Não foi possível encontrar um KanjiProperty para o KanjiSymbol " +
        KanjiSymbolExtension::GetMemberName(kanjiSymbol));
    return nullptr;
}
