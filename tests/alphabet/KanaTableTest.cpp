/*
 * Holds the two syllable tables to each other and to the Kana enum, then checks the look-ups built
 * on them. Rows are compared by index, so a row's position has to equal its enum value. A table
 * look-up, by member or by romaji, gives a row pointer, or null plus a logged warning.
 * KanaHelper::FromRomaji answers Kana::Unknown instead and logs nothing, and LogCapture is what
 * tells the two behaviours apart.
 */
#include <gtest/gtest.h>

#include <set>

#include "alphabet/Hiragana.h"
#include "alphabet/KanaExtension.h"
#include "alphabet/KanaHelper.h"
#include "alphabet/Katakana.h"
#include "engine/Debug.h"
#include "support/TestEnvironment.h"

namespace {

class KanaTableTest : public sorabi::test::EngineTest {};

TEST_F(KanaTableTest, BothTablesHaveTheSameRomajiInMemberOrder) {
    const auto& hiragana = Hiragana::KanaProperties();
    const auto& katakana = Katakana::KanaProperties();
    ASSERT_EQ(hiragana.size(), 71u);
    // An ASSERT, because the loop indexes katakana up to hiragana's size and would read past the
    // end of a shorter table.
    ASSERT_EQ(katakana.size(), 71u);
    // The set drops duplicates, so 71 entries after the loop prove that no two rows share a
    // romaji.
    std::set<std::string> romaji;
    for (std::size_t i = 0; i < hiragana.size(); ++i) {
        EXPECT_EQ(static_cast<int>(hiragana[i].GetKana()), static_cast<int>(i));
        EXPECT_EQ(hiragana[i].GetRomaji(), katakana[i].GetRomaji());
        EXPECT_NE(hiragana[i].GetSymbol(), katakana[i].GetSymbol());
        romaji.insert(hiragana[i].GetRomaji());
    }
    EXPECT_EQ(romaji.size(), 71u);
    EXPECT_EQ(hiragana.back().GetSymbol(), "ん");
    EXPECT_EQ(katakana.back().GetSymbol(), "ン");
    // Indexing with the cast works only while position and enum value agree, as the loop checks.
    EXPECT_EQ(hiragana[static_cast<int>(Kana::WO)].GetRomaji(), "wo");
}

TEST_F(KanaTableTest, RomajiLookUpIgnoresCaseAndTellsVoicedRowsApart) {
    struct Case {
        const char* romaji;
        const char* hiragana;
        const char* katakana;
    };
    for (const Case& c :
         {Case{"SHI", "し", "シ"}, Case{"shi", "し", "シ"}, Case{"Ka", "か", "カ"}, Case{"ji", "じ", "ジ"},
          Case{"dji", "ぢ", "ヂ"}, Case{"zu", "ず", "ズ"}, Case{"dzu", "づ", "ヅ"}, Case{"n", "ん", "ン"}}) {
        const KanaProperty* h = Hiragana::GetKana(std::string(c.romaji));
        const KanaProperty* k = Katakana::GetKana(std::string(c.romaji));
        ASSERT_NE(h, nullptr) << c.romaji;
        ASSERT_NE(k, nullptr) << c.romaji;
        EXPECT_EQ(h->GetSymbol(), c.hiragana);
        EXPECT_EQ(k->GetSymbol(), c.katakana);
    }
    EXPECT_EQ(Hiragana::GetKana(std::string("ji"))->GetKana(), Kana::JI);
}

TEST_F(KanaTableTest, LookUpsThatFindNothingWarnWithTheMemberOrTheRomaji) {
    engine::LogCapture log;
    // The order of these four calls decides which log entry each message is compared with below.
    EXPECT_EQ(Hiragana::GetKana(Kana::Unknown), nullptr);
    EXPECT_EQ(Katakana::GetKana(Kana::Unknown), nullptr);
    EXPECT_EQ(Hiragana::GetKana(std::string("kyu")), nullptr);
    // An empty romaji has no special case: it misses like any other, and its message ends right
    // after the space.
    EXPECT_EQ(Katakana::GetKana(std::string("")), nullptr);
    ASSERT_EQ(log.Entries().size(), 4u);
    for (const auto& entry : log.Entries())
        EXPECT_EQ(entry.type, engine::LogType::Warning);
    EXPECT_EQ(log.Entries()[0].message,
              "[Hiragana]: {GetKana} Não foi possível encontrar um KanaProperty para o Kana Unknown");
    EXPECT_EQ(log.Entries()[1].message,
              "[Katakana]: {GetKana} Não foi possível encontrar um KanaProperty para o Kana Unknown");
    EXPECT_EQ(log.Entries()[2].message,
              "[Hiragana]: {GetKana} Não foi possível encontrar um KanaProperty para o romaji kyu");
    EXPECT_EQ(log.Entries()[3].message,
              "[Katakana]: {GetKana} Não foi possível encontrar um KanaProperty para o romaji ");
}

TEST_F(KanaTableTest, FoundRowsAreSilentAndShared) {
    engine::LogCapture log;
    // Compares addresses, so the look-up must return the table's own row and not a copy. KA has
    // value 5, hence row 5.
    EXPECT_EQ(Hiragana::GetKana(Kana::KA), &Hiragana::KanaProperties()[5]);
    EXPECT_TRUE(Hiragana::GetKana(Kana::KA)->Match(Kana::KA));
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(KanaTableTest, GetNameGivesTheRomajiAndNothingOutsideTheSyllables) {
    EXPECT_EQ(KanaExtension::GetName(Kana::A), "a");
    EXPECT_EQ(KanaExtension::GetName(Kana::DZU), "dzu");
    EXPECT_EQ(KanaExtension::GetName(Kana::N), "n");
    EXPECT_EQ(KanaExtension::GetName(Kana::Unknown), std::nullopt);
    // Neither -1 nor 500 is a syllable, so the range has to be checked at both ends.
    EXPECT_EQ(KanaExtension::GetName(static_cast<Kana>(-1)), std::nullopt);
    EXPECT_EQ(KanaExtension::GetName(static_cast<Kana>(500)), std::nullopt);
}

TEST_F(KanaTableTest, FromRomaji) {
    engine::LogCapture log;
    EXPECT_EQ(KanaHelper::FromRomaji("Tsu"), Kana::TSU);
    EXPECT_EQ(KanaHelper::FromRomaji("shi"), Kana::SHI);
    EXPECT_EQ(KanaHelper::FromRomaji("go"), Kana::GO);
    EXPECT_EQ(KanaHelper::FromRomaji(std::nullopt), Kana::Unknown);
    EXPECT_EQ(KanaHelper::FromRomaji(""), Kana::Unknown);
    EXPECT_EQ(KanaHelper::FromRomaji("kyu"), Kana::Unknown);
    EXPECT_EQ(KanaHelper::FromRomaji("unknown"), Kana::Unknown);
    // Round trip through the name. If DZU were also named "zu", one of the two would come back as
    // the other.
    for (int value = 0; value < KanaExtension::SyllableCount; ++value) {
        auto kana = static_cast<Kana>(value);
        EXPECT_EQ(KanaHelper::FromRomaji(KanaExtension::GetName(kana)), kana);
    }
    // Covers the null, empty and unmatched inputs too, which the table look-ups would have warned
    // about.
    EXPECT_TRUE(log.Entries().empty());
}

}  // namespace
