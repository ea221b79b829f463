/*
 * Keeps the two volume sliders and their sound managers in step. Show and RestoreDefault copy the
 * managers' volumes to the sliders, while the change handlers send slider values the other way and
 * play a sample. PreviewDue spaces those samples, with a separate last time for each slider.
 */
#include "ui/AudioSetting.h"

#include "alphabet/KanaAudioManager.h"
#include "alphabet/SoundManager.h"
#include "engine/Time.h"
#include "localization/LocalizationManager.h"
#include "localization/TextCase.h"

void AudioSetting::Show() {
    if (parts.soundEffectsTitleText)
        parts.soundEffectsTitleText->SetText(
            TextCase::ToUpper(LocalizationManager::GetText("settings.sound-effects")));
    if (parts.voicesTitleText)
        parts.voicesTitleText->SetText(TextCase::ToUpper(LocalizationManager::GetText("settings.voices")));
    SoundManager* sound = SoundManager::GetInstance();
    KanaAudioManager* voices = KanaAudioManager::GetInstance();
    // Showing the stored volumes is not a change: nothing is stored or played.
    if (engine::Slider* slider = parts.soundEffectsVolumeSlider.Get()) {
        slider->SetMinValue(0.0f);
        slider->SetMaxValue(1.0f);
        // Without a manager the slider shows full volume.
        slider->SetValueWithoutNotify(sound != nullptr ? sound->GetSoundEffectsVolume() : 1.0f);
    }
    if (engine::Slider* slider = parts.voicesVolumeSlider.Get()) {
        slider->SetMinValue(0.0f);
        slider->SetMaxValue(1.0f);
        slider->SetValueWithoutNotify(voices != nullptr ? voices->GetVolume() : 1.0f);
    }
}

// Tells whether a sample may play now and, if so, stores the time in the caller's field. A
// negative time skips the wait. A refused call leaves the field alone, so a long drag still gets
// samples at intervals instead of pushing the next one back.
bool AudioSetting::PreviewDue(float& last) {
    float now = engine::Time::GetUnscaledTime();
    if (last >= 0.0f && now - last < PreviewInterval)
        return false;
    last = now;
    return true;
}

void AudioSetting::OnSoundEffectsVolumeChange(float value) {
    SoundManager* sound = SoundManager::GetInstance();
    if (sound == nullptr)
        return;
    // Every change sets the volume, ahead of the sample; only the sample is held to the interval.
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
        // The reset comes first because the slider then reads the restored volume back. Setting it
        // without notifying keeps the reset from acting as a drag and playing a sample.
        sound->RestoreDefault();
        if (parts.soundEffectsVolumeSlider)
            parts.soundEffectsVolumeSlider->SetValueWithoutNotify(sound->GetSoundEffectsVolume());
    }
    if (KanaAudioManager* voices = KanaAudioManager::GetInstance()) {
        voices->RestoreDefault();
        if (parts.voicesVolumeSlider)
            parts.voicesVolumeSlider->SetValueWithoutNotify(voices->GetVolume());
    }
}
