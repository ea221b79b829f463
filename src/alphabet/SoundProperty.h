#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"

// One sound effect and how loud it plays relative to the effects volume.
class SoundProperty {
public:
    SoundProperty() = default;
    SoundProperty(std::shared_ptr<engine::AudioClip> audioClip, float volumeMultiplier)
        : audioClip(std::move(audioClip)), volumeMultiplier(volumeMultiplier) {}

    const std::shared_ptr<engine::AudioClip>& GetAudioClip() const { return audioClip; }
    float GetVolumeMultiplier() const { return volumeMultiplier; }

private:
    std::shared_ptr<engine::AudioClip> audioClip;
    float volumeMultiplier = 1.0f;
};
