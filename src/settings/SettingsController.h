#pragma once

#include <optional>

#include "settings/SettingsDefaultConfig.h"

// The three gameplay switches of the settings screen, kept in class-wide fields for fast reads during play
// and stored at every change.
class SettingsController {
public:
    static constexpr const char* SettingsDefaultConfigPath = "Settings/SettingsDefaultConfig";
    static constexpr const char* PlayWithRomajiKey = "PlayWithRomaji";
    static constexpr const char* ShowkanjiReadingEnabledKey = "ShowKanjiReadingEnabled";
    static constexpr const char* ShowSingleOptionWhileSymbolIsNotLearnedKey =
        "ShowSingleOptionWhileSymbolIsNotLearned";
    static constexpr const char* ShowRightAnswerAfterMistakeKey = "ShowRightAnswerAfterMistake";

    // Needs the persistence facade set up; runs before the audio managers read their default volumes.
    static void Init();

    static bool IsPlayWithRomaji() { return playWithRomaji; }
    static bool IsShowKanjiReadingEnabled() { return showKanjiReadingEnabled; }
    static bool IsShowSingleOptionWhileSymbolIsNotLearned() {
        return showSingleOptionWhileSymbolIsNotLearned;
    }

    // Off unless the player turns it on: a mistake then shows the right answer for a moment.
    static bool IsShowRightAnswerAfterMistake() { return showRightAnswerAfterMistake; }
    static void SetShowRightAnswerAfterMistake(bool value);

    static void SetPlayWithRomaji(bool value);
    static void SetShowKanjiReadingEnabled(bool value);
    static void SetShowSingleOptionWhileSymbolIsNotLearned(bool value);

    // From the defaults asset; without it, SettingsDefaultConfig's fallback volumes.
    static float GetSoundEffectsDefaultVolume();
    static float GetKanaAudioDefaultVolume();

    // The three switches back to the asset's defaults, each stored. Nothing without the asset.
    static void RestoreDefault();

    // Back to the state before Init, for the test harness.
    static void Reset();

private:
    static inline bool playWithRomaji = false;
    static inline bool showKanjiReadingEnabled = false;
    static inline bool showSingleOptionWhileSymbolIsNotLearned = false;
    static inline bool showRightAnswerAfterMistake = false;
    static inline std::optional<SettingsDefaultConfig> settingsDefaultConfig;
};
