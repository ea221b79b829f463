/*
 * Loads the effect clips and their multipliers from a JSON asset, with a shipped default behind
 * each, and plays them on a fixed ring of audio sources. LoadEffects fills an Effects value and
 * the constructor moves it into the members; no source exists until Awake creates the ring and
 * reads the stored volume, and until then playing and stopping do nothing. The Play methods all go
 * through PlaySoundEffect, which takes the next source and sets its volume from the effect's
 * multiplier and the shared effects volume.
 */
#include "alphabet/SoundManager.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "engine/audio/AudioSource.h"
#include "settings/SettingsController.h"

namespace {

// Ties an asset key and a fallback clip to the Effects field they fill, so one loop in LoadEffects
// serves every effect. A field without a row in the table below would keep a default
// SoundProperty, which has no clip.
struct EffectSlot {
    const char* name;
    const char* defaultClip;
    SoundProperty SoundManager::Effects::*property;
};

constexpr double MAX_VOLUME_MULTIPLIER = 100.0;

const EffectSlot effectSlots[] = {
    {"correctAnswer", "Audio/Effects/correct.wav", &SoundManager::Effects::correctAnswer},
    {"wrongAnswer", "Audio/Effects/wrong.wav", &SoundManager::Effects::wrongAnswer},
    {"star", "Audio/Effects/star.wav", &SoundManager::Effects::star},
    {"click", "Audio/Effects/click.wav", &SoundManager::Effects::click},
    {"clickBack", "Audio/Effects/click_back.wav", &SoundManager::Effects::clickBack},
    {"score", "Audio/Effects/score.wav", &SoundManager::Effects::score},
    {"featuredButtonClick", "Audio/Effects/featured_click.wav", &SoundManager::Effects::featuredButtonClick},
};

// One entry of the effects asset over the shipped clip and a multiplier of 1. False when a field has the
// wrong type, leaving both as they were: a typo in the asset must not cost the game its sounds.
bool ReadEffect(const nlohmann::json& entry, std::string& clip, float& multiplier) {
    if (!entry.is_object())
        return false;
    auto clipField = entry.find("clip");
    auto multiplierField = entry.find("volumeMultiplier");
    // Both types are checked before either output is written, so a good clip beside a bad
    // multiplier is not half applied. A missing field is no error and keeps the caller's default.
    if ((clipField != entry.end() && !clipField->is_string()) ||
        (multiplierField != entry.end() && !multiplierField->is_number()))
        return false;
    if (clipField != entry.end())
        clip = clipField->get<std::string>();
    // A player's volume is at most 1 however large the multiplier; past that a number is only a slip,
    // kept as a double until it is known to fit a float.
    if (multiplierField != entry.end())
        multiplier =
            static_cast<float>(std::clamp(multiplierField->get<double>(), 0.0, MAX_VOLUME_MULTIPLIER));
    return true;
}

}  // namespace

SoundManager::Effects SoundManager::LoadEffects() {
    auto json = engine::Resources::LoadJson(EffectsAssetPath);
    // Only a warning: the loop below still runs, and each slot then keeps its default clip and a
    // multiplier of 1.
    if (!json || !json->is_object()) {
        engine::Debug::LogWarning(
            "[SoundManager]: {LoadEffects} Não foi possível carregar os efeitos sonoros no "
            "caminho: " +
            std::string(EffectsAssetPath) + ". Os arquivos padrão serão utilizados.");
    }
    Effects effects;
    for (const EffectSlot& slot : effectSlots) {
        // Set anew for each slot, so values read for one effect cannot carry over to the next.
        std::string clip = slot.defaultClip;
        float multiplier = 1.0f;
        if (json && json->is_object() && json->contains(slot.name) &&
            !ReadEffect((*json)[slot.name], clip, multiplier)) {
            engine::Debug::LogWarning("[SoundManager]: {LoadEffects} Efeito sonoro \"" +
                                      std::string(slot.name) + "\" inválido no caminho: " +
                                      std::string(EffectsAssetPath) + ". O arquivo padrão será utilizado.");
        }
        effects.*slot.property = SoundProperty(engine::AudioClip::LoadAsset(clip), multiplier);
    }
    return effects;
}

