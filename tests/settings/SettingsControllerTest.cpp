/*
 * Runs the static SettingsController against a real JSON defaults file and the PlayerPrefs store.
 * The fixture resets the controller, sets up local persistence and points Resources at a fresh
 * temporary directory. A test then writes the defaults there, or leaves them out, before it calls
 * Init. Results are checked through the getters and, for the switches, also as raw stored
 * integers, so a value that is right in memory but not written still shows up. The controller's
 * state is static and outlives a test, hence the reset on both sides.
 */
#include "settings/SettingsController.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "persistence/PersistenceManager.h"
#include "support/TestEnvironment.h"

namespace {

namespace fs = std::filesystem;
using Com::BriskoGameStudio::Persistence::PersistenceManager;
using Com::BriskoGameStudio::Persistence::PersistenceMode;
using engine::PlayerPrefs;

class SettingsControllerTest : public sorabi::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SettingsController::Reset();
        PersistenceManager::Setup(PersistenceMode::Local);
        assets = std::make_unique<sorabi::test::TempDir>();
        fs::create_directories(assets->Path() / "Settings");
        // Has to come before Init, so that the relative path Settings/SettingsDefaultConfig
        // resolves inside the temporary directory.
        engine::Resources::SetAssetsPath(assets->Path());
    }
    void TearDown() override {
        SettingsController::Reset();
        PersistenceManager::Reset();
        EngineTest::TearDown();
    }
    // The volumes are text and go into the JSON unquoted, so they must be valid JSON numbers. That
    // lets a test write values outside 0 to 1.
    void WriteDefaults(bool romaji, bool reading, bool single, const char* effects = "0.5",
                       const char* voices = "0.9") {
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before Init reads it. Without boolalpha the switches would come out as 1 and 0
        // instead of true and false.
        std::ofstream(assets->Path() / "Settings/SettingsDefaultConfig.json")
            << "{\"playWithRomaji\": " << std::boolalpha << romaji
            << ", \"showKanjiReadingEnabled\": " << reading
            << ", \"showSingleOptionWhileSymbolIsNotLearned\": " << single
            << ", \"soundEffectsDefaultVolume\": " << effects << ", \"kanaAudioDefaultVolume\": " << voices
            << "}";
    }
    // Reads past the controller into PlayerPrefs, in the order romaji, reading, single option.
    // Stored switches are 0 or 1, so -1 means that the key was never written.
    static std::vector<int> Stored() {
        return {PlayerPrefs::GetInt(SettingsController::PlayWithRomajiKey, -1),
                PlayerPrefs::GetInt(SettingsController::ShowkanjiReadingEnabledKey, -1),
                PlayerPrefs::GetInt(SettingsController::ShowSingleOptionWhileSymbolIsNotLearnedKey, -1)};
    }
    std::unique_ptr<sorabi::test::TempDir> assets;
};

TEST_F(SettingsControllerTest, FirstStartWritesTheAssetDefaults) {
    WriteDefaults(true, false, true);
    SettingsController::Init();
    EXPECT_EQ(Stored(), (std::vector<int>{1, 0, 1}));
    EXPECT_TRUE(SettingsController::IsPlayWithRomaji());
    EXPECT_FALSE(SettingsController::IsShowKanjiReadingEnabled());
    EXPECT_TRUE(SettingsController::IsShowSingleOptionWhileSymbolIsNotLearned());
    EXPECT_FLOAT_EQ(SettingsController::GetSoundEffectsDefaultVolume(), 0.5f);
    EXPECT_FLOAT_EQ(SettingsController::GetKanaAudioDefaultVolume(), 0.9f);
}

TEST_F(SettingsControllerTest, StoredValueWinsAndRestoreBringsTheDefaultsBack) {
    WriteDefaults(true, false, true);
    // Two keys exist before Init, as after an earlier run, and both oppose the asset. Only the
    // third is absent and takes its default, which gives 0, 1, 1.
    PlayerPrefs::SetInt(SettingsController::PlayWithRomajiKey, 0);
    PlayerPrefs::SetInt(SettingsController::ShowkanjiReadingEnabledKey, 1);
    SettingsController::Init();
    EXPECT_FALSE(SettingsController::IsPlayWithRomaji());
    EXPECT_TRUE(SettingsController::IsShowKanjiReadingEnabled());
    EXPECT_EQ(Stored(), (std::vector<int>{0, 1, 1}));

    SettingsController::SetShowSingleOptionWhileSymbolIsNotLearned(false);
    EXPECT_EQ(Stored(), (std::vector<int>{0, 1, 0}));
    // Overwrites stored choices as well, not just absent ones: 0, 1, 0 goes back to 1, 0, 1.
    SettingsController::RestoreDefault();
    EXPECT_EQ(Stored(), (std::vector<int>{1, 0, 1}));
    EXPECT_TRUE(SettingsController::IsPlayWithRomaji());
}

TEST_F(SettingsControllerTest, MissingAssetWarnsAndLeavesTheSwitchesOffAndUnwritten) {
    engine::LogCapture log;
    SettingsController::Init();
    EXPECT_TRUE(log.Contains(
        "[SettingsController]: {Init} Não foi possível encontrar o arquivo contendo os valores padrão das "
        "configurações no caminho: Settings/SettingsDefaultConfig. As configurações podem não ser "
        "inicializadas "
        "corretamente."));
    EXPECT_FALSE(SettingsController::IsPlayWithRomaji());
    // The switches read as off, but no 0 is stored. A stored 0 would count as the player's choice
    // and win over the asset's default on a later start.
    EXPECT_EQ(Stored(), (std::vector<int>{-1, -1, -1}));
    EXPECT_FLOAT_EQ(SettingsController::GetSoundEffectsDefaultVolume(),
                    SettingsDefaultConfig::FallbackSoundEffectsVolume);
    EXPECT_FLOAT_EQ(SettingsController::GetKanaAudioDefaultVolume(),
                    SettingsDefaultConfig::FallbackKanaAudioVolume);
    // With no defaults loaded there is nothing to restore, and the keys stay absent.
    SettingsController::RestoreDefault();
    EXPECT_EQ(Stored(), (std::vector<int>{-1, -1, -1}));
}

TEST_F(SettingsControllerTest, VolumesOutsideTheRangeInTheAssetAreClamped) {
    WriteDefaults(false, false, false, "1.5", "-0.3");
    SettingsController::Init();
    EXPECT_FLOAT_EQ(SettingsController::GetSoundEffectsDefaultVolume(), 1.0f);
    EXPECT_FLOAT_EQ(SettingsController::GetKanaAudioDefaultVolume(), 0.0f);
}

TEST_F(SettingsControllerTest, ShippedAssetLoads) {
    // Replaces the temporary directory set by the fixture with the real assets.
    engine::Resources::SetAssetsPath(engine::Resources::ResolveAssetsPath());
    engine::LogCapture log;
    SettingsController::Init();
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_TRUE(SettingsController::IsShowKanjiReadingEnabled());
    EXPECT_GT(SettingsController::GetSoundEffectsDefaultVolume(), 0.0f);
}

}  // namespace
