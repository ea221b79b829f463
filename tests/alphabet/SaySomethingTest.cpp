/*
 * Drives SaySomething frame by frame against a real KanaAudioManager with short made-up clips.
 * Setting play makes the next frame split the text into a queue of kana, and later frames take
 * them off one at a time, each after the previous clip is over. The tests follow progress through
 * the size of that queue.
 */
#include "alphabet/SaySomething.h"

#include <gtest/gtest.h>

#include "alphabet/KanaAudioManager.h"
#include "engine/GameObject.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "support/TestEnvironment.h"

namespace {

using sorabi::test::StepFrames;

class SaySomethingTest : public sorabi::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::AudioMixer::Reset();
        auto& object = engine::GameObject::Create("KanaAudioManager");
        source = &object.AddComponent<engine::AudioSource>();
        std::vector<KanaAudioProperty> properties;
        // Every clip lasts a tenth of a second, six frames.
        for (Kana kana : {Kana::KA, Kana::N, Kana::A, Kana::SHI}) {
            // Two floats per frame for stereo, hence the factor 2 after taking a tenth of the
            // rate.
            std::vector<float> samples(engine::AudioMixer::SAMPLE_RATE / 10 * 2, 0.1f);
            properties.emplace_back(kana, engine::AudioClip::FromSamples("clip", std::move(samples)));
        }
        object.AddComponent<KanaAudioManager>(std::move(properties), source, KanaAudioType::Male);
        say = &engine::GameObject::Create("SaySomething").AddComponent<SaySomething>();
    }
    void TearDown() override {
        EngineTest::TearDown();
        engine::AudioMixer::Reset();
    }
    // Frames until the queue is empty, counting how many kana started.
    int Pronounce(const std::string& text) {
        say->text = text;
        say->play = true;
        StepFrames(1);  // splits the text
        int said = 0;
        // The limit of 200 frames ends the loop even if the queue never drains. Text that gives no
        // kana skips it and returns 0.
        for (int frame = 0; frame < 200 && !say->GetKanas().empty(); ++frame) {
            std::size_t before = say->GetKanas().size();
            StepFrames(1);
            // The unsigned difference cannot wrap: play is already cleared, so no new split makes
            // the queue grow.
            said += static_cast<int>(before - say->GetKanas().size());
        }
        return said;
    }

    engine::AudioSource* source = nullptr;
    SaySomething* say = nullptr;
};

TEST_F(SaySomethingTest, SplitsByShortestMatchAndSaysEachAfterThePrevious) {
    say->text = "kana";
    say->play = true;
    StepFrames(1);
    EXPECT_FALSE(say->play);
    // After "ka", the shortest match in "na" is "n", which leaves "a"; the result is therefore not
    // KA, NA.
    ASSERT_EQ(say->GetKanas(), (std::deque<Kana>{Kana::KA, Kana::N, Kana::A}));
    StepFrames(1);  // か starts
    EXPECT_EQ(say->GetKanas().size(), 2u);
    EXPECT_TRUE(source->IsPlaying());
    StepFrames(5);  // still within か's tenth of a second
    EXPECT_EQ(say->GetKanas().size(), 2u);
    // Eight frames after か started its six-frame clip is over, so ん has left the queue.
    StepFrames(2);
    EXPECT_EQ(say->GetKanas().size(), 1u);
}

TEST_F(SaySomethingTest, SaysShiOnceAndNothingForTextThatIsNoKana) {
    EXPECT_EQ(Pronounce("shi"), 1);
    // No kana begins with "x", and the "a" behind it is not picked up either, although it has a
    // clip.
    EXPECT_EQ(Pronounce("xa"), 0);
}

}  // namespace
