// Checks the shipped pronunciation clips and sound effects: present, decodable, audible and short.

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "alphabet/Kana.h"
#include "alphabet/KanaExtension.h"
#include "engine/Resources.h"
#include "engine/audio/AudioClip.h"
#include "support/TestEnvironment.h"

namespace {

struct ClipStats {
    bool loaded = false;
    std::string error;
    int frequency = 0;
    int channels = 0;
    SDL_AudioFormat format = 0;
    float seconds = 0.0f;
    float peak = 0.0f;  // full scale = 1
    float rms = 0.0f;
    float firstSoundSeconds = 0.0f;  // time to the first sample above a whisper
    float lastSoundSeconds = 0.0f;   // time to the end of the last one
};

// Decodes with SDL's own loader, the one the game's audio device uses, then measures the samples.
ClipStats Measure(const std::string& asset) {
    ClipStats stats;
    std::string path = engine::Resources::PathOf(asset).string();
    SDL_AudioSpec wav;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(path.c_str(), &wav, &buffer, &length)) {
        stats.error = SDL_GetError();
        return stats;
    }
    stats.loaded = true;
    stats.frequency = wav.freq;
    stats.channels = wav.channels;
    stats.format = wav.format;
    if (wav.format == AUDIO_S16LSB && wav.channels > 0 && wav.freq > 0) {
        std::size_t count = length / sizeof(std::int16_t);
        std::vector<std::int16_t> samples(count);
        std::memcpy(samples.data(), buffer, count * sizeof(std::int16_t));
        double sumSquares = 0.0;
        std::size_t first = count;
        std::size_t last = 0;
        for (std::size_t i = 0; i < count; ++i) {
            float value = std::abs(samples[i] / 32768.0f);
            stats.peak = std::max(stats.peak, value);
            sumSquares += double(value) * value;
            if (value > 0.02f) {
                if (first == count)
                    first = i;
                last = i + 1;
            }
        }
        stats.seconds = float(count) / float(wav.channels * wav.freq);
        stats.rms = count ? float(std::sqrt(sumSquares / double(count))) : 0.0f;
        stats.firstSoundSeconds = float(first) / float(wav.channels * wav.freq);
        stats.lastSoundSeconds = float(last) / float(wav.channels * wav.freq);
    }
    SDL_FreeWAV(buffer);
    return stats;
}

class AudioAssetsTest : public sorabi::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Resources::SetAssetsPath(engine::Resources::ResolveAssetsPath());
    }
};

// What every clip must be: 16-bit PCM the mixer takes as it is, clearly audible, short.
void ExpectPlayable(const std::string& asset, const ClipStats& clip) {
    ASSERT_TRUE(clip.loaded) << asset << ": " << clip.error;
    EXPECT_EQ(clip.format, AUDIO_S16LSB) << asset;
    EXPECT_EQ(clip.channels, 1) << asset;
    EXPECT_EQ(clip.frequency, 22050) << asset;
    EXPECT_GT(clip.seconds, 0.03f) << asset;
    EXPECT_LT(clip.seconds, 2.0f) << asset;
    EXPECT_GT(clip.peak, 0.25f) << asset << " is nearly silent";
    EXPECT_GT(clip.rms, 0.02f) << asset << " is nearly silent";
    // And the game's own loader takes it without losing anything audible at the end.
    auto loaded = engine::AudioClip::LoadAsset(asset);
    ASSERT_TRUE(loaded) << asset;
    EXPECT_FALSE(loaded->IsSilent()) << asset;
    EXPECT_GE(loaded->GetLength(), clip.lastSoundSeconds) << asset << " is cut short when loaded";
}

TEST_F(AudioAssetsTest, EveryKanaHasAPronunciationThatStartsAtOnce) {
    for (int value = 0; value < KanaExtension::SyllableCount; ++value) {
        auto romaji = KanaExtension::GetName(static_cast<Kana>(value));
        ASSERT_TRUE(romaji) << value;
        std::string asset = "Audio/Kana/" + *romaji + ".wav";
        ClipStats clip = Measure(asset);
        ExpectPlayable(asset, clip);
        // Trimmed, so a tap is heard right away; under 1.5 s, so quick taps do not pile up.
        EXPECT_LT(clip.firstSoundSeconds, 0.05f) << asset;
        EXPECT_LT(clip.seconds, 1.5f) << asset;
    }
}

TEST_F(AudioAssetsTest, TheSevenEffectsArePresentAndNotTooLoud) {
    const char* names[] = {"correct", "wrong", "star", "click", "click_back", "score", "featured_click"};
    for (const char* name : names) {
        std::string asset = std::string("Audio/Effects/") + name + ".wav";
        ClipStats clip = Measure(asset);
        ExpectPlayable(asset, clip);
        // Headroom for several effects at once on the ring of players.
        EXPECT_LT(clip.peak, 0.71f) << asset;
    }
}

}  // namespace
