/*
 * Exercises the sound effect manager and the kana voice manager against the engine's mixer, stored
 * preferences and settings. Most tests build the managers from short generated tones, so volumes
 * and playing state can be checked without the shipped files; the rest load the shipped clips or a
 * broken effects file. Mixer, persistence and settings are global state, so the fixture resets
 * them around each test. A preference meant to be read at start-up must be stored before its
 * manager is created.
 */
#include "alphabet/SoundManager.h"

#include <gtest/gtest.h>

#include <fstream>

#include "alphabet/KanaAudioManager.h"
#include "alphabet/KanaHelper.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "persistence/PersistenceManager.h"
#include "settings/SettingsController.h"
#include "support/TestEnvironment.h"

namespace {

using engine::AudioClip;
using engine::AudioSource;
using engine::PlayerPrefs;

// Two interleaved values for each frame, hence the factor 2. The constant 0.1 makes the clip count
// as sound, not silence.
std::shared_ptr<AudioClip> Tone(float seconds) {
    std::vector<float> samples(static_cast<std::size_t>(seconds * engine::AudioMixer::SAMPLE_RATE) * 2, 0.1f);
    return AudioClip::FromSamples("tone", std::move(samples));
}

// Both managers on one object, as the main scene has them, after the settings defaults are loaded.
class AudioManagersTest : public sorabi::test::EngineTest {
protected:
    // Persistence is set up before the settings are initialized, and both before any manager is
    // created, because the managers take their starting volumes from the settings defaults.
    void SetUp() override {
        EngineTest::SetUp();
        engine::AudioMixer::Reset();
        Com::BriskoGameStudio::Persistence::PersistenceManager::Setup(
            Com::BriskoGameStudio::Persistence::PersistenceMode::Local);
        SettingsController::Reset();
        SettingsController::Init();  // the shipped defaults asset
    }
    void TearDown() override {
        SettingsController::Reset();
        Com::BriskoGameStudio::Persistence::PersistenceManager::Reset();
        EngineTest::TearDown();
        engine::AudioMixer::Reset();
    }

    // Gives all seven effects the same multiplier and a half-second tone of their own, so a test
    // can play any of them and expect the same volume.
    SoundManager& CreateSoundManager(float multiplier = 1.0f) {
        SoundManager::Effects effects;
        for (SoundProperty* property :
             {&effects.correctAnswer, &effects.wrongAnswer, &effects.star, &effects.click, &effects.clickBack,
              &effects.score, &effects.featuredButtonClick})
            *property = SoundProperty(Tone(0.5f), multiplier);
        return engine::GameObject::Create("SoundManager").AddComponent<SoundManager>(std::move(effects));
    }

    // Only KA and SHI get a recording; any other kana serves as an unrecorded one. The source is
    // also kept in kanaSource, so tests can look at the player itself.
    KanaAudioManager& CreateKanaAudioManager() {
        auto& object = engine::GameObject::Create("KanaAudioManager");
        auto& source = object.AddComponent<AudioSource>();
        kanaSource = &source;
        std::vector<KanaAudioProperty> properties;
        properties.emplace_back(Kana::KA, Tone(0.4f));
        properties.emplace_back(Kana::SHI, Tone(0.3f));
        return object.AddComponent<KanaAudioManager>(std::move(properties), &source, KanaAudioType::Female);
    }

    AudioSource* kanaSource = nullptr;
};

TEST_F(AudioManagersTest, VolumesStartAtTheSettingsDefaultsAndAreClampedWhenSet) {
    auto& effects = CreateSoundManager();
    auto& voices = CreateKanaAudioManager();
    EXPECT_FLOAT_EQ(effects.GetSoundEffectsVolume(), SettingsController::GetSoundEffectsDefaultVolume());
    EXPECT_FLOAT_EQ(voices.GetVolume(), SettingsController::GetKanaAudioDefaultVolume());

    // Out-of-range values are clamped before they are stored: 1.7 becomes 1 and -0.2 becomes 0, in
    // the manager and in the preferences alike. The fallback of -1 is outside the range, so a
    // missing key cannot pass for a stored volume.
    voices.SetVolume(1.7f);
    EXPECT_FLOAT_EQ(voices.GetVolume(), 1.0f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(KanaAudioManager::KanaSoundsVolumePreferenceKey, -1.0f), 1.0f);
    effects.SetSoundEffectsVolume(-0.2f);
    EXPECT_FLOAT_EQ(effects.GetSoundEffectsVolume(), 0.0f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(SoundManager::SoundEffectVolumePreferenceKey, -1.0f), 0.0f);

    // Restoring must write the default to the preferences, not only change the volume in memory.
    effects.RestoreDefault();
    voices.RestoreDefault();
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(SoundManager::SoundEffectVolumePreferenceKey, -1.0f),
                    SettingsController::GetSoundEffectsDefaultVolume());
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(KanaAudioManager::KanaSoundsVolumePreferenceKey, -1.0f),
                    SettingsController::GetKanaAudioDefaultVolume());
}

