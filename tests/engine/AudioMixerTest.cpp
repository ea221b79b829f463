/*
 * Checks the mixer by pulling samples out of it directly or by stepping frames, then the loading
 * of clips, then what a failed device opening leaves running. Players hand clips to one static
 * mixer, whose playing count and mixed output show what became of them. Because that state is
 * shared, the fixture resets it on both sides of a test.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "engine/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "support/TestEnvironment.h"
#include "support/WavFixture.h"

namespace {

using engine::AudioClip;
using engine::AudioMixer;
using engine::AudioSource;
using engine::GameObject;
using sorabi::test::StepFrames;
using sorabi::test::WriteWav;

std::shared_ptr<AudioClip> Constant(float value, float seconds) {
    // Samples are interleaved stereo, two floats for each frame; a fraction of a frame is cut off
    // by the cast.
    auto frames = static_cast<std::size_t>(seconds * AudioMixer::SAMPLE_RATE);
    return AudioClip::FromSamples("constant", std::vector<float>(frames * 2, value));
}

class AudioMixerTest : public sorabi::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        AudioMixer::Reset();
    }
    void TearDown() override {
        // Undone in the reverse order of SetUp: the mixer is reset while the engine environment is
        // still up.
        AudioMixer::Reset();
        EngineTest::TearDown();
    }
    AudioSource& Player(const char* name) { return GameObject::Create(name).AddComponent<AudioSource>(); }
};

TEST_F(AudioMixerTest, TwoPlayersAreMixedWithTheirVolumes) {
    AudioSource& voice = Player("Voice");
    AudioSource& effects = Player("Effects");
    voice.SetVolume(0.8f);
    effects.SetVolume(0.5f);
    voice.PlayOneShot(Constant(0.5f, 0.1f));
    effects.PlayOneShot(Constant(0.25f, 0.1f), 0.5f);  // volume scale on top of the volume
    // 256 frames of two channels are 512 floats, so out[511] below is the right channel of the
    // last frame.
    std::vector<float> out(256 * 2);
    AudioMixer::Mix(out.data(), 256);
    // The voice gives 0.5 x 0.8 = 0.4 and the effect 0.25 x 0.5 x 0.5 = 0.0625, so the sum is
    // 0.4625.
    EXPECT_NEAR(out[0], 0.5f * 0.8f + 0.25f * 0.5f * 0.5f, 1e-6f);
    EXPECT_NEAR(out[511], out[0], 1e-6f);

    effects.SetMute(true);  // muting keeps the volume
    AudioMixer::Mix(out.data(), 256);
    EXPECT_NEAR(out[0], 0.4f, 1e-6f);
    EXPECT_FLOAT_EQ(effects.GetVolume(), 0.5f);
    EXPECT_TRUE(effects.IsPlaying());

    effects.Stop();
    EXPECT_FALSE(effects.IsPlaying());
    EXPECT_TRUE(voice.IsPlaying());
    // Volumes above 1 are clamped, so 3.0 reads back as 1.0.
    voice.SetVolume(3.0f);
    EXPECT_FLOAT_EQ(voice.GetVolume(), 1.0f);
}

TEST_F(AudioMixerTest, WithoutADevicePlaybackAdvancesWithTheFrames) {
    AudioSource& player = Player("Player");
    player.SetClip(Constant(0.3f, 0.1f));
    player.Play();
    StepFrames(5);  // 0.083 s
    EXPECT_TRUE(player.IsPlaying());
    StepFrames(2);  // 0.117 s
    EXPECT_FALSE(player.IsPlaying());

    // Play restarts the player's own clip; one-shots layer over it.
    player.Play();
    StepFrames(3);
    player.Play();
    player.PlayOneShot(Constant(0.1f, 0.05f));
    // The clip was already 3 frames in when Play was called again. A count of 2 rather than 3
    // shows that Play replaced the running voice, while the one-shot added its own.
    EXPECT_EQ(AudioMixer::GetPlayingCount(), 2);
    StepFrames(5);
    // After 5 frames, 0.083 s, the one-shot of 0.05 s has ended and the restarted clip of 0.1 s
    // has not.
    EXPECT_EQ(AudioMixer::GetPlayingCount(), 1);
    StepFrames(2);
    EXPECT_FALSE(player.IsPlaying());  // 0.117 s since the restart
}

TEST_F(AudioMixerTest, DestroyingThePlayerSilencesIt) {
    AudioSource& player = Player("Player");
    player.PlayOneShot(Constant(0.3f, 1.0f));
    EXPECT_EQ(AudioMixer::GetPlayingCount(), 1);
    GameObject::DestroyImmediate(player.GetGameObject());
    // The player went with its object, so its reference must not be used any more; the mixer is
    // asked instead.
    EXPECT_EQ(AudioMixer::GetPlayingCount(), 0);
}

TEST_F(AudioMixerTest, WavFilesAreConvertedOnceToTheMixerFormat) {
    auto file = DataDir() / "tone.wav";
    // 2205 samples; 16384 of a full scale of 32768 is the 0.5 expected below.
    std::vector<std::int16_t> samples(22050 / 10, 16384);  // 0.1 s mono at 22050 Hz, half scale
    WriteWav(file, 22050, 1, samples);
    auto clip = AudioClip::Load(file);
    ASSERT_FALSE(clip->IsSilent());
    EXPECT_NEAR(clip->GetLength(), 0.1f, 0.005f);
    // Mono becomes stereo; the level survives resampling.
    const float* data = clip->GetSamples();
    // The level is read halfway through, away from the ends, where resampling can bend it.
    std::size_t middle = clip->GetFrameCount() / 2;
    EXPECT_NEAR(data[middle * 2], 0.5f, 0.02f);
    EXPECT_NEAR(data[middle * 2 + 1], 0.5f, 0.02f);
}

TEST_F(AudioMixerTest, AMissingOrMalformedWavGivesASilentClipAndAnErrorNamingIt) {
    auto broken = DataDir() / "broken.wav";
    std::ofstream(broken) << "RIFF this is not audio";
    for (const auto& file : {DataDir() / "missing.wav", broken}) {
        engine::LogCapture log;
        auto clip = AudioClip::Load(file);
        ASSERT_NE(clip, nullptr);
        EXPECT_TRUE(clip->IsSilent());
        EXPECT_EQ(log.Count(engine::LogType::Error), 1);
        EXPECT_TRUE(log.Contains(file.string()));
        AudioSource& player = Player("Player");
        player.PlayOneShot(clip);  // plays as nothing
        EXPECT_FALSE(player.IsPlaying());
    }
}

// Assets are decoded when first wanted: a missing one is still reported at once, a broken one when it
// would play, and a good one sounds the same as one loaded at once.
TEST_F(AudioMixerTest, AnAssetClipIsDecodedWhenFirstWantedAndReportsFaultsAllTheSame) {
    std::filesystem::create_directories(DataDir() / "Audio");
    engine::Resources::SetAssetsPath(DataDir());
    std::vector<std::int16_t> samples(22050 / 10, 16384);
    WriteWav(DataDir() / "Audio" / "tone.wav", 22050, 1, samples);
    std::ofstream(DataDir() / "Audio" / "broken.wav") << "RIFF this is not audio";
    struct Case {
        const char* asset;
        int errorsAtLoad;
        int errorsWhenWanted;
        bool silent;
    };
    // The missing file costs its one error at load and none later; the broken one loads quietly
    // and costs its error at the first use. The capture is made anew for each case, so the counts
    // start from zero.
    for (auto [asset, errorsAtLoad, errorsWhenWanted, silent] :
         {Case{"Audio/missing.wav", 1, 0, true}, Case{"Audio/broken.wav", 0, 1, true},
          Case{"Audio/tone.wav", 0, 0, false}}) {
        engine::LogCapture log;
        auto clip = AudioClip::LoadAsset(asset);
        ASSERT_NE(clip, nullptr) << asset;
        // Must be counted before PlayOneShot, which is the first call here that wants the samples.
        EXPECT_EQ(log.Count(engine::LogType::Error), errorsAtLoad) << asset;
        AudioSource& player = Player(asset);
        player.PlayOneShot(clip);
        EXPECT_EQ(player.IsPlaying(), !silent) << asset;
        EXPECT_EQ(clip->IsSilent(), silent) << asset;
        EXPECT_EQ(log.Count(engine::LogType::Error), errorsAtLoad + errorsWhenWanted) << asset;
        if (errorsAtLoad + errorsWhenWanted > 0) {
            EXPECT_TRUE(log.Contains(asset)) << asset;
        }
    }
    auto tone = AudioClip::LoadAsset("Audio/tone.wav");
    auto eager = AudioClip::Load(DataDir() / "Audio" / "tone.wav");
    ASSERT_EQ(tone->GetFrameCount(), eager->GetFrameCount());
    // With two floats to a frame, the index equal to the frame count lies about halfway through
    // the samples, not past their end.
    EXPECT_EQ(tone->GetSamples()[tone->GetFrameCount()], eager->GetSamples()[eager->GetFrameCount()]);
}

}  // namespace

namespace {

// Linux lists each thread of the process as a folder under /proc/self/task, with the thread's name
// in its comm file. Searching backwards from position 0 can match only at the start, so this is a
// prefix test.
bool HasThreadNamed(const std::string& prefix) {
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        std::getline(comm, name);
        if (name.rfind(prefix, 0) == 0)
            return true;
    }
    return false;
}

// Where no sound card answers (this machine has none), the game plays silently and keeps no audio thread
// waking behind it: SDL's ALSA driver watches for new devices every 100 ms while its subsystem runs. The
// same whether the device is opened in the frame or beside the frames, whose warning the main thread
// writes.
TEST(AudioDeviceTest, ADeviceThatCannotOpenLeavesNoThreadBehind) {
    const char* previous = std::getenv("SDL_AUDIODRIVER");
    // Copied before setenv, which may invalidate the pointer. An unset variable also gives an
    // empty text here, so the restore at the end goes by whether the pointer was null.
    std::string saved = previous != nullptr ? previous : "";
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    for (bool beside : {false, true}) {
        engine::LogCapture log;
        bool opened = false;
        if (beside) {
            AudioMixer::OpenDeviceSoon();
            // Waits at most 2500 x 2 ms, about 5 seconds, for the opening to finish.
            for (int wait = 0; wait < 2500 && AudioMixer::IsOpening(); ++wait)
                SDL_Delay(2);
            ASSERT_FALSE(AudioMixer::IsOpening());
            EXPECT_EQ(log.Count("no audio output"), 0) << "written by the main thread, later";
            // The opening beside the frames holds its warning back until this call, so the count
            // goes from 0 here to the 1 expected below.
            AudioMixer::ReportOpening();
        } else {
            opened = AudioMixer::OpenDevice();
        }
        // Looked up before CloseDevice, so that the close cannot hide a thread the failed opening
        // left running.
        bool threadLeft = HasThreadNamed("SDLHotplug");
        // OpenDeviceSoon returns no result to keep, so on that path the answer comes from
        // HasDevice.
        opened = opened || AudioMixer::HasDevice();
        AudioMixer::CloseDevice();
        if (opened) {
            GTEST_SKIP() << "this machine has a sound device";
        }
        EXPECT_EQ(log.Count("no audio output"), 1) << (beside ? "beside the frames" : "in the frame");
        EXPECT_FALSE(threadLeft) << (beside ? "beside the frames" : "in the frame");
    }
    if (previous != nullptr)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
