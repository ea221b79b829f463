/*
 * Records answers at chosen dates and checks how the statistics screen and the kana table present
 * them. The fixture replaces the history's clock with its own now, so a test moves through days by
 * assigning to it before calling Answer. Answers are written first and the screen opened
 * afterwards; expected colours come from AccuracyShade, so the tests fix the share behind a shade
 * and not the shade itself.
 */
#include <gtest/gtest.h>

#include "core/AnswerHistory.h"
#include "core/HistorySymbols.h"
#include "core/PlayerStatistics.h"
#include "engine/ui/Image.h"
#include "game/KanaTableScreenParameter.h"
#include "ui/AccuracyShade.h"
#include "ui/KanaTableScreen.h"
#include "ui/Menu.h"
#include "ui/ScreensTestSupport.h"
#include "ui/StatisticsScreen.h"

namespace {

constexpr std::int64_t NOON_MS = 1798884000000;
// 24 * 60 * 60 * 1000. Subtracting whole multiples keeps the time of day and changes only the
// date.
constexpr std::int64_t DAY_MS = 86400000;

using sorabi::test::ScriptedPlayer;

class StatisticsScreenTest : public sorabi::test::ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        now = NOON_MS;
        // The clock reads now through the fixture at each call, so a later assignment takes effect
        // without setting it again.
        AnswerHistory::SetClock([this] { return now; });
    }
    void TearDown() override {
        // The clock function points into this fixture and must not stay behind when the fixture
        // goes.
        AnswerHistory::SetClock(nullptr);
        ScreensTest::TearDown();
    }
    // Whether the answer is right follows from the two texts. The string_view makes it a
    // comparison of characters, where two plain char pointers would compare addresses.
    static void Answer(GameMode mode, const char* asked, const char* picked) {
        AnswerHistory::Record(mode, AnswerStageKind::Learning, 1, AnswerDirection::RomajiToSymbol, asked,
                              picked, std::string_view(asked) == picked, 1.0f);
    }
    static engine::Color CellColor(int index) {
        // Indices start at 0 and cell names at 1, so index 0 is Cell1.
        return ScriptedPlayer::Find("UIManager/Statistics/Symbols/Cell" + std::to_string(index + 1))
            ->GetComponent<engine::Image>()
            ->GetColor();
    }
    static float BarHeight(int day) {
        return ScriptedPlayer::Find("UIManager/Statistics/Plot/Days/Bar" + std::to_string(day))
            ->GetRectTransform()
            .GetSizeDelta()
            .y;
    }
    std::int64_t now = 0;
};

