/*
 * Keeps a fixed table of voices and adds their samples into one stereo stream. Start puts a clip
 * in a slot, MixLocked adds and advances the occupied slots, and a slot is emptied when its clip
 * ends or Stop is called. SDL's audio thread drives MixLocked while a device is open; otherwise
 * AdvanceToFrameClock does, turning elapsed frame time into sample frames. They share one
 * MixerState, whose mutex guards the voices and the device id. The device may be opened on a
 * thread of its own, which OpenDevice and CloseDevice join before going on.
 */
#include "engine/audio/AudioMixer.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/Debug.h"
#include "engine/Time.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

namespace engine {

namespace {

struct Voice {
    // Null marks a free slot. The source is not owned, and the mix reads its volume through this
    // pointer, so Stop must run before the source is destroyed.
    const AudioSource* source = nullptr;
    std::shared_ptr<AudioClip> clip;
    std::size_t frame = 0;
    float volumeScale = 1.0f;
    bool oneShot = false;
    // Taken from startCounter, so the smallest value is the oldest voice.
    unsigned long long started = 0;
};

struct MixerState {
    std::recursive_mutex mutex;
    std::array<Voice, AudioMixer::MAX_VOICES> voices;
    unsigned long long startCounter = 0;
    SDL_AudioDeviceID device = 0;
    bool audioSubsystem = false;
    double clock = 0.0;  // frame-clock seconds the headless mix has reached
    double pendingFrames = 0.0;
    bool warnedFull = false;
    // Stays joinable after its work is done until OpenDevice or CloseDevice joins it; one of them
    // has to, as destroying a joinable std::thread ends the program.
    std::thread opener;
    bool opening = false;
    // What the opener could not do, for the main thread to log (the log is the main thread's).
    std::string openProblem;
};

MixerState& State() {
    static MixerState state;
    return state;
}

// The caller holds the mutex. With a null `out` the voices advance without being heard.
void MixLocked(MixerState& state, float* out, std::size_t frames) {
    if (out != nullptr)
        std::fill(out, out + frames * AudioMixer::CHANNELS, 0.0f);
    for (Voice& voice : state.voices) {
        if (voice.source == nullptr)
            continue;
        std::size_t total = voice.clip->GetFrameCount();
        // The inner min keeps the unsigned subtraction from wrapping. With 100 frames left of a
        // clip and 1024 asked for, 100 are added and the rest of `out` keeps the other voices'
        // sum.
        std::size_t count = std::min(frames, total - std::min(total, voice.frame));
        if (out != nullptr) {
            float gain = voice.source->GetEffectiveVolume() * voice.volumeScale;
            const float* in = voice.clip->GetSamples() + voice.frame * AudioMixer::CHANNELS;
            for (std::size_t i = 0; i < count * AudioMixer::CHANNELS; ++i)
                out[i] += in[i] * gain;
        }
        voice.frame += count;
        if (voice.frame >= total)
            voice = Voice{};
    }
}

void DeviceCallback(void*, Uint8* stream, int length) {
    MixerState& state = State();
    std::lock_guard lock(state.mutex);
    MixLocked(state, reinterpret_cast<float*>(stream),
              static_cast<std::size_t>(length) / sizeof(float) / AudioMixer::CHANNELS);
    // Voices are summed without limit, so two at 0.8 reach 1.6 and are cut to 1.0 here; Mix hands
    // out the uncut sum.
    float* samples = reinterpret_cast<float*>(stream);
    for (int i = 0; i < length / static_cast<int>(sizeof(float)); ++i)
        samples[i] = std::clamp(samples[i], -1.0f, 1.0f);
}

}  // namespace

namespace {

// Opens the device; an empty string, or why not.
std::string Open(MixerState& state) {
    if (!state.audioSubsystem) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
            return SDL_GetError();
        state.audioSubsystem = true;
    }
    SDL_AudioSpec want{};
    want.freq = AudioMixer::SAMPLE_RATE;
    want.format = AUDIO_F32SYS;
    want.channels = AudioMixer::CHANNELS;
    want.samples = 1024;
    want.callback = DeviceCallback;
    // SDL converts to whatever the hardware wants, so the format we mix in never changes.
    SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (device == 0) {
        std::string problem = SDL_GetError();
        // Without a device the subsystem would only keep its hot-plug thread waking every 100 ms.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        state.audioSubsystem = false;
        return problem;
    }
    {
        // Set before playback is released below: from here on AdvanceToFrameClock leaves the
        // voices to the callback.
        std::lock_guard lock(state.mutex);
        state.device = device;
    }
    SDL_PauseAudioDevice(device, 0);
    return "";
}

void WarnNoOutput(const std::string& problem) {
    Debug::LogWarning("[Audio]: no audio output, playing silently: " + problem);
}

}  // namespace

// Waits for a background opening first and uses its device; if that one failed, its warning is
// logged and the opening is tried again here.
bool AudioMixer::OpenDevice() {
    MixerState& state = State();
    if (state.opener.joinable())
        state.opener.join();
    ReportOpening();
    if (HasDevice())
        return true;
    std::string problem = Open(state);
    if (!problem.empty())
        WarnNoOutput(problem);
    return problem.empty();
}