TEST_F(AudioManagersTest, StoredVolumesAreReadBackAsTheyAre) {
    // Stored before either manager exists, since the volume is picked up on creation. Both values
    // must win over the settings defaults.
    PlayerPrefs::SetFloat(SoundManager::SoundEffectVolumePreferenceKey, 0.25f);
    PlayerPrefs::SetFloat(KanaAudioManager::KanaSoundsVolumePreferenceKey, 0.5f);
    EXPECT_FLOAT_EQ(CreateSoundManager().GetSoundEffectsVolume(), 0.25f);
    EXPECT_FLOAT_EQ(CreateKanaAudioManager().GetVolume(), 0.5f);
}

TEST_F(AudioManagersTest, TheEleventhEffectReusesTheFirstPlayer) {
    auto& manager = CreateSoundManager(0.5f);
    manager.SetSoundEffectsVolume(0.8f);
    const auto& sources = manager.GetSoundEffectAudioSources();
    // One play for each player fills the ring. No frame is stepped, so the half-second tones are
    // all still playing when checked.
    for (int i = 0; i < SoundManager::SoundEffectAudioSourceAmount; ++i)
        manager.PlayClickSound();
    for (AudioSource* source : sources) {
        EXPECT_TRUE(source->IsPlaying());
        // Player volume is the effects volume times the multiplier: 0.8 * 0.5 = 0.4.
        EXPECT_FLOAT_EQ(source->GetVolume(), 0.4f);
    }
    // A new volume applies from the next play on. The star sound wraps round to player 0 and gets
    // 0.6 * 0.5 = 0.3, while player 1 keeps the 0.4 it was started with.
    manager.SetSoundEffectsVolume(0.6f);
    manager.PlayStarSound();
    EXPECT_FLOAT_EQ(sources[0]->GetVolume(), 0.3f);
    EXPECT_FLOAT_EQ(sources[1]->GetVolume(), 0.4f);
}

TEST_F(AudioManagersTest, MultiplierAboveOnePlaysAtFullVolume) {
    auto& manager = CreateSoundManager(2.0f);
    manager.SetSoundEffectsVolume(0.8f);
    manager.PlayCorrectAnswerSound();
    // The product 0.8 * 2.0 = 1.6 is limited to 1.
    EXPECT_FLOAT_EQ(manager.GetSoundEffectAudioSources()[0]->GetVolume(), 1.0f);
}

// The effects and the voices play on separate sources, and Stop reaches only the manager's own.
TEST_F(AudioManagersTest, StopSilencesTheEffectsButNotAKanaRecording) {
    auto& effects = CreateSoundManager();
    auto& voices = CreateKanaAudioManager();
    effects.PlayWrongAnswerSound();
    effects.PlayScoreSoundEffect();
    voices.Play(Kana::KA);
    effects.Stop();
    for (AudioSource* source : effects.GetSoundEffectAudioSources())
        EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(kanaSource->IsPlaying());
}

TEST_F(AudioManagersTest, KanaRecordingsLayerAndUnrecordedKanaAreSilent) {
    auto& voices = CreateKanaAudioManager();
    voices.SetVolume(0.5f);
    voices.Play(Kana::A);  // no recording
    voices.Play(Kana::Unknown);
    EXPECT_FALSE(kanaSource->IsPlaying());
    EXPECT_EQ(engine::AudioMixer::GetPlayingCount(), 0);

    voices.Play(Kana::KA);
    voices.Play(Kana::SHI);
    // Both recordings go through the one source, yet the mixer counts two: the second kana does
    // not cut off the first.
    EXPECT_EQ(engine::AudioMixer::GetPlayingCount(), 2);
    voices.Mute();
    EXPECT_TRUE(kanaSource->IsMuted());
    // Muting is a state of the source and leaves the chosen volume as it was, so unmuting needs
    // nothing restored.
    EXPECT_FLOAT_EQ(voices.GetVolume(), 0.5f);
    voices.Unmute();
    EXPECT_FALSE(kanaSource->IsMuted());
    sorabi::test::StepFrames(30);  // half a second: both clips are over
    EXPECT_FALSE(kanaSource->IsPlaying());
}

TEST_F(AudioManagersTest, ShippedClipsAndEffectsLoad) {
    // Capturing starts before loading, so that a warning or error about any shipped clip or effect
    // fails the test.
    engine::LogCapture log;
    auto properties = KanaAudioManager::LoadAudioProperties();
    ASSERT_EQ(properties.size(), 71u);
    for (const KanaAudioProperty& property : properties)
        EXPECT_FALSE(property.GetAudioClip()->IsSilent()) << property.GetAudioClip()->GetName();
    SoundManager::Effects effects = SoundManager::LoadEffects();
    EXPECT_FALSE(effects.featuredButtonClick.GetAudioClip()->IsSilent());
    EXPECT_FLOAT_EQ(effects.score.GetVolumeMultiplier(), 0.5f);
    EXPECT_EQ(log.Count(engine::LogType::Warning) + log.Count(engine::LogType::Error), 0);
}

