#pragma once

#include <cstddef>
#include <memory>

namespace engine {

class AudioClip;
class AudioSource;

// Mixes every playing clip into one output. With an audio device open, the device pulls the mix; without
// one (headless, tests), playback advances with the frames' clock, so a clip of 0.5 s stops playing after
// 0.5 s of frames and IsPlaying stays observable.
class AudioMixer {
public:
    static constexpr int SAMPLE_RATE = 48000;
    static constexpr int CHANNELS = 2;
    // Clips sounding at once; one more replaces the oldest, after a warning.
    static constexpr int MAX_VOICES = 48;

    // Opens the default output device. False (with a warning) when there is none; mixing then stays
    // headless.
    static bool OpenDevice();
    // The same on a thread of its own: opening probes the sound system (ALSA tries every card it knows,
    // and a machine without one costs the most), which the window's frames do not wait for. Its warning
    // is written by the next ReportOpening on the main thread.
    static void OpenDeviceSoon();
    static bool IsOpening();
    static void ReportOpening();
    static void CloseDevice();
    static bool HasDevice();

    // Mixes the next frames into `out` (interleaved stereo, overwritten) and advances every voice. The
    // device callback uses this; tests call it to hear the mix.
    static void Mix(float* out, std::size_t frames);

    // Stops every voice and forgets the clock; the engine harness calls it between tests.
    static void Reset();

    static int GetPlayingCount();

private:
    friend class AudioSource;
    static void Start(const AudioSource& source, std::shared_ptr<AudioClip> clip, float volumeScale,
                      bool oneShot);
    static void Stop(const AudioSource& source);
    static bool IsPlaying(const AudioSource& source);
    // Headless: catches the voices up with the frame clock.
    static void AdvanceToFrameClock();
};

}  // namespace engine
