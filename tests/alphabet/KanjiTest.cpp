/*
 * Pins down the kanji table and the lookups built on it. Rows are reached by enum value or by the
 * lower-case member name, and both ways lead to the same row; a miss gives nullptr and logs one
 * warning. The tests also fix the order of the rows, the rule for when a text gives a word away,
 * and the localization keys. Adding, moving or renaming a row or enum member therefore means
 * updating the expected values here.
 */
#include <gtest/gtest.h>

#include "alphabet/Kanji.h"
#include "alphabet/KanjiCategoryExtension.h"
#include "alphabet/KanjiSymbolExtension.h"
#include "engine/Debug.h"
#include "support/TestEnvironment.h"

namespace {

class KanjiTest : public sorabi::test::EngineTest {};

// The romanizations keep their macrons; the written forms and readings are what a reader of Japanese expects,
// while the romaji that progress is stored under stays the member name.
TEST_F(KanjiTest, TableKeepsTheIrregularRomanizationsAndTheRightReadings) {
    const auto& rows = Kanji::kanjiProperties();
    // Stops the test here on a wrong row count, since the lookups below are dereferenced without a
    // null check.
    ASSERT_EQ(rows.size(), 80u);
    EXPECT_STREQ(Kanji::Icon, "本");
    const auto& musuko = *Kanji::GetKanji(KanjiSymbol::Musuko);
    EXPECT_EQ(musuko.GetSymbol(), "息子");
    // Compares addresses: the lookup by romaji must return the very row that the lookup by symbol
    // returned, not an equal copy.
    EXPECT_EQ(Kanji::GetKanji(std::string("musuko")), &musuko);
    EXPECT_EQ(Kanji::GetKanji(std::string("kendo"))->GetSymbol(), "剣道");
    EXPECT_EQ(Kanji::GetKanji(std::string("tofu"))->GetSymbol(), "豆腐");
    EXPECT_EQ(Kanji::GetKanji(KanjiSymbol::Kyu)->GetRomaji(), "kyū");
    EXPECT_EQ(Kanji::GetKanji(KanjiSymbol::Ju)->GetRomaji(), "jū");
    // The displayed romanization is data of its own and cannot be derived from the member name:
    // this row shows "kīru" but is looked up as "kiiro".
    EXPECT_EQ(Kanji::GetKanji(KanjiSymbol::Kiiro)->GetRomaji(), "kīru");
    EXPECT_EQ(Kanji::GetKanji(KanjiSymbol::Kendo)->GetRomaji(), "Kendō");
    EXPECT_EQ(Kanji::GetKanji(KanjiSymbol::Kendo)->GetReading(), "けんどう");
    EXPECT_EQ(Kanji::GetKanji(KanjiSymbol::Tofu)->GetReading(), "とうふ");
    EXPECT_EQ(Kanji::GetKanji(KanjiSymbol::Sumou)->GetMeaning(), "sumō");
    EXPECT_EQ(Kanji::GetKanji(KanjiSymbol::Suupu)->GetSymbol(), "スープ");
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Row i must hold the symbol whose value is i, so the enum and the table have to be
        // reordered together.
        EXPECT_EQ(static_cast<std::size_t>(rows[i].GetKanjiSymbol()), i);
        EXPECT_EQ(rows[i].GetSymbol().find(' '), std::string::npos) << rows[i].GetSymbol();
        EXPECT_EQ(rows[i].GetReading().find(' '), std::string::npos) << rows[i].GetReading();
    }
}