// A stage's voices are decoded as its screen opens, one a frame, so the loop runs on until they all are;
// a letter without a recording, or one decoded before, costs nothing.
TEST_F(AudioManagersTest, AStagesVoicesAreDecodedAheadOneAFrame) {
    auto& object = engine::GameObject::Create("KanaAudioManager");
    auto& source = object.AddComponent<AudioSource>();
    auto& voices = object.AddComponent<KanaAudioManager>(KanaAudioManager::LoadAudioProperties(), &source,
                                                         KanaAudioType::Female);
    sorabi::test::StepFrames(1);
    // Finds the recording for a romaji, or returns null when there is none. The callers below
    // dereference the result at once, so they may only ask for kana that have a recording.
    auto clip = [&voices](const char* romaji) {
        for (const KanaAudioProperty& property : voices.GetAudioProperties()) {
            if (property.GetKana() == KanaHelper::FromRomaji(std::string(romaji)))
                return property.GetAudioClip();
        }
        return std::shared_ptr<AudioClip>();
    };
    // Decoded in advance, so "o" must not use up a frame later on.
    clip("o")->Prepare();
    // Of the five entries only "a", "ka" and "ki" need work: "o" is decoded already and
    // "not-a-kana" has no recording. The call itself only queues them, as the next check shows.
    voices.Prepare({"a", "ka", "o", "not-a-kana", "ki"});
    for (const char* romaji : {"a", "ka", "ki"})
        EXPECT_FALSE(clip(romaji)->IsDecoded()) << romaji;
    int frames = 0;
    // The limit of 10 ends the loop if decoding never finishes.
    for (; frames < 10 && !(clip("a")->IsDecoded() && clip("ka")->IsDecoded() && clip("ki")->IsDecoded());
         ++frames) {
        sorabi::test::StepFrames(1);
        // After the first two frames clips are still waiting, so the engine must report work due
        // now and not sleep. After the third nothing is left, so it is not checked.
        if (frames < 2) {
            EXPECT_EQ(engine::Engine::SecondsUntilWork(), 0.0) << "frame " << frames;
        }
    }
    // Three clips at one a frame; fewer would mean that several were decoded in a single frame.
    EXPECT_EQ(frames, 3);
    EXPECT_FALSE(clip("e")->IsDecoded()) << "not the stage's";
    EXPECT_TRUE(clip("a")->GetFrameCount() > 0);
}

TEST_F(AudioManagersTest, MistypedEffectEntriesKeepTheShippedClipAndWarn) {
    sorabi::test::TempDir assets;
    std::filesystem::create_directories(assets.Path() / "Settings");
    std::filesystem::create_directories(assets.Path() / "Audio");
    // The shipped effects are copied while the assets path still points at them; after
    // SetAssetsPath the same name would resolve inside the temporary folder.
    std::filesystem::copy(engine::Resources::PathOf("Audio/Effects"), assets.Path() / "Audio" / "Effects");
    // Three entries are wrong in different ways: a number as the clip, a text as the multiplier
    // and an array in place of an object. The score entry is valid and shows that bad neighbours
    // do not spoil it. The stream is a temporary, so the file is closed and complete when the
    // statement ends.
    std::ofstream(assets.Path() / "Settings" / "SoundEffects.json")
        << R"({"click": {"clip": 5}, "star": {"volumeMultiplier": "loud"}, "wrongAnswer": [1],
              "score": {"clip": "Audio/Effects/score.wav", "volumeMultiplier": 0.5}})";
    engine::Resources::SetAssetsPath(assets.Path());
    engine::LogCapture log;

    SoundManager::Effects effects = SoundManager::LoadEffects();

    for (const SoundProperty* property : {&effects.click, &effects.star, &effects.wrongAnswer}) {
        EXPECT_FALSE(property->GetAudioClip()->IsSilent());
        // A rejected entry falls back to a multiplier of 1.
        EXPECT_FLOAT_EQ(property->GetVolumeMultiplier(), 1.0f);
    }
    EXPECT_FLOAT_EQ(effects.score.GetVolumeMultiplier(), 0.5f);
    // Exactly one warning for each bad entry, and none for the valid one or for effects the file
    // leaves out.
    EXPECT_EQ(log.Count(engine::LogType::Warning), 3);
    EXPECT_TRUE(
        log.Contains("[SoundManager]: {LoadEffects} Efeito sonoro \"click\" inválido no caminho: "
                     "Settings/SoundEffects. O arquivo padrão será utilizado."));
}

}  // namespace
