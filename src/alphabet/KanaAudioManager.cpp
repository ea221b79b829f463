/*
 * Turns a kana into sound through a list of kana-and-clip pairs and one audio source. Prepare
 * queues clips that are not yet decoded and Update works through that queue a frame at a time,
 * while Play works whether or not a clip was prepared. The volume is read from the preferences in
 * Awake and written back by SetVolume.
 */
#include "alphabet/KanaAudioManager.h"

#include <algorithm>

#include "alphabet/KanaExtension.h"
#include "alphabet/KanaHelper.h"
#include "engine/Engine.h"
#include "engine/PlayerPrefs.h"
#include "engine/audio/AudioSource.h"
#include "settings/SettingsController.h"

KanaAudioManager::KanaAudioManager(std::vector<KanaAudioProperty> audioProperties,
                                   engine::AudioSource* audioSource, KanaAudioType audioType)
    : audioProperties(std::move(audioProperties)), audioSource(audioSource), audioType(audioType) {}

void KanaAudioManager::Awake() {
    // A stored volume is taken as it is; only SetVolume clamps.
    volume = engine::PlayerPrefs::HasKey(KanaSoundsVolumePreferenceKey)
                 ? engine::PlayerPrefs::GetFloat(KanaSoundsVolumePreferenceKey)
                 : SettingsController::GetKanaAudioDefaultVolume();
}

std::vector<KanaAudioProperty> KanaAudioManager::LoadAudioProperties(const std::string& folder) {
    std::vector<KanaAudioProperty> properties;
    properties.reserve(KanaExtension::SyllableCount);
    for (int value = 0; value < KanaExtension::SyllableCount; ++value) {
        auto kana = static_cast<Kana>(value);
        // A value without a name gets no row; "a" with the default folder loads
        // "Audio/Kana/a.wav".
        if (auto romaji = KanaExtension::GetName(kana))
            properties.emplace_back(kana, engine::AudioClip::LoadAsset(folder + "/" + *romaji + ".wav"));
    }
    return properties;
}

std::shared_ptr<engine::AudioClip> KanaAudioManager::GetAudio(Kana kana) const {
    // The first pair for a kana wins, so a duplicate further down is never heard.
    auto found =
        std::find_if(audioProperties.begin(), audioProperties.end(),
                     [kana](const KanaAudioProperty& property) { return property.GetKana() == kana; });
    return found != audioProperties.end() ? found->GetAudioClip() : nullptr;
}

void KanaAudioManager::Play(Kana kana) {
    auto clip = GetAudio(kana);
    // The source is looked up at each call and may be gone, in which case nothing plays.
    if (engine::AudioSource* source = audioSource.Get(); clip && source != nullptr)
        source->PlayOneShot(std::move(clip), volume);
}

void KanaAudioManager::Prepare(const std::vector<std::string>& romajis) {
    // A new list replaces whatever the previous one left undecoded.
    toPrepare.clear();
    for (const std::string& romaji : romajis) {
        if (auto clip = GetAudio(KanaHelper::FromRomaji(romaji)); clip && !clip->IsDecoded())
            toPrepare.push_back(std::move(clip));
    }
}

void KanaAudioManager::Update() {
    if (toPrepare.empty())
        return;
    // Taken from the back, so the last letter queued is decoded first.
    toPrepare.back()->Prepare();
    toPrepare.pop_back();
    // Asked for only while clips remain, so an empty queue does not keep the engine awake.
    if (!toPrepare.empty())
        engine::Engine::KeepAwake();
}

void KanaAudioManager::SetVolume(float value) {
    volume = std::clamp(value, 0.0f, 1.0f);
    engine::PlayerPrefs::SetFloat(KanaSoundsVolumePreferenceKey, volume);
}

// Leaves the volume and its stored preference alone, so Unmute brings back the same level.
void KanaAudioManager::Mute() {
    if (engine::AudioSource* source = audioSource.Get())
        source->SetMute(true);
}

void KanaAudioManager::Unmute() {
    if (engine::AudioSource* source = audioSource.Get())
        source->SetMute(false);
}

void KanaAudioManager::RestoreDefault() {
    SetVolume(SettingsController::GetKanaAudioDefaultVolume());
}
