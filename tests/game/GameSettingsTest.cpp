/*
 * Loads the game settings from a good, a partial, a damaged and a missing asset, and checks both
 * the values and the warnings that come out. GameSettings::Load takes no path, so a test chooses
 * its input by pointing engine::Resources at another assets folder first. The shipped asset is
 * read with the path the base fixture leaves in place.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/Debug.h"
#include "engine/Resources.h"
#include "game/GameSettings.h"
#include "support/TestEnvironment.h"

namespace {

class GameSettingsTest : public sorabi::test::EngineTest {
protected:
    // An assets folder holding only this GameSettings.json.
    void WriteAsset(const std::string& text) {
        // The folders must exist first, since an ofstream does not create them.
        std::filesystem::create_directories(DataDir() / "assets" / "Settings");
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before Load reads it. Opening it also empties the old file, so each call replaces the
        // asset before.
        std::ofstream(DataDir() / "assets" / "Settings" / "GameSettings.json") << text;
        engine::Resources::SetAssetsPath(DataDir() / "assets");
    }
};

// These numbers are tied to the asset in the repository: a change of its mode, delays or tween
// limit has to be made here too.
TEST_F(GameSettingsTest, ShippedAssetOpensInHiraganaWithTheBuiltInDelays) {
    GameSettings settings = GameSettings::Load();
    EXPECT_EQ(settings.GetDefaultGameMode(), GameMode::Hiragana);
    EXPECT_FLOAT_EQ(settings.GetDefaultDelayBetweenTimeAttackRounds(), 0.5f);
    EXPECT_FLOAT_EQ(settings.GetSlowDelayBetweenTimeAttackRounds(), 0.8f);
    EXPECT_FLOAT_EQ(settings.GetDefaultDelayBetweenLearningRounds(), 0.5f);
    EXPECT_FLOAT_EQ(settings.GetSlowDelayBetweenLearningRounds(), 0.8f);
    EXPECT_EQ(settings.GetMaximumTweensAllowed(), 64);
}

TEST_F(GameSettingsTest, AbsentDelaysKeepTheirBuiltInValues) {
    // Only one of the delays is given. It must come through as 1.25 while an absent one stays at
    // 0.5. The mode and the tween limit are both present because a missing mode counts as damage,
    // as a row of the next test shows.
    WriteAsset(
        R"({"defaultGameMode": 3, "maximumTweensAllowed": 20, "slowDelayBetweenLearningRounds": 1.25})");
    GameSettings settings = GameSettings::Load();
    EXPECT_EQ(settings.GetDefaultGameMode(), GameMode::Kanji);
    EXPECT_EQ(settings.GetMaximumTweensAllowed(), 20);
    EXPECT_FLOAT_EQ(settings.GetSlowDelayBetweenLearningRounds(), 1.25f);
    EXPECT_FLOAT_EQ(settings.GetDefaultDelayBetweenLearningRounds(), 0.5f);
}

// Each damaged asset falls back to every built-in value and says what was wrong, naming the file.
TEST_F(GameSettingsTest, DamagedAssetFallsBackWithAClearWarning) {
    // The second member is a piece of text that must turn up in the log, not the whole warning.
    struct Case {
        const char* json;
        const char* says;
    };
    // The rows sit outside the accepted ranges or types: modes 0 and 4 lie on either side of 1 to
    // 3, and a tween limit of 0 is one below the minimum. The huge numbers check that a value is
    // refused before it is narrowed: 18446744073709551615 is the largest unsigned 64-bit integer
    // and 1e300 is beyond the range of a float.
    const Case cases[] = {
        {R"({"defaultGameMode": 4, "maximumTweensAllowed": 64})", "defaultGameMode must be 1"},
        {R"({"defaultGameMode": 0, "maximumTweensAllowed": 64})", "defaultGameMode must be 1"},
        {R"({"defaultGameMode": 2, "maximumTweensAllowed": 0})",
         "maximumTweensAllowed must be a whole number from 1 to 4096"},
        {R"({"defaultGameMode": 2, "maximumTweensAllowed": 64, "defaultDelayBetweenTimeAttackRounds": -1})",
         "defaultDelayBetweenTimeAttackRounds must be a number of seconds"},
        {R"({"defaultGameMode": "Katakana", "maximumTweensAllowed": 64})", "GameSettings.json"},
        {R"({"maximumTweensAllowed": 64})", "GameSettings.json"},
        {R"({"defaultGameMode": 2, )", "playing with the built-in values"},
        {R"({"defaultGameMode": 2, "maximumTweensAllowed": 64, "slowDelayBetweenTimeAttackRounds": 1e30})",
         "slowDelayBetweenTimeAttackRounds must be a number of seconds from 0 to 10"},
        {R"({"defaultGameMode": 2, "maximumTweensAllowed": 64, "defaultDelayBetweenLearningRounds": 1e300})",
         "defaultDelayBetweenLearningRounds must be a number of seconds from 0 to 10"},
        {R"({"defaultGameMode": 2, "maximumTweensAllowed": 6.4e99})", "maximumTweensAllowed must be a whole"},
        {R"({"defaultGameMode": 2, "maximumTweensAllowed": 2.5})", "maximumTweensAllowed must be a whole"},
        {R"({"defaultGameMode": 2, "maximumTweensAllowed": 18446744073709551615})",
         "maximumTweensAllowed must be a whole"},
        {R"({"defaultGameMode": 1e99, "maximumTweensAllowed": 64})", "defaultGameMode must be 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        WriteAsset(c.json);
        // A new capture for each row, made before Load, so a warning from an earlier row cannot
        // satisfy this one.
        engine::LogCapture log;
        GameSettings settings = GameSettings::Load();
        // Many rows carry a valid mode 2 beside the bad field and still expect Hiragana: one bad
        // field discards the whole asset.
        EXPECT_EQ(settings.GetDefaultGameMode(), GameMode::Hiragana);
        EXPECT_EQ(settings.GetMaximumTweensAllowed(), GameSettings::DefaultMaximumTweensAllowed);
        EXPECT_FLOAT_EQ(settings.GetDefaultDelayBetweenTimeAttackRounds(), 0.5f);
        // On failure the last logged message is printed; the check for an empty log keeps back()
        // from being called on nothing.
        EXPECT_TRUE(log.Contains(c.says)) << (log.Entries().empty() ? "" : log.Entries().back().message);
    }
}

TEST_F(GameSettingsTest, MissingAssetPlaysWithTheBuiltInValues) {
    // The data directory has no Settings folder here, so the asset cannot be found.
    engine::Resources::SetAssetsPath(DataDir());
    engine::LogCapture log;
    GameSettings settings = GameSettings::Load();
    EXPECT_EQ(settings.GetDefaultGameMode(), GameMode::Hiragana);
    EXPECT_TRUE(log.Contains("GameSettings.json is missing or unreadable"));
}

}  // namespace