SoundManager::SoundManager() : SoundManager(LoadEffects()) {}

SoundManager::SoundManager(Effects effects)
    : correctAnswerSoundEffectProperty(std::move(effects.correctAnswer)),
      wrongAnswerSoundEffectProperty(std::move(effects.wrongAnswer)),
      starSoundEffectProperty(std::move(effects.star)),
      clickSoundEffectProperty(std::move(effects.click)),
      clickBackSoundEffectProperty(std::move(effects.clickBack)),
      scoreSoundEffectProperty(std::move(effects.score)),
      featuredButtonClickSoundEffectProperty(std::move(effects.featuredButtonClick)) {}

// The players are components of this manager's own game object, so they are made here and not in
// the constructor.
void SoundManager::Awake() {
    SetupSoundEffectAudioSources();
    nextSoundEffectAudioSourceIndex = 0;
    LoadVolumePreferences();
}

void SoundManager::SetupSoundEffectAudioSources() {
    for (auto& source : soundEffectAudioSources)
        source = &GetGameObject().AddComponent<engine::AudioSource>();
    // Set after the loop has filled the whole array; PlaySoundEffect and Stop rely on it to
    // dereference the entries without a null check.
    audioSourcesCreated = true;
}

void SoundManager::LoadVolumePreferences() {
    // A stored volume is taken as it is; only SetSoundEffectsVolume clamps.
    soundEffectsVolume = engine::PlayerPrefs::HasKey(SoundEffectVolumePreferenceKey)
                             ? engine::PlayerPrefs::GetFloat(SoundEffectVolumePreferenceKey)
                             : SettingsController::GetSoundEffectsDefaultVolume();
}

// Hands out sources in strict rotation, without asking whether one is still playing: after index 9
// comes (9 + 1) % 10 = 0, so the eleventh effect gets the first source again.
engine::AudioSource* SoundManager::GetNextSoundEffectAudioSource() {
    engine::AudioSource* source =
        soundEffectAudioSources[static_cast<std::size_t>(nextSoundEffectAudioSourceIndex)];
    nextSoundEffectAudioSourceIndex = (nextSoundEffectAudioSourceIndex + 1) % SoundEffectAudioSourceAmount;
    return source;
}

void SoundManager::PrepareAnswerSounds() {
    for (const SoundProperty* effect : {&correctAnswerSoundEffectProperty, &wrongAnswerSoundEffectProperty}) {
        // An effect may hold no clip, and then there is nothing to decode.
        if (effect->GetAudioClip())
            effect->GetAudioClip()->Prepare();
    }
}

void SoundManager::PlaySoundEffect(const SoundProperty& property) {
    if (!audioSourcesCreated)
        return;
    engine::AudioSource* source = GetNextSoundEffectAudioSource();
    // The volume is set on each play because a source serves different effects in turn and would
    // otherwise keep the last one's level. With an effects volume of 0.6, a multiplier of 0.5
    // gives 0.3, while 2 gives 1.2 and is cut to 1.
    source->SetVolume(std::clamp(property.GetVolumeMultiplier() * soundEffectsVolume, 0.0f, 1.0f));
    source->PlayOneShot(property.GetAudioClip(), 1.0f);
}

void SoundManager::SetSoundEffectsVolume(float volume) {
    soundEffectsVolume = std::clamp(volume, 0.0f, 1.0f);
    // The clamped value is what gets stored, so 1.7 is saved as 1. Sources already playing are not
    // touched; the new volume applies from the next effect.
    engine::PlayerPrefs::SetFloat(SoundEffectVolumePreferenceKey, soundEffectsVolume);
}

void SoundManager::RestoreDefault() {
    // Going through the setter also stores the default under the preference key, so later starts
    // read that stored number and no longer ask SettingsController.
    SetSoundEffectsVolume(SettingsController::GetSoundEffectsDefaultVolume());
}

void SoundManager::Stop() {
    if (!audioSourcesCreated)
        return;
    for (engine::AudioSource* source : soundEffectAudioSources)
        source->Stop();
}
