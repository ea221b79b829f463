#pragma once

#include <memory>
#include <string>
#include <vector>

#include "alphabet/Kana.h"
#include "alphabet/KanaAudioProperty.h"
#include "alphabet/KanaAudioType.h"
#include "engine/Ref.h"
#include "engine/SceneSingleton.h"
#include "engine/audio/AudioSource.h"

// Pronounces kana: one recorded clip per kana, played on its own player at the voice volume.
// One per application, created with the main scene after SettingsController::Init.
class KanaAudioManager : public engine::SceneSingleton<KanaAudioManager> {
public:
    static constexpr const char* KanaSoundsVolumePreferenceKey = "kanaSoundsVolume";
    static constexpr const char* ClipsFolder = "Audio/Kana";

    // The designer's clip set and the player the recordings play on (a component of the scene).
    KanaAudioManager(std::vector<KanaAudioProperty> audioProperties, engine::AudioSource* audioSource,
                     KanaAudioType audioType);

    // The shipped recordings: <assets>/Audio/Kana/<romaji>.wav for every syllable.
    static std::vector<KanaAudioProperty> LoadAudioProperties(const std::string& folder = ClipsFolder);

    const std::vector<KanaAudioProperty>& GetAudioProperties() const { return audioProperties; }
    void SetAudioProperties(std::vector<KanaAudioProperty> properties) {
        audioProperties = std::move(properties);
    }
    KanaAudioType GetAudioType() const { return audioType; }

    // Once, over any recording still sounding; a kana without a recording plays nothing.
    void Play(Kana kana);
    // Decodes the recordings of these letters (a stage's) ahead of their first play, one a frame, so an
    // answer's voice starts at once and costs no decoding while the player answers.
    void Prepare(const std::vector<std::string>& romajis);
    float GetVolume() const { return volume; }
    // Clamped to 0..1 and stored.
    void SetVolume(float value);
    void Mute();
    void Unmute();
    void RestoreDefault();

protected:
    void Awake() override;
    void Update() override;

private:
    std::shared_ptr<engine::AudioClip> GetAudio(Kana kana) const;

    std::vector<std::shared_ptr<engine::AudioClip>> toPrepare;

    std::vector<KanaAudioProperty> audioProperties;
    engine::Ref<engine::AudioSource> audioSource;
    KanaAudioType audioType;
    float volume = 1.0f;
};
