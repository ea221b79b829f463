/*
 * Checks how stars, last stages, play dates and learned romaji are stored and read back. Values
 * are written through the progress and statistics classes and looked up in PlayerPrefs under their
 * literal keys, or planted there to imitate damaged data. The key texts and the merging rules are
 * therefore part of what is tested: changing a key would cut players off from progress they have
 * already saved. Persistence is set to local mode before each test and reset after it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <ctime>

#include "core/PlayerProgressManager.h"
#include "core/PlayerStatistics.h"
#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "persistence/BriskoLogger.h"
#include "persistence/PersistenceManager.h"
#include "stages/StageManager.h"
#include "support/TestEnvironment.h"

namespace {

using engine::PlayerPrefs;

class PlayerProgressManagerTest : public sorabi::test::EngineTest {
protected:
    // The base environment comes up first and goes down last, so persistence is set up and reset
    // while it is still in place.
    void SetUp() override {
        EngineTest::SetUp();
        Com::BriskoGameStudio::Logger::BriskoLogger::Reset();
        Com::BriskoGameStudio::Persistence::PersistenceManager::Setup(
            Com::BriskoGameStudio::Persistence::PersistenceMode::Local);
    }
    void TearDown() override {
        Com::BriskoGameStudio::Persistence::PersistenceManager::Reset();
        EngineTest::TearDown();
    }
};

TEST_F(PlayerProgressManagerTest, KeysAreComposedFromTheMemberNames) {
    // A stage key is game mode, stage mode and number joined by underscores; Hiragana, TimeAttack
    // and 12 give Hiragana_TimeAttack_12. The last stage uses a fixed ending instead of a number.
    PlayerProgressManager::SetStageStars(GameMode::Hiragana, StageMode::TimeAttack, 12, 2);
    PlayerProgressManager::SetLastStageNumber(GameMode::Katakana, StageMode::Learning, 7);
    PlayerProgressManager::SetStageStars(GameMode::Kanji, StageMode::Learning, 1, 1);
    EXPECT_EQ(PlayerPrefs::GetInt("Hiragana_TimeAttack_12"), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("Katakana_Learning_last_stage"), 7);
    EXPECT_EQ(PlayerPrefs::GetInt("Kanji_Learning_1"), 1);
}

TEST_F(PlayerProgressManagerTest, BestStarsAreKeptAndModesStayApart) {
    const auto ta = StageMode::TimeAttack;
    EXPECT_EQ(PlayerProgressManager::GetStageStars(GameMode::Hiragana, ta, 1), 0);
    PlayerProgressManager::SetStageStars(GameMode::Hiragana, ta, 1, 3);
    // A worse result after a better one: 2 must not replace the stored 3. The same stage in
    // Katakana goes from 1 to 3, because there the later result is better.
    PlayerProgressManager::SetStageStars(GameMode::Hiragana, ta, 1, 2);
    PlayerProgressManager::SetStageStars(GameMode::Katakana, ta, 1, 1);
    EXPECT_EQ(PlayerProgressManager::GetStageStars(GameMode::Hiragana, ta, 1), 3);
    EXPECT_EQ(PlayerProgressManager::GetStageStars(GameMode::Katakana, ta, 1), 1);
    EXPECT_EQ(PlayerProgressManager::GetStageStars(GameMode::Hiragana, StageMode::Learning, 1), 0);
    PlayerProgressManager::SetStageStars(GameMode::Katakana, ta, 1, 3);
    EXPECT_EQ(PlayerProgressManager::GetStageStars(GameMode::Katakana, ta, 1), 3);
    // Zero stars on a stage without a record must not create a key at all.
    PlayerProgressManager::SetStageStars(GameMode::Kanji, ta, 2, 0);
    EXPECT_FALSE(PlayerPrefs::HasKey("Kanji_TimeAttack_2"));
}

TEST_F(PlayerProgressManagerTest, LastStageOnlyGrowsUnlessForced) {
    const auto h = GameMode::Hiragana;
    const auto l = StageMode::Learning;
    EXPECT_EQ(PlayerProgressManager::GetLastStageNumber(h, l), 0);
    PlayerProgressManager::SetLastStageNumber(h, l, 9);
    PlayerProgressManager::SetLastStageNumber(h, l, 5);
    EXPECT_EQ(PlayerProgressManager::GetLastStageNumber(h, l), 9);
    // The extra argument lifts the rule that the number only grows, so 9 can go back to 5.
    PlayerProgressManager::SetLastStageNumber(h, l, 5, true);
    EXPECT_EQ(PlayerProgressManager::GetLastStageNumber(h, l), 5);
}

TEST_F(PlayerProgressManagerTest, AlreadyPlayedOnlyForExactlyOne) {
    EXPECT_FALSE(PlayerProgressManager::HasAlreadyPlayed());
    // Only the integer 1 counts as played. Another number and the text "1" both read as not
    // played, so the stored type matters as well as the value.
    PlayerPrefs::SetInt("already_played", 2);
    EXPECT_FALSE(PlayerProgressManager::HasAlreadyPlayed());
    PlayerPrefs::SetString("already_played", "1");
    EXPECT_FALSE(PlayerProgressManager::HasAlreadyPlayed());
    PlayerProgressManager::SaveAsAlreadyPlayed();
    EXPECT_TRUE(PlayerProgressManager::HasAlreadyPlayed());
    EXPECT_EQ(PlayerPrefs::GetInt(PlayerProgressManager::ALREADY_PLAYED_KEY), 1);
}

TEST_F(PlayerProgressManagerTest, FirstPlayDateIsLocalTicksSinceYearOne) {
    EXPECT_FALSE(PlayerProgressManager::HasFirstPlayDate());
    PlayerProgressManager::SaveFirstPlayDate();
    ASSERT_TRUE(PlayerProgressManager::HasFirstPlayDate());
    const std::string text = PlayerPrefs::GetString("firstPlayDate");
    ASSERT_FALSE(text.empty());
    // The date is kept as text made of digits alone, with no sign or separator, since it is parsed
    // as one number.
    for (char c : text)
        EXPECT_TRUE(c >= '0' && c <= '9') << text;

    // Rebuild today's local civil date from the ticks and compare with the C library's.
    const std::int64_t ticks = std::stoll(text);
    EXPECT_EQ(PlayerProgressManager::GetFirstPlayDate(), ticks);
    // A tick is 100 ns, so ten million make a second, and 62135596800 seconds lie between the
    // start of year one and 1970. For example, 638000000000000000 ticks are 63800000000 seconds,
    // which leaves 1664403200 after 1970.
    const std::int64_t localSeconds = ticks / 10'000'000LL - 62135596800LL;
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::time_t asUtc = static_cast<std::time_t>(localSeconds);
    std::tm fromTicks{};
    // The ticks already hold local time, so they are split as if they were UTC; localtime_r would
    // add the zone offset a second time.
    gmtime_r(&asUtc, &fromTicks);
    EXPECT_EQ(fromTicks.tm_year, local.tm_year);
    EXPECT_EQ(fromTicks.tm_yday, local.tm_yday);
    EXPECT_EQ(fromTicks.tm_hour, local.tm_hour);
    // 2026 lies well after 638,000,000,000,000,000 ticks.
    EXPECT_GT(ticks, 638000000000000000LL);
}

TEST_F(PlayerProgressManagerTest, ADamagedFirstPlayDateReadsAsNow) {
    PlayerPrefs::SetString("firstPlayDate", "yesterday");
    engine::LogCapture log;
    // Taken before the read, so that a fallback to the current time can only be equal or later.
    const std::int64_t before = PlayerProgressManager::GetCurrentDateTicks();
    const std::int64_t read = PlayerProgressManager::GetFirstPlayDate();
    EXPECT_GE(read, before);
    // Counted before the second read below, so the single warning belongs to the first.
    EXPECT_EQ(log.Count(engine::LogType::Warning), 1);
    // The damaged text stays in the store; reading does not replace it with the fallback.
    EXPECT_EQ(PlayerPrefs::GetString("firstPlayDate"), "yesterday");
    EXPECT_GE(PlayerProgressManager::GetFirstPlayDate(), before);
}

TEST_F(PlayerProgressManagerTest, StarsByGameModeSumTheCurrentListsStages) {
    PlayerProgressManager::SetStageStars(GameMode::Hiragana, StageMode::TimeAttack, 1, 3);
    PlayerProgressManager::SetStageStars(GameMode::Hiragana, StageMode::TimeAttack, 134, 2);
    // Stage 135 lies one past the list of 134, so its stars must not count: the sum is 3 + 2 = 5,
    // not 8.
    PlayerProgressManager::SetStageStars(GameMode::Hiragana, StageMode::TimeAttack, 135, 3);
    PlayerProgressManager::SetStageStars(GameMode::Katakana, StageMode::TimeAttack, 2, 1);
    EXPECT_EQ(PlayerProgressManager::GetStarsByGameMode(GameMode::Hiragana, StageMode::TimeAttack, 0), 0);
    StageManager stageManager;
    const int count = stageManager.GetStagesCount();
    ASSERT_EQ(count, 134);
    EXPECT_EQ(PlayerProgressManager::GetStarsByGameMode(GameMode::Hiragana, StageMode::TimeAttack, count), 5);
    EXPECT_EQ(PlayerProgressManager::GetStarsByGameMode(GameMode::Katakana, StageMode::TimeAttack, count), 1);
    // An emptied list has a count of 0, so the sum is 0 although the stars are still stored.
    stageManager.Clear();
    EXPECT_EQ(PlayerProgressManager::GetStarsByGameMode(GameMode::Hiragana, StageMode::TimeAttack,
                                                        stageManager.GetStagesCount()),
              0);
}

TEST_F(PlayerProgressManagerTest, StarsByGameModeOfADamagedStoreDoNotWrap) {
    // Adding 3 to INT_MAX would overflow an int, so the sum has to stop at INT_MAX.
    PlayerPrefs::SetInt("Hiragana_TimeAttack_1", INT_MAX);
    PlayerPrefs::SetInt("Hiragana_TimeAttack_2", 3);
    EXPECT_EQ(PlayerProgressManager::GetStarsByGameMode(GameMode::Hiragana, StageMode::TimeAttack, 134),
              INT_MAX);
}

TEST_F(PlayerProgressManagerTest, ClearErasesEverything) {
    PlayerProgressManager::SaveAsAlreadyPlayed();
    // A key that does not belong to the progress manager, to show that Clear empties the whole
    // store.
    PlayerPrefs::SetInt("some-setting", 1);
    PlayerProgressManager::Clear();
    EXPECT_FALSE(PlayerProgressManager::HasAlreadyPlayed());
    EXPECT_FALSE(PlayerPrefs::HasKey("some-setting"));
}

TEST_F(PlayerProgressManagerTest, LearnedRomajiPerAlphabet) {
    // The romaji comes first in the key and the alphabet second, so learning "shi" in katakana
    // leaves hiragana and kanji untouched.
    PlayerStatistics::SetKatakanaRomajiAsLearned("shi");
    EXPECT_EQ(PlayerPrefs::GetInt("shi-katakana-romaji-learned"), 1);
    EXPECT_TRUE(PlayerStatistics::IsKatakanaRomajiLearned("shi"));
    EXPECT_FALSE(PlayerStatistics::IsHiraganaRomajiLearned("shi"));
    EXPECT_FALSE(PlayerStatistics::IsKanjiRomajiLearned("shi"));
    PlayerStatistics::SetHiraganaRomajiAsLearned("ka");
    PlayerStatistics::SetKanjiRomajiAsLearned("kyu");
    EXPECT_TRUE(PlayerPrefs::HasKey("ka-hiragana-romaji-learned"));
    EXPECT_TRUE(PlayerStatistics::IsKanjiRomajiLearned("kyu"));
    // As with the already-played mark, a stored value other than 1 reads as not learned.
    for (int stored : {0, 2, -1}) {
        PlayerPrefs::SetInt("a-hiragana-romaji-learned", stored);
        EXPECT_FALSE(PlayerStatistics::IsHiraganaRomajiLearned("a")) << stored;
    }
}

}  // namespace
