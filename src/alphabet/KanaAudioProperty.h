#pragma once

#include <memory>

#include "alphabet/Kana.h"
#include "engine/audio/AudioClip.h"

// One recording: the kana and the clip that pronounces it.
class KanaAudioProperty {
public:
    KanaAudioProperty(Kana kana, std::shared_ptr<engine::AudioClip> audioClip)
        : kana(kana), audioClip(std::move(audioClip)) {}

    Kana GetKana() const { return kana; }
    const std::shared_ptr<engine::AudioClip>& GetAudioClip() const { return audioClip; }

private:
    Kana kana;
    std::shared_ptr<engine::AudioClip> audioClip;
};
