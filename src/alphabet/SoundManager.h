#pragma once

#include <array>

#include "alphabet/SoundProperty.h"
#include "engine/SceneSingleton.h"

namespace engine {
class AudioSource;
}

// The game's short sound effects, played on a ring of ten players at the effects volume, so up to ten
// sound at once and none is ever queued. One per application, created after SettingsController::Init.
class SoundManager : public engine::SceneSingleton<SoundManager> {
public:
    static constexpr const char* SoundEffectVolumePreferenceKey = "soundEffectsVolume";
    static constexpr int SoundEffectAudioSourceAmount = 10;
    static constexpr const char* EffectsAssetPath = "Settings/SoundEffects";

    // The designer's seven effects.
    struct Effects {
        SoundProperty correctAnswer;
        SoundProperty wrongAnswer;
        SoundProperty star;
        SoundProperty click;
        SoundProperty clickBack;
        SoundProperty score;
        SoundProperty featuredButtonClick;
    };

    // The shipped effects: clips and multipliers from assets/Settings/SoundEffects.json.
    static Effects LoadEffects();

    SoundManager();
    explicit SoundManager(Effects effects);

    float GetSoundEffectsVolume() const { return soundEffectsVolume; }
    // Clamped to 0..1 and stored.
    void SetSoundEffectsVolume(float volume);
    void RestoreDefault();
    // Silences the effects; a kana recording plays on.
    void Stop();

    // Decodes the answers' effects ahead of the first answer.
    void PrepareAnswerSounds();
    void PlayCorrectAnswerSound() { PlaySoundEffect(correctAnswerSoundEffectProperty); }
    void PlayWrongAnswerSound() { PlaySoundEffect(wrongAnswerSoundEffectProperty); }
    void PlayStarSound() { PlaySoundEffect(starSoundEffectProperty); }
    void PlayClickSound() { PlaySoundEffect(clickSoundEffectProperty); }
    void PlayClickBackSoundEffect() { PlaySoundEffect(clickBackSoundEffectProperty); }
    void PlayScoreSoundEffect() { PlaySoundEffect(scoreSoundEffectProperty); }
    void PlayFeaturedButtonClickSoundEffect() { PlaySoundEffect(featuredButtonClickSoundEffectProperty); }

    // The ring of effect players; empty entries before the manager awoke.
    const std::array<engine::AudioSource*, SoundEffectAudioSourceAmount>& GetSoundEffectAudioSources() const {
        return soundEffectAudioSources;
    }

protected:
    void Awake() override;

private:
    void PlaySoundEffect(const SoundProperty& property);
    engine::AudioSource* GetNextSoundEffectAudioSource();
    void SetupSoundEffectAudioSources();
    void LoadVolumePreferences();

    SoundProperty correctAnswerSoundEffectProperty;
    SoundProperty wrongAnswerSoundEffectProperty;
    SoundProperty starSoundEffectProperty;
    SoundProperty clickSoundEffectProperty;
    SoundProperty clickBackSoundEffectProperty;
    SoundProperty scoreSoundEffectProperty;
    SoundProperty featuredButtonClickSoundEffectProperty;
    float soundEffectsVolume = 1.0f;
    std::array<engine::AudioSource*, SoundEffectAudioSourceAmount> soundEffectAudioSources{};
    bool audioSourcesCreated = false;
    int nextSoundEffectAudioSourceIndex = 0;
};
