/*
 * Connects two volume sliders to the managers of sound effects and voices. Wire subscribes the
 * handlers and Show puts the managers' present volumes on the sliders. A later move goes through
 * its handler to the manager, then to PreviewDue, which decides whether a sample is played. Each
 * slider has its own time of the last sample, so dragging one does not hold back the other.
 */
#include "ui/AudioSetting.h"

#include "alphabet/KanaAudioManager.h"
#include "alphabet/SoundManager.h"
#include "engine/Time.h"
#include "localization/LocalizationManager.h"
#include "localization/TextCase.h"

void AudioSetting::Wire(const Parts& parts) {
    soundEffectsTitleText.Reset(parts.soundEffectsTitleText);
    voicesTitleText.Reset(parts.voicesTitleText);
    soundEffectsVolumeSlider.Reset(parts.soundEffectsVolumeSlider);
    voicesVolumeSlider.Reset(parts.voicesVolumeSlider);
    if (soundEffectsVolumeSlider)
        soundEffectsVolumeSlider->onValueChanged.Add(
            this, [this](float value) { OnSoundEffectsVolumeChange(value); });
    if (voicesVolumeSlider)
        voicesVolumeSlider->onValueChanged.Add(this, [this](float value) { OnVoicesVolumeChange(value); });
}

void AudioSetting::Show() {
    if (soundEffectsTitleText)
        soundEffectsTitleText->SetText(
            TextCase::ToUpper(LocalizationManager::GetText("settings.sound-effects")));
    if (voicesTitleText)
        voicesTitleText->SetText(TextCase::ToUpper(LocalizationManager::GetText("settings.voices")));
    SoundManager* sound = SoundManager::GetInstance();
    KanaAudioManager* voices = KanaAudioManager::GetInstance();
    // Showing the stored volumes is not a change: nothing is stored or played.
    if (engine::Slider* slider = soundEffectsVolumeSlider.Get()) {
        // The range is set before the value, so the value is placed on a scale from 0 to 1.
        slider->SetMinValue(0.0f);
        slider->SetMaxValue(1.0f);
        // Without a manager the slider stands at full volume.
        slider->SetValueWithoutNotify(sound != nullptr ? sound->GetSoundEffectsVolume() : 1.0f);
    }
    if (engine::Slider* slider = voicesVolumeSlider.Get()) {
        slider->SetMinValue(0.0f);
        slider->SetMaxValue(1.0f);
        slider->SetValueWithoutNotify(voices != nullptr ? voices->GetVolume() : 1.0f);
    }
}

bool AudioSetting::PreviewDue(float& last) {
    float now = engine::Time::GetUnscaledTime();
    // A negative time means nothing has been played yet, so the first change is heard at once.
    // After a sample at 10.0 a change at 10.2 is refused and one at 10.4 passes. A refusal leaves
    // the time as it was, so a long drag keeps playing samples instead of waiting for a pause.
    if (last >= 0.0f && now - last < PreviewInterval)
        return false;
    last = now;
    return true;
}

void AudioSetting::OnSoundEffectsVolumeChange(float value) {
    SoundManager* sound = SoundManager::GetInstance();
    if (sound == nullptr)
        return;
    // The volume is set on every change, even when no sample is due, and before the sample, which
    // would otherwise play at the old level.
    sound->SetSoundEffectsVolume(value);
    if (PreviewDue(lastEffectsPreview))
        sound->PlayClickSound();
}

void AudioSetting::OnVoicesVolumeChange(float value) {
    KanaAudioManager* voices = KanaAudioManager::GetInstance();
    if (voices == nullptr)
        return;
    voices->SetVolume(value);
    if (PreviewDue(lastVoicesPreview))
        voices->Play(Kana::A);
}

void AudioSetting::RestoreDefault() {
    if (SoundManager* sound = SoundManager::GetInstance()) {
        sound->RestoreDefault();
        // The manager already holds this value; a notification would set it again and could play a
        // sample.
        if (soundEffectsVolumeSlider)
            soundEffectsVolumeSlider->SetValueWithoutNotify(sound->GetSoundEffectsVolume());
    }
    if (KanaAudioManager* voices = KanaAudioManager::GetInstance()) {
        voices->RestoreDefault();
        if (voicesVolumeSlider)
            voicesVolumeSlider->SetValueWithoutNotify(voices->GetVolume());
    }
}
