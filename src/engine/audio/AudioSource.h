#pragma once

#include <atomic>
#include <memory>

#include "engine/Component.h"

namespace engine {

class AudioClip;

// An audio player on an object: a clip, a volume and a mute switch, mixed with every other player into the
// one audio device. Play restarts the player's own clip; PlayOneShot layers a clip over whatever is playing
// (a new recording does not cut off one still sounding). Destroying the object silences it.
class AudioSource : public Component {
public:
    AudioSource() = default;
    ~AudioSource() override;

    void SetClip(std::shared_ptr<AudioClip> value) { clip = std::move(value); }
    const std::shared_ptr<AudioClip>& GetClip() const { return clip; }

    // 0..1; values outside are clamped.
    void SetVolume(float value);
    float GetVolume() const { return volume.load(); }
    void SetMute(bool value) { muted.store(value); }
    bool IsMuted() const { return muted.load(); }

    // The player's clip from its start, replacing a previous Play (one-shots keep sounding).
    void Play();
    // The clip once at volume × volumeScale, alongside anything already playing.
    void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1.0f);
    // Silences everything this player started.
    void Stop();
    bool IsPlaying() const;

    // Gain the mixer applies: 0 while muted.
    float GetEffectiveVolume() const { return muted.load() ? 0.0f : volume.load(); }

protected:
    void OnDestroy() override { Stop(); }

private:
    std::shared_ptr<AudioClip> clip;
    std::atomic<float> volume{1.0f};
    std::atomic<bool> muted{false};
};

}  // namespace engine