void AudioMixer::OpenDeviceSoon() {
    MixerState& state = State();
    if (HasDevice() || state.opener.joinable())
        return;
    state.opening = true;
    state.opener = std::thread([&state] {
        std::string problem = Open(state);
        {
            std::lock_guard lock(state.mutex);
            state.openProblem = std::move(problem);
            state.opening = false;
        }
        // SDL keeps an error text per thread; a thread SDL did not start must free its own.
        SDL_TLSCleanup();
    });
}

bool AudioMixer::IsOpening() {
    MixerState& state = State();
    std::lock_guard lock(state.mutex);
    return state.opening;
}

void AudioMixer::ReportOpening() {
    MixerState& state = State();
    std::string problem;
    {
        std::lock_guard lock(state.mutex);
        // Swapping takes the text out, so it is logged once, and after the lock is released.
        problem.swap(state.openProblem);
    }
    if (!problem.empty())
        WarnNoOutput(problem);
}

void AudioMixer::CloseDevice() {
    MixerState& state = State();
    if (state.opener.joinable())
        state.opener.join();
    ReportOpening();
    if (state.device != 0) {
        // Outside the lock: SDL waits for a running callback to finish, and that callback may
        // itself be waiting for the mutex.
        SDL_CloseAudioDevice(state.device);
        std::lock_guard lock(state.mutex);
        state.device = 0;
        // Time the device has played must not be counted again: after 10 s the next advance would
        // skip another 480,000 frames.
        state.clock = Time::GetUnscaledTime();
    }
    if (state.audioSubsystem) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        state.audioSubsystem = false;
    }
}

bool AudioMixer::HasDevice() {
    MixerState& state = State();
    std::lock_guard lock(state.mutex);
    return state.device != 0;
}

void AudioMixer::Mix(float* out, std::size_t frames) {
    MixerState& state = State();
    std::lock_guard lock(state.mutex);
    MixLocked(state, out, frames);
}

void AudioMixer::Reset() {
    MixerState& state = State();
    std::lock_guard lock(state.mutex);
    state.voices.fill(Voice{});
    state.clock = 0.0;
    state.pendingFrames = 0.0;
    state.warnedFull = false;
}

int AudioMixer::GetPlayingCount() {
    AdvanceToFrameClock();
    MixerState& state = State();
    std::lock_guard lock(state.mutex);
    return static_cast<int>(std::count_if(state.voices.begin(), state.voices.end(),
                                          [](const Voice& v) { return v.source != nullptr; }));
}

void AudioMixer::Start(const AudioSource& source, std::shared_ptr<AudioClip> clip, float volumeScale,
                       bool oneShot) {
    // Catches up first, so that time from before the start is not taken off the new clip.
    AdvanceToFrameClock();
    // Decodes a waiting clip here, on the caller's thread and before the lock, so the audio
    // callback is not held up by it. A silent clip leaves the voices as they are.
    if (clip->IsSilent())
        return;
    MixerState& state = State();
    std::lock_guard lock(state.mutex);
    Voice* slot = nullptr;
    // A player has at most one voice that is not a one-shot; starting another takes over that slot
    // from frame 0.
    for (Voice& voice : state.voices) {
        if (!oneShot && voice.source == &source && !voice.oneShot) {
            slot = &voice;
            break;
        }
    }
    if (slot == nullptr) {
        for (Voice& voice : state.voices) {
            if (voice.source == nullptr) {
                slot = &voice;
                break;
            }
        }
    }
    if (slot == nullptr) {
        if (!state.warnedFull)
            Debug::LogWarning("[Audio]: too many sounds at once; the oldest is cut off");
        state.warnedFull = true;
        slot = &*std::min_element(state.voices.begin(), state.voices.end(),
                                  [](const Voice& a, const Voice& b) { return a.started < b.started; });
    }
    *slot = Voice{&source, std::move(clip), 0, std::max(0.0f, volumeScale), oneShot, ++state.startCounter};
}

// Frees the player's one-shots too. As the mix holds the same mutex, it no longer reads the source
// once this returns.
void AudioMixer::Stop(const AudioSource& source) {
    MixerState& state = State();
    std::lock_guard lock(state.mutex);
    for (Voice& voice : state.voices) {
        if (voice.source == &source)
            voice = Voice{};
    }
}

bool AudioMixer::IsPlaying(const AudioSource& source) {
    AdvanceToFrameClock();
    MixerState& state = State();
    std::lock_guard lock(state.mutex);
    return std::any_of(state.voices.begin(), state.voices.end(),
                       [&](const Voice& v) { return v.source == &source; });
}

void AudioMixer::AdvanceToFrameClock() {
    MixerState& state = State();
    std::lock_guard lock(state.mutex);
    if (state.device != 0)
        return;
    double now = Time::GetUnscaledTime();
    // The engine was reset: its clock starts over.
    if (now < state.clock)
        state.clock = now;
    // A frame of 1/60 s is 800 sample frames. At 1/144 s it is 333.3: 333 are mixed and the
    // fraction is carried, so about every third frame mixes 334.
    state.pendingFrames += (now - state.clock) * SAMPLE_RATE;
    state.clock = now;
    auto frames = static_cast<std::size_t>(state.pendingFrames);
    state.pendingFrames -= static_cast<double>(frames);
    // Nobody listens headless: the voices only move on.
    if (frames > 0)
        MixLocked(state, nullptr, frames);
}

}  // namespace engine
