#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

// A sound, decoded once into the mixer's format (interleaved stereo float at AudioMixer::SAMPLE_RATE), so
// playing it never converts anything. A clip that failed to load is silent: it has no frames and plays as
// a no-op.
class AudioClip {
public:
    // What a clip of the game can be; a file outside these is refused with an error naming the reason.
    static constexpr int MIN_SAMPLE_RATE = 4000;
    static constexpr int MAX_SAMPLE_RATE = 192000;
    static constexpr int MAX_CHANNELS = 8;
    static constexpr float MAX_SECONDS = 60.0f;
    static constexpr std::uintmax_t MAX_FILE_BYTES = 64u << 20;

    // A WAV file. A missing or malformed file logs an error naming it and gives a silent clip.
    static std::shared_ptr<AudioClip> Load(const std::filesystem::path& file);
    // An asset by its path under the assets folder ("Audio/Kana/a.wav"). A missing file is reported at
    // once; the sound itself is decoded the first time it is wanted (played, measured), on the game's
    // thread, so the game's hundred voice clips cost nothing until they are heard.
    static std::shared_ptr<AudioClip> LoadAsset(const std::string& assetPath);
    // The bytes of a WAV file, named after `file` in what it logs; what Load does once it has read them.
    static std::shared_ptr<AudioClip> Decode(const std::filesystem::path& file,
                                             std::span<const std::uint8_t> bytes);
    // A clip from samples already in the mixer's format.
    static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<float> interleavedStereo);

    const std::string& GetName() const { return name; }
    // Sample frames (one left and one right sample each).
    std::size_t GetFrameCount() const { return Samples().size() / 2; }
    float GetLength() const;
    bool IsSilent() const { return Samples().empty(); }
    const float* GetSamples() const { return Samples().data(); }
    // Decodes the sound now, if it waits for its first play: a stage takes its voices as it opens rather
    // than one at each answer.
    void Prepare() const { Samples(); }
    bool IsDecoded() const { return source.empty(); }

private:
    AudioClip(std::string name, std::vector<float> samples)
        : name(std::move(name)), samples(std::move(samples)) {}
    AudioClip(std::string name, std::filesystem::path source)
        : name(std::move(name)), source(std::move(source)) {}
    const std::vector<float>& Samples() const;

    std::string name;
    // Empty once decoded (or made from samples); the mixer only ever sees decoded clips.
    mutable std::filesystem::path source;
    mutable std::vector<float> samples;
};

}  // namespace engine
