#pragma once

#include <nlohmann/json_fwd.hpp>

// The factory defaults of the settings screen, from assets/Settings/SettingsDefaultConfig.json.
class SettingsDefaultConfig {
public:
    // Used when the asset cannot be read: full voices, effects a little below them so the pronunciation
    // stays clear over the clicks.
    static constexpr float FallbackSoundEffectsVolume = 0.8f;
    static constexpr float FallbackKanaAudioVolume = 1.0f;

    bool IsPlayWithRomaji() const { return playWithRomaji; }
    bool IsShowKanjiReadingEnabled() const { return showKanjiReadingEnabled; }
    bool IsShowSingleOptionWhileSymbolIsNotLearned() const { return showSingleOptionWhileSymbolIsNotLearned; }
    float GetSoundEffectsDefaultVolume() const { return soundEffectsDefaultVolume; }
    float GetKanaAudioDefaultVolume() const { return kanaAudioDefaultVolume; }

private:
    friend void from_json(const nlohmann::json& json, SettingsDefaultConfig& config);

    bool playWithRomaji = false;
    bool showKanjiReadingEnabled = false;
    bool showSingleOptionWhileSymbolIsNotLearned = false;
    float soundEffectsDefaultVolume = FallbackSoundEffectsVolume;
    float kanaAudioDefaultVolume = FallbackKanaAudioVolume;
};

// Volumes outside 0..1 in the asset are clamped.
void from_json(const nlohmann::json& json, SettingsDefaultConfig& config);
