/*
 * Turns a WAV file into a clip of stereo float samples at the mixer's rate, refusing what is too
 * large, malformed or out of range. Load checks the file's size and reads it, Decode checks the
 * bytes, lets SDL decode them and passes the result to Convert, and FromSamples builds the clip. A
 * refusal ends in Silent, which logs why and returns a clip without samples, so callers get no
 * null pointer. A clip from LoadAsset holds only its path until Samples sends it down that same
 * route.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "engine/DataFile.h"
#include "engine/Debug.h"
#include "engine/Resources.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/WavFile.h"

namespace engine {

namespace {

std::shared_ptr<AudioClip> Silent(const std::filesystem::path& file, const std::string& why) {
    Debug::LogError("[Audio]: cannot load " + file.string() + ": " + why);
    return AudioClip::FromSamples(file.filename().string(), {});
}

// A header can claim anything: a rate of 1 Hz turns 100 KB into gigabytes once resampled. Only what a
// sound of the game could be is converted.
std::string OutOfBounds(const SDL_AudioSpec& source, Uint32 length) {
    // Comes before the duration below, which divides by the rate.
    if (source.freq < AudioClip::MIN_SAMPLE_RATE || source.freq > AudioClip::MAX_SAMPLE_RATE)
        return "sample rate " + std::to_string(source.freq) + " Hz is outside " +
               std::to_string(AudioClip::MIN_SAMPLE_RATE) + "-" + std::to_string(AudioClip::MAX_SAMPLE_RATE) +
               " Hz";
    if (source.channels < 1 || source.channels > AudioClip::MAX_CHANNELS)
        return std::to_string(source.channels) + " channels, more than " +
               std::to_string(AudioClip::MAX_CHANNELS);
    // 16-bit stereo has 16 / 8 * 2 = 4 bytes a frame, so at 44100 Hz the 60 s limit is reached at
    // 10,584,000 bytes.
    double frameBytes = static_cast<double>(SDL_AUDIO_BITSIZE(source.format)) / 8.0 * source.channels;
    double seconds = static_cast<double>(length) / std::max(frameBytes, 1.0) / source.freq;
    if (seconds > AudioClip::MAX_SECONDS)
        return "it lasts " + std::to_string(static_cast<int>(seconds)) + " s, longer than the " +
               std::to_string(static_cast<int>(AudioClip::MAX_SECONDS)) + " s a clip may last";
    return "";
}

// Resamples and remixes once, at load, into the mixer's own format.
bool Convert(const SDL_AudioSpec& source, const Uint8* data, Uint32 length, std::vector<float>& out) {
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, source.format, source.channels, source.freq, AUDIO_F32SYS,
                          AudioMixer::CHANNELS, AudioMixer::SAMPLE_RATE) < 0)
        return false;
    // Not cleared first: the conversion writes what it reads, and a cleared buffer of len_mult times the
    // clip would be touched (and faulted in) whole for nothing.
    std::unique_ptr<Uint8[]> buffer(
        new Uint8[static_cast<std::size_t>(length) * static_cast<std::size_t>(std::max(1, cvt.len_mult))]);
    std::copy(data, data + length, buffer.get());
    cvt.buf = buffer.get();
    // Fits an int: OutOfBounds has let through at most 60 s of 192000 Hz with 8 channels, about
    // 369 MB at 4 bytes a sample.
    cvt.len = static_cast<int>(length);
    if (cvt.needed != 0 && SDL_ConvertAudio(&cvt) != 0)
        return false;
    // SDL_ConvertAudio sets len_cvt; when nothing needed converting it did not run, and the source
    // length holds.
    std::size_t bytes = cvt.needed != 0 ? static_cast<std::size_t>(cvt.len_cvt) : length;
    // Whole stereo frames only: 30 bytes are 7 floats, cut to 6.
    out.resize(bytes / sizeof(float) / 2 * 2);
    if (!out.empty())
        std::memcpy(out.data(), buffer.get(), out.size() * sizeof(float));
    return true;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::Load(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error))
        return Silent(file, "no such file");
    if (auto size = std::filesystem::file_size(file, error); !error && size > MAX_FILE_BYTES)
        return Silent(file, std::to_string(size) + " bytes, more than the " + std::to_string(MAX_FILE_BYTES) +
                                " a clip may have");
    DataFile::Reading read = DataFile::Read(file, MAX_FILE_BYTES);
    if (read.status != DataFile::Status::Read)
        return Silent(file, read.problem.empty() ? "no such file" : read.problem);
    // The span only points into read.text, which lives until Decode has returned.
    return Decode(file, std::span(reinterpret_cast<const std::uint8_t*>(read.text.data()), read.text.size()));
}

std::shared_ptr<AudioClip> AudioClip::Decode(const std::filesystem::path& file,
                                             std::span<const std::uint8_t> bytes) {
    if (std::string problem = WavFile::Check(bytes); !problem.empty())
        return Silent(file, problem);
    SDL_AudioSpec source{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    SDL_RWops* in = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes SDL close `in`, on failure too, so only `data` is left to free on the paths
    // below.
    if (SDL_LoadWAV_RW(in, 1, &source, &data, &length) == nullptr)
        return Silent(file, SDL_GetError());
    if (data == nullptr || length == 0) {
        SDL_FreeWAV(data);
        return Silent(file, "it holds no sound");
    }
    if (std::string problem = OutOfBounds(source, length); !problem.empty()) {
        SDL_FreeWAV(data);
        return Silent(file, problem);
    }
    std::vector<float> samples;
    bool ok = Convert(source, data, length, samples);
    // Convert works on a copy, so SDL's buffer can go whether or not it succeeded.
    SDL_FreeWAV(data);
    if (!ok)
        return Silent(file, std::string("cannot convert: ") + SDL_GetError());
    return FromSamples(file.filename().string(), std::move(samples));
}

std::shared_ptr<AudioClip> AudioClip::LoadAsset(const std::string& assetPath) {
    std::filesystem::path file = Resources::PathOf(assetPath);
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error))
        return Silent(file, "no such file");
    return std::shared_ptr<AudioClip>(new AudioClip(file.filename().string(), file));
}

// The path is taken out before loading, so a file that fails to decode leaves an empty clip and is
// not tried again at the next call. Nothing here locks: AudioMixer::Start calls IsSilent before it
// gives the clip to a voice, so the device's thread finds the samples ready.
const std::vector<float>& AudioClip::Samples() const {
    if (!source.empty()) {
        std::filesystem::path file = std::move(source);
        source.clear();
        samples = std::move(Load(file)->samples);
    }
    return samples;
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<float> interleavedStereo) {
    // An odd last sample has no partner and is dropped: 5 values become 4.
    interleavedStereo.resize(interleavedStereo.size() / 2 * 2);
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), std::move(interleavedStereo)));
}

// Decodes a waiting clip first, through GetFrameCount. 24000 frames at 48000 Hz give 0.5 s.
float AudioClip::GetLength() const {
    return static_cast<float>(GetFrameCount()) / static_cast<float>(AudioMixer::SAMPLE_RATE);
}

}  // namespace engine