// Known answers over three days: the grid shades each symbol by its share right and marks the learned
// ones, the mix-ups come most frequent first, the plot's bars follow the answers per day, and the streak
// counts the three days.
TEST_F(StatisticsScreenTest, ShowsWhatTheHistoryHolds) {
    // The oldest day comes first, so entries are recorded in time order: one answer two days ago,
    // two yesterday, four today.
    now = NOON_MS - 2 * DAY_MS;
    Answer(GameMode::Katakana, "so", "n");
    now = NOON_MS - DAY_MS;
    Answer(GameMode::Katakana, "so", "n");
    Answer(GameMode::Katakana, "shi", "tsu");
    now = NOON_MS;
    for (int i = 0; i < 4; ++i)
        Answer(GameMode::Katakana, "a", "a");
    PlayerStatistics::SetKatakanaRomajiAsLearned("a");
    // A right answer in the other mode, there to show that katakana's cells, totals and bars leave
    // it out.
    Answer(GameMode::Hiragana, "ka", "ka");

    // The mode is set before the screen opens, and the checks that follow expect katakana's
    // figures.
    GameManager::GetInstance()->SetGameMode(GameMode::Katakana);
    TapOn("Menu/StatisticsButton");
    ASSERT_EQ(Current(), "Statistics");
    int a = HistorySymbols::IndexOf(GameMode::Katakana, "a");
    int so = HistorySymbols::IndexOf(GameMode::Katakana, "so");
    int ka = HistorySymbols::IndexOf(GameMode::Katakana, "ka");
    EXPECT_EQ(CellColor(a), AccuracyShade::ForShare(1.0f));
    EXPECT_EQ(CellColor(so), AccuracyShade::ForShare(0.0f));
    EXPECT_NE(CellColor(ka), AccuracyShade::ForShare(1.0f)) << "hiragana answers do not colour katakana";
    EXPECT_EQ(ScriptedPlayer::TextOf("UIManager/Statistics/Symbols/Cell" + std::to_string(so + 1) + "/Label"),
              "ソ");
    EXPECT_TRUE(
        ScriptedPlayer::IsVisible("UIManager/Statistics/Symbols/Cell" + std::to_string(a + 1) + "/Learned"));
    EXPECT_FALSE(
        ScriptedPlayer::IsVisible("UIManager/Statistics/Symbols/Cell" + std::to_string(so + 1) + "/Learned"));
    EXPECT_FALSE(ScriptedPlayer::IsVisible("UIManager/Statistics/Symbols/Cell72")) << "katakana has 71 cells";
    // "so" was answered as "n" twice and "shi" as "tsu" once, so the pair seen twice leads and the
    // third line is empty.
    EXPECT_EQ(ScriptedPlayer::TextOf("UIManager/Statistics/Confused/Pair1/Label"), "ソ → ン   ×2");
    EXPECT_EQ(ScriptedPlayer::TextOf("UIManager/Statistics/Confused/Pair2/Label"), "シ → ツ   ×1");
    EXPECT_EQ(ScriptedPlayer::TextOf("UIManager/Statistics/Confused/Pair3/Label"), "");
    // 1 + 2 + 4 katakana answers make 7, of which 4 are right: 4 / 7 is 57.1%, shown as 57.
    EXPECT_EQ(ScriptedPlayer::TextOf("UIManager/Statistics/Summary/Label"), "Answers: 7  ·  57% right");
    EXPECT_EQ(ScriptedPlayer::TextOf("UIManager/Statistics/Streak/Label"), "Days in a row: 3");
    // Today (bar 30) holds the most answers and so the full height; two days ago half of yesterday's.
    EXPECT_FLOAT_EQ(BarHeight(30), 240.0f);
    // Bars scale with the busiest day, 4 answers for 240: yesterday's 2 give 120 and the single
    // one before that 60. Counting the hiragana answer would make today 5 and yesterday's bar 96.
    EXPECT_FLOAT_EQ(BarHeight(29), 120.0f);
    EXPECT_FLOAT_EQ(BarHeight(28), 60.0f);
    EXPECT_FALSE(ScriptedPlayer::IsVisible("UIManager/Statistics/Plot/Days/Bar27"));

    // Another mode's tab: its own symbols, no mix-ups yet.
    TapOn("Statistics/KanjiTab");
    EXPECT_EQ(ScriptedPlayer::TextOf("UIManager/Statistics/Symbols/Cell80/Label"), "蛇");
    EXPECT_EQ(ScriptedPlayer::TextOf("UIManager/Statistics/Confused/Pair1/Label"), "No mix-ups yet");
}

// The kana table shades the symbols the same way; one never answered keeps the table's colour.
TEST_F(StatisticsScreenTest, TheKanaTableShowsTheSameShading) {
    // One wrong and one right answer give "sa" a share of 0.5.
    Answer(GameMode::Hiragana, "sa", "chi");
    Answer(GameMode::Hiragana, "sa", "sa");
    UIManager::Show(KanaTableScreen::Name, std::make_shared<KanaTableScreenParameter>(GameMode::Hiragana));
    player->Seconds(0.5f);
    engine::GameObject* content = ScriptedPlayer::Find("UIManager/KanaTable/ScrollView/Viewport/Content");
    ASSERT_NE(content, nullptr);
    int sa = HistorySymbols::IndexOf(GameMode::Hiragana, "sa");
    // The history index can serve as child index here because the grid's empty cells come only in
    // later rows, those of や and わ.
    engine::GameObject* saCell = content->GetChild(sa);
    engine::GameObject* aCell = content->GetChild(0);
    ASSERT_NE(saCell, nullptr);
    EXPECT_EQ(saCell->GetComponent<engine::Image>()->GetColor(), AccuracyShade::ForShare(0.5f));
    EXPECT_NE(aCell->GetComponent<engine::Image>()->GetColor(), AccuracyShade::ForShare(0.5f));
}

}  // namespace