// A meaning gives the answer away when it is written with any kanji of the asked word, not only the whole
// word: 唱歌 above 歌う, 来 above 来る. Kana and Latin letters give nothing away.
TEST_F(KanjiTest, SharesAKanjiWithFindsAnyKanjiOfTheWord) {
    // 儿子 shares 子 with 息子, so one common character is enough. 飞机 is false because its simplified
    // characters are different ones from those in 飛行機. スープ equals the whole written word and is
    // still false, as it holds no kanji, and an empty text shares nothing.
    const struct {
        KanjiSymbol symbol;
        const char* text;
        bool shares;
    } cases[] = {
        {KanjiSymbol::Utau, "唱歌", true},       {KanjiSymbol::Kuru, "来", true},
        {KanjiSymbol::Mizu, "水", true},         {KanjiSymbol::Chikatetsu, "地铁", true},
        {KanjiSymbol::Hikouki, "飞机", false},   {KanjiSymbol::Taberu, "べる", false},
        {KanjiSymbol::Suupu, "スープ", false},   {KanjiSymbol::Musuko, "儿子", true},
        {KanjiSymbol::Kuru, "to come", false},   {KanjiSymbol::Ichi, "", false},
        {KanjiSymbol::Onigiri, "饭团り", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Kanji::GetKanji(c.symbol)->SharesAKanjiWith(c.text), c.shares)
            << Kanji::GetKanji(c.symbol)->GetSymbol() << " / " << c.text;
}

TEST_F(KanjiTest, RomajiIsTheLowerCasedMemberNameMatchedExactly) {
    // Opened before the first lookup, so that it also proves that successful lookups log nothing.
    engine::LogCapture log;
    EXPECT_EQ(KanjiSymbolExtension::GetName(KanjiSymbol::Kiiro), "kiiro");
    EXPECT_EQ(KanjiSymbolExtension::GetName(KanjiSymbol::Shinkansen), "shinkansen");
    ASSERT_NE(Kanji::GetKanji(std::string("kyu")), nullptr);
    EXPECT_EQ(Kanji::GetKanji(std::string("kyu"))->GetSymbol(), "九");
    EXPECT_EQ(Kanji::GetKanji(std::string("shi"))->GetSymbol(), "四");
    EXPECT_EQ(Kanji::GetKanji(std::string("aikidou"))->GetSymbol(), "合気道");
    EXPECT_TRUE(log.Entries().empty());

    // This is the form GetRomaji returns for the row found under "kyu". It is for display only and
    // is no lookup key; the capital in the next case fails as well, since case is not folded.
    EXPECT_EQ(Kanji::GetKanji(std::string("kyū")), nullptr);
    EXPECT_EQ(Kanji::GetKanji(std::string("Kyu")), nullptr);
    // The 80 rows have the values 0 to 79, so 80 is the first value past the end.
    EXPECT_EQ(Kanji::GetKanji(static_cast<KanjiSymbol>(80)), nullptr);
    // One warning for each of the three misses. It is an assertion because the entries are indexed
    // right after.
    ASSERT_EQ(log.Entries().size(), 3u);
    EXPECT_EQ(log.Entries()[0].type, engine::LogType::Warning);
    EXPECT_EQ(log.Entries()[0].message,
              "[Kanji]: {GetKanji} Não foi possível encontrar um KanjiProperty para o romaji kyū");
    EXPECT_EQ(log.Entries()[1].message,
              "[Kanji]: {GetKanji} Não foi possível encontrar um KanjiProperty para o romaji Kyu");
    EXPECT_EQ(log.Entries()[2].message,
              "[Kanji]: {GetKanji} Não foi possível encontrar um KanjiProperty para o KanjiSymbol 80");
}

// Keys are part of the contract with the translations: words are joined by hyphens, while a macron
// stays, as in "sumō" giving "kanji.sumō".
TEST_F(KanjiTest, LocalizationKeysOfMeaningsAndCategories) {
    EXPECT_EQ(Kanji::GetKanji(KanjiSymbol::Ichi)->GetLocalizationKey(), "kanji.one");
    EXPECT_EQ(Kanji::GetKanji(KanjiSymbol::Iru)->GetLocalizationKey(), "kanji.to-be");
    EXPECT_EQ(Kanji::GetKanji(KanjiSymbol::Ani)->GetLocalizationKey(), "kanji.older-brother");
    EXPECT_EQ(Kanji::GetKanji(KanjiSymbol::Shouyu)->GetLocalizationKey(), "kanji.soy-sauce");
    EXPECT_EQ(Kanji::GetKanji(KanjiSymbol::Sumou)->GetLocalizationKey(), "kanji.sumō");
    EXPECT_EQ(Kanji::GetKanji(KanjiSymbol::Takkyuu)->GetLocalizationKey(), "kanji.table-tennis");
    EXPECT_EQ(Kanji::GetKanji(KanjiSymbol::Niwatori)->GetLocalizationKey(), "kanji.chicken");

    // Category keys are not simply the hyphenated member names: ElementsOfNature and
    // MeansOfTransport lose their "Of". Unknown has a key too.
    const std::pair<KanjiCategory, const char*> categories[] = {
        {KanjiCategory::Numbers, "kanji-category.numbers"},
        {KanjiCategory::ElementsOfNature, "kanji-category.elements-nature"},
        {KanjiCategory::Verbs, "kanji-category.verbs"},
        {KanjiCategory::Colors, "kanji-category.colors"},
        {KanjiCategory::Family, "kanji-category.family"},
        {KanjiCategory::Foods, "kanji-category.foods"},
        {KanjiCategory::MeansOfTransport, "kanji-category.means-transport"},
        {KanjiCategory::Sports, "kanji-category.sports"},
        {KanjiCategory::Animals, "kanji-category.animals"},
        {KanjiCategory::Unknown, "kanji-category.unknown"},
    };
    for (const auto& [category, key] : categories)
        EXPECT_EQ(KanjiCategoryExtension::GetLocalizationKey(category), key);
}

// Collapses neighbouring rows of the same category into one group. A category split over two
// places in the table would add a tenth group and fail the count, even if every row had the right
// category. The second check then ties the order of the groups to the enum values 0 to 8.
TEST_F(KanjiTest, CategoriesFormNineRunsInValueOrder) {
    std::vector<KanjiCategory> groups;
    for (const auto& row : Kanji::kanjiProperties()) {
        if (groups.empty() || groups.back() != row.GetCategory())
            groups.push_back(row.GetCategory());
    }
    ASSERT_EQ(groups.size(), 9u);
    for (std::size_t i = 0; i < groups.size(); ++i)
        EXPECT_EQ(static_cast<std::size_t>(groups[i]), i);
}

}  // namespace
