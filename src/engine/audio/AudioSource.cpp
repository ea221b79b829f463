/*
 * Passes playback calls to AudioMixer, which tracks voices by this object's address, so the
 * destructor must stop them.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"

namespace engine {

AudioSource::~AudioSource() {
    AudioMixer::Stop(*this);
}

void AudioSource::SetVolume(float value) {
    // Stored atomically because the device callback reads the volume on the audio thread.
    volume.store(std::clamp(value, 0.0f, 1.0f));
}

void AudioSource::Play() {
    if (clip)
        AudioMixer::Start(*this, clip, 1.0f, false);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
    if (oneShot)
        AudioMixer::Start(*this, std::move(oneShot), volumeScale, true);
}

void AudioSource::Stop() {
    AudioMixer::Stop(*this);
}

bool AudioSource::IsPlaying() const {
    return AudioMixer::IsPlaying(*this);
}

}  // namespace engine
