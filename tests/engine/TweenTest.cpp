/*
 * Checks tweens by stepping frames of a chosen length and comparing positions, scales, callback
 * counts and frame numbers with values worked out by hand. A test starts a tween, StepFrames moves
 * the clock, and the result is read from the object or from locals that the callbacks write to.
 * Most tests cover timing, easing, chaining and cancelling; the last three cover
 * SecondsUntilActive, which tells a sleeping loop how long it can wait for the next frame. Pixel
 * size and step tolerance are settings shared by all tweens, so the tests that change them set
 * them back to zero.
 */
#include "engine/Tween.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/IAlphaTarget.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"
#include "support/TestEnvironment.h"

namespace {

namespace tween = engine::tween;
using engine::Ease;
using engine::GameObject;
using engine::Time;
using engine::Vector2;
using sorabi::test::StepFrames;

class TweenTest : public sorabi::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        boxObject = &GameObject::Create("Box");
    }
    float X() const { return boxObject->GetRectTransform().GetAnchoredPosition().x; }
    float ScaleX() const { return boxObject->GetRectTransform().GetLocalScale().x; }

    // Made anew for each test and not owned here. Tests that call ResetEngineState do not touch it
    // afterwards; they create their own objects or animate plain values.
    GameObject* boxObject = nullptr;
};

TEST_F(TweenTest, DelayAndDurationEndOnTheFrameThatReachesTheirSum) {
    struct Case {
        float delta;
        int frames;
    };
    // 0.2 s + 0.35 s = 0.55 s: 33 frames at 60 per second, 11 at 20.
    for (auto [delta, frames] : {Case{1.0f / 60.0f, 33}, Case{0.05f, 11}, Case{0.1f, 6}}) {
        sorabi::test::ResetEngineState();
        auto& target = GameObject::Create("Overlay");
        int completedOn = -1;
        tween::MoveX(target, 100.0f, 0.35f).SetDelay(0.2f).SetEase(Ease::OutQuad).OnComplete([&] {
            completedOn = Time::GetFrameCount();
        });
        // One frame short of the end nothing may have completed. At 0.1 s a frame, five frames
        // make 0.5 s, so the move is 0.3 s into its 0.35 s; the sixth frame, at 0.6 s, ends it.
        StepFrames(frames - 1, delta);
        EXPECT_EQ(completedOn, -1) << delta;
        EXPECT_LT(target.GetRectTransform().GetAnchoredPosition().x, 100.0f) << delta;
        StepFrames(1, delta);
        EXPECT_EQ(completedOn, frames) << delta;
        // Compared exactly: the last frame must write the target itself, not a value interpolated
        // close to it.
        EXPECT_EQ(target.GetRectTransform().GetAnchoredPosition().x, 100.0f) << delta;
        EXPECT_FALSE(tween::IsTweening(target));
    }
}

TEST_F(TweenTest, NothingMovesDuringTheDelayAndTheStartIsTakenWhenItEnds) {
    GameObject& box = *boxObject;
    // With no ease set the motion is linear. The delay ends on the fifth frame, after the box was
    // pushed to 50, and half a second later it is halfway from 50 to 100, at 75. A start taken at
    // creation, from 0, would give 50.
    tween::MoveX(box, 100.0f, 1.0f).SetDelay(0.5f);
    StepFrames(4, 0.1f);
    box.GetRectTransform().SetAnchoredPositionX(50.0f);
    StepFrames(1, 0.1f);
    EXPECT_FLOAT_EQ(X(), 50.0f);  // the delay has just ended: progress 0 from where the box now is
    StepFrames(5, 0.1f);
    EXPECT_FLOAT_EQ(X(), 75.0f);
    EXPECT_TRUE(tween::IsTweening(box));
}

TEST_F(TweenTest, SetFromOverridesTheCurrentValue) {
    GameObject& box = *boxObject;
    box.GetRectTransform().SetAnchoredPositionY(-500.0f);
    // SetFrom takes effect only when the 0.1 s delay is over: the first frame still shows -500,
    // the second jumps to -300, and 0.25 s later, half the duration, the box is at -150.
    tween::MoveY(box, 0.0f, 0.5f).SetFrom(-300.0f).SetDelay(0.1f);
    StepFrames(1, 0.05f);
    EXPECT_FLOAT_EQ(box.GetRectTransform().GetAnchoredPosition().y, -500.0f);
    StepFrames(1, 0.05f);
    EXPECT_FLOAT_EQ(box.GetRectTransform().GetAnchoredPosition().y, -300.0f);
    StepFrames(5, 0.05f);
    EXPECT_FLOAT_EQ(box.GetRectTransform().GetAnchoredPosition().y, -150.0f);
}

TEST_F(TweenTest, PingPongOnceEndsExactlyAtTheStartWithLeftoverCarried) {
    GameObject& box = *boxObject;
    box.GetRectTransform().SetLocalScale(1.0f);
    bool done = false;
    tween::Scale(box, 1.5f, 0.2f).SetPingPong(tween::PingPong::Once).OnComplete([&] { done = true; });
    StepFrames(8, 0.03f);  // 0.24 s: 0.2 s there, 0.04 s of the way back
    // The way back has used 0.04 of its 0.2 s, a fifth, so the scale is 1.5 - 0.5 * 0.2 = 1.4.
    // Dropping the 0.01 s left over at the turn would give 1.425.
    EXPECT_NEAR(ScaleX(), 1.4f, 1e-5f);
    EXPECT_FALSE(done);
    StepFrames(5, 0.03f);  // 0.39 s
    EXPECT_FALSE(done);
    StepFrames(1, 0.03f);  // 0.42 s, past the end
    EXPECT_TRUE(done);
    EXPECT_EQ(box.GetRectTransform().GetLocalScale(), Vector2(1.0f, 1.0f));
}

TEST_F(TweenTest, PingPongForeverBouncesWithoutEnd) {
    GameObject& box = *boxObject;
    bool done = false;
    tween::MoveY(box, 15.0f, 0.35f).SetPingPong(tween::PingPong::Forever).OnComplete([&] { done = true; });
    float highest = 0.0f, lowest = 100.0f;
    // Ten seconds, about 14 round trips. A leg of 0.35 s is 21 frames of 1/60 s, so frames land on
    // both turning points, and the 0.1 below leaves room for rounding that builds up.
    for (int i = 0; i < 600; ++i) {
        StepFrames(1);
        highest = std::max(highest, box.GetRectTransform().GetAnchoredPosition().y);
        lowest = std::min(lowest, box.GetRectTransform().GetAnchoredPosition().y);
    }
    EXPECT_FALSE(done);
    EXPECT_TRUE(tween::IsTweening(box));
    EXPECT_NEAR(highest, 15.0f, 0.1f);
    EXPECT_NEAR(lowest, 0.0f, 0.1f);
}

TEST_F(TweenTest, CancelByTargetRunsNoCompletion) {
    GameObject& box = *boxObject;
    auto& other = GameObject::Create("Other");
    int completions = 0;
    tween::Scale(box, 2.0f, 0.5f).OnComplete([&] { ++completions; });
    tween::MoveX(box, 2.0f, 0.5f).SetDelay(1.0f).OnComplete([&] { ++completions; });
    tween::MoveX(other, 2.0f, 0.1f).OnComplete([&] { ++completions; });
    StepFrames(2);
    EXPECT_TRUE(tween::IsTweening(box));
    // Cancelling by object takes both of the box's tweens, the scale already running and the move
    // still waiting out its delay. The one completion counted below is the other object's.
    tween::Cancel(box);
    EXPECT_FALSE(tween::IsTweening(box));
    StepFrames(120);
    EXPECT_EQ(completions, 1);
    EXPECT_LT(ScaleX(), 2.0f);
}

TEST_F(TweenTest, CancelByIdStopsOnlyThatTween) {
    GameObject& box = *boxObject;
    float value = -1.0f;
    auto slider = tween::Value(box, 0.0f, 3.0f, 0.25f).OnUpdate([&](float v) { value = v; });
    auto scale = tween::Scale(box, 2.0f, 0.25f);
    StepFrames(3);
    tween::Cancel(slider.GetId());
    float frozen = value;
    EXPECT_FALSE(slider.IsRunning());
    EXPECT_TRUE(scale.IsRunning());
    StepFrames(30);
    EXPECT_EQ(value, frozen);
    EXPECT_EQ(ScaleX(), 2.0f);
    // An old id never names a later tween in the same slot.
    auto next = tween::Value(0.0f, 1.0f, 1.0f);
    EXPECT_NE(next.GetId(), slider.GetId());
    EXPECT_FALSE(tween::IsTweening(slider.GetId()));
}

TEST_F(TweenTest, AnOldHandleNeverNamesALaterTween) {
    GameObject& box = *boxObject;
    auto stale = tween::Value(box, 0.0f, 1.0f, 1.0f);
    stale.Cancel();
    // Many more reuses of that one slot than a short generation counter survives.
    for (int i = 0; i < 70000; ++i) {
        auto fresh = tween::Value(box, 0.0f, 1.0f, 1.0f);
        ASSERT_NE(fresh.GetId(), stale.GetId()) << i;
        tween::Cancel(stale.GetId());
        stale.SetDelay(5.0f);
        ASSERT_TRUE(fresh.IsRunning()) << i;
        fresh.Cancel();
    }
    // Nor across an engine reset within the run.
    auto before = tween::Value(0.0f, 1.0f, 1.0f);
    sorabi::test::ResetEngineState();
    auto after = tween::Value(0.0f, 1.0f, 1.0f);
    EXPECT_NE(after.GetId(), before.GetId());
    before.Cancel();
    EXPECT_TRUE(after.IsRunning());
}

TEST_F(TweenTest, ChainedTweensTakeExactlyTheSumOfTheirTimes) {
    constexpr int LINKS = 10;
    constexpr float LINK = 0.26f;
    // Each link ends part-way through a frame; the next one must get the rest of it.
    for (float delta : {1.0f / 60.0f, 0.05f, 0.1f, 0.07f}) {
        sorabi::test::ResetEngineState();
        auto& box = GameObject::Create("Star");
        std::vector<int> ends;
        // Declared as std::function because the lambda passes itself on by name, which an auto
        // variable cannot do in its own initializer. Each call notes the frame in which a link
        // ended and starts the next until ten are noted.
        std::function<void()> next = [&] {
            ends.push_back(Time::GetFrameCount());
            if (static_cast<int>(ends.size()) < LINKS)
                tween::MoveX(box, static_cast<float>(ends.size()), LINK).OnComplete(next);
        };
        tween::MoveX(box, 0.0f, LINK).OnComplete(next);
        StepFrames(static_cast<int>(std::ceil(LINKS * LINK / delta)) + 5, delta);
        ASSERT_EQ(ends.size(), static_cast<std::size_t>(LINKS)) << delta;
        for (int k = 0; k < LINKS; ++k) {
            // A link ends in the first frame that reaches (k + 1) * 0.26 s. At 0.1 s a frame link
            // 0 ends in frame 3 (2.6), link 1 in 6 (5.2) and link 9 in 26; losing the remainders
            // would make that 30. Taking off 1e-4 keeps a whole quotient with a small rounding
            // error from being pushed up to the next frame.
            int expected = static_cast<int>(std::ceil(static_cast<double>(k + 1) * LINK / delta - 1e-4));
            EXPECT_EQ(ends[static_cast<std::size_t>(k)], expected) << "delta " << delta << " link " << k;
        }
    }
}

TEST_F(TweenTest, ATweenStartedFromACompletionRunsTheRestOfThatFrame) {
    GameObject& box = *boxObject;
    bool secondDone = false;
    tween::Value(box, 0.0f, 1.0f, 0.26f).OnComplete([&] {
        tween::MoveX(box, 100.0f, 0.26f).OnComplete([&] { secondDone = true; });
    });
    StepFrames(3, 0.1f);  // 0.3 s: the first ended 0.04 s ago
    // The move was handed the 0.04 s left of that frame, so it is at 100 * 0.04 / 0.26, about
    // 15.4, not at 0.
    EXPECT_NEAR(X(), 100.0f * 0.04f / 0.26f, 1e-3f);
    StepFrames(2, 0.1f);  // 0.5 s: not yet 0.52 s
    EXPECT_FALSE(secondDone);
    StepFrames(1, 0.1f);
    EXPECT_TRUE(secondDone);
    EXPECT_EQ(X(), 100.0f);
}

TEST_F(TweenTest, AChainOfInstantTweensWaitsForTheNextFrameInsteadOfSpinning) {
    GameObject& box = *boxObject;
    int calls = 0;
    std::function<void()> again = [&] {
        ++calls;
        // Each call books another with no delay, due at once in the same frame. The first frame
        // must run more than one of them yet still end, and the chain goes on in the next.
        tween::DelayedCall(box, 0.0f, again);
    };
    tween::DelayedCall(box, 0.01f, again);
    StepFrames(1);
    int firstFrame = calls;
    EXPECT_GT(firstFrame, 1);
    StepFrames(1);
    EXPECT_GT(calls, firstFrame);
    // The chain does not end by itself and its callback refers to locals of this test, so it is
    // stopped before they go.
    tween::Cancel(box);
}

TEST_F(TweenTest, ADestroyedTargetStopsItsTweens) {
    GameObject& box = *boxObject;
    bool completed = false;
    int updates = 0;
    tween::Scale(box, 2.0f, 0.5f).OnUpdate([&](float) { ++updates; }).OnComplete([&] { completed = true; });
    StepFrames(2);
    GameObject::Destroy(box);
    StepFrames(60);
    EXPECT_EQ(updates, 2);
    EXPECT_FALSE(completed);
    EXPECT_EQ(tween::GetRunningCount(), 0);
}

TEST_F(TweenTest, MoreTweensThanTheCapacityStillRunAfterOneWarning) {
    GameObject& box = *boxObject;
    engine::LogCapture log;
    // Room for 4 tweens, then 20 started: each counts as running at once, and all complete within
    // 10 frames, 0.167 s against their 0.1 s.
    tween::Init(4);
    int completions = 0;
    for (int i = 0; i < 20; ++i)
        tween::Value(box, 0.0f, 1.0f, 0.1f).OnComplete([&] { ++completions; });
    EXPECT_EQ(tween::GetRunningCount(), 20);
    StepFrames(10);
    EXPECT_EQ(completions, 20);
    EXPECT_EQ(log.Count(engine::LogType::Warning), 1);
}

TEST_F(TweenTest, ACompletionMayStartTheNextTweenOnTheSameObject) {
    GameObject& box = *boxObject;
    int pulses = 0;
    std::function<void()> pulse = [&] {
        ++pulses;
        tween::Scale(box, 1.05f, 0.1f).SetPingPong(tween::PingPong::Once).OnComplete(pulse);
    };
    pulse();
    StepFrames(12, 0.1f);
    // Each pulse takes 0.2 s and picks up in the frame after the last one ended, losing no time:
    // six have ended in 1.2 s and the seventh runs.
    EXPECT_EQ(pulses, 7);
    EXPECT_TRUE(tween::IsTweening(box));
}

TEST_F(TweenTest, WidthWorksOnStretchedRectangles) {
    GameObject& box = *boxObject;
    box.GetRectTransform().SetSizeDelta({400.0f, 100.0f});
    auto& bar = box.CreateChild("Bar");
    bar.GetRectTransform().SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    // With anchors at both sides the size is the parent's plus the delta: 400 - 100 = 300. To
    // reach a width of 90 the tween has to take the delta to 90 - 400 = -310.
    bar.GetRectTransform().SetSizeDelta({-100.0f, 0.0f});
    EXPECT_FLOAT_EQ(bar.GetRectTransform().GetSize().x, 300.0f);
    tween::Width(bar, 90.0f, 0.2f);
    StepFrames(2, 0.1f);
    EXPECT_FLOAT_EQ(bar.GetRectTransform().GetSize().x, 90.0f);
    EXPECT_FLOAT_EQ(bar.GetRectTransform().GetSizeDelta().x, -310.0f);
}

TEST_F(TweenTest, DelayedCallsFireOnTheFrameThatReachesTheDelay) {
    GameObject& box = *boxObject;
    std::vector<int> fired;
    for (int star = 0; star < 3; ++star) {
        // At 60 frames a second, delays of 0, 0.35 and 0.7 s fall on frames 1, 21 and 42. A delay
        // of 0 does not call back at once but in the first frame stepped.
        tween::DelayedCall(box, star * 0.35f, [&fired, star] { fired.push_back(Time::GetFrameCount()); });
    }
    StepFrames(60);
    EXPECT_EQ(fired, (std::vector<int>{1, 21, 42}));
    tween::DelayedCall(box, 0.1f, [&fired] { fired.push_back(-1); });
    tween::Cancel(box);
    StepFrames(60);
    EXPECT_EQ(fired.size(), 3u);
}

TEST_F(TweenTest, AnUpdateCallbackMayCancelItsOwnTween) {
    GameObject& box = *boxObject;
    int updates = 0;
    tween::Value(box, 0.0f, 1.0f, 1.0f).OnUpdate([&](float) {
        ++updates;
        // Cancel comes before the new tween, since it takes all tweens of the box and would take
        // that one too. The new tween has no callback, so one update and one running tween show
        // that the old one stopped inside its own callback and the new one lived on.
        tween::Cancel(box);
        tween::Value(box, 0.0f, 1.0f, 1.0f);
    });
    StepFrames(3);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(tween::GetRunningCount(), 1);
}

class Fader : public engine::Component, public engine::IAlphaTarget {
public:
    float GetAlpha() const override { return alpha; }
    void SetAlpha(float value) override { alpha = value; }
    float alpha = 1.0f;
};

TEST_F(TweenTest, AlphaAnimatesWhateverCarriesIt) {
    GameObject& box = *boxObject;
    auto& fader = box.AddComponent<Fader>();
    tween::Alpha(box, 0.0f, 0.15f).SetFrom(1.0f);
    StepFrames(5, 0.015f);
    EXPECT_NEAR(fader.alpha, 0.5f, 1e-5f);
    StepFrames(5, 0.015f);
    EXPECT_EQ(fader.alpha, 0.0f);

    engine::LogCapture log;
    auto& plain = GameObject::Create("Plain");
    bool completed = false;
    // An object with nothing to fade gets one warning, not one a frame, and its tween still runs
    // to the end, so whatever waits for the completion goes on.
    tween::Alpha(plain, 0.0f, 0.1f).OnComplete([&] { completed = true; });
    StepFrames(10);
    EXPECT_TRUE(completed);
    EXPECT_EQ(log.Count(engine::LogType::Warning), 1);
}

TEST_F(TweenTest, WidthAndValueFollowTheirEase) {
    GameObject& box = *boxObject;
    box.GetRectTransform().SetSizeDelta({400.0f, 120.0f});
    tween::Width(box, 90.0f, 0.5f).SetEase(Ease::OutQuad);
    std::vector<float> values;
    tween::Value(0.0f, 10.0f, 0.5f).SetEase(Ease::InQuad).OnUpdate([&](float v) { values.push_back(v); });
    StepFrames(5, 0.05f);
    // Halfway through, OutQuad has covered 1 - 0.5 * 0.5 = 0.75 of the way, which gives 400 -
    // 232.5 = 167.5. InQuad has covered 0.5 * 0.5 = 0.25, so the fifth value is 2.5.
    EXPECT_NEAR(box.GetRectTransform().GetSizeDelta().x, 400.0f - 310.0f * 0.75f, 1e-3f);
    EXPECT_EQ(box.GetRectTransform().GetSizeDelta().y, 120.0f);
    StepFrames(5, 0.05f);
    ASSERT_EQ(values.size(), 10u);
    EXPECT_NEAR(values[4], 2.5f, 1e-4f);
    EXPECT_EQ(values.back(), 10.0f);
}

// The menu's balloon bobs 15 units on a window of half the canvas's size, two units to the pixel: it needs
// a frame for each pixel it crosses, about 15 in a round trip of 0.7 s, not 42 at the display's rate.
TEST_F(TweenTest, ASlowMotionAsksForAFrameOnlyWhenItCrossesAPixel) {
    tween::SetPixelSize(2.0f);
    GameObject& balloon = *boxObject;
    tween::MoveY(balloon, 15.0f, 0.35f)
        .SetFrom(0.0f)
        .SetEase(Ease::OutSine)
        .SetPingPong(tween::PingPong::Forever);
    EXPECT_EQ(tween::SecondsUntilActive(), 0.0) << "made this frame";
    StepFrames(1);
    int frames = 0;
    // One round trip, two legs of 0.35 s. Each leg is 7.5 pixels long, which makes about 15
    // frames; the bounds of 12 and 17 leave some room around that.
    for (float elapsed = 0.0f; elapsed < 0.7f; ++frames) {
        double wait = tween::SecondsUntilActive();
        ASSERT_GT(wait, 0.0) << "frame " << frames;
        ASSERT_LT(wait, 0.35) << "frame " << frames;
        float was = balloon.GetRectTransform().GetAnchoredPosition().y;
        // A little sooner it has not yet moved a pixel; when asked, it has. The loop slept meanwhile, so
        // the whole wait counts.
        auto sooner = static_cast<float>(wait) - 0.002f;
        engine::Engine::Step(sooner, sooner);
        EXPECT_LT(std::fabs(balloon.GetRectTransform().GetAnchoredPosition().y - was), 2.0f) << frames;
        StepFrames(1, 0.002f);
        EXPECT_GE(std::fabs(balloon.GetRectTransform().GetAnchoredPosition().y - was), 2.0f - 1e-3f)
            << frames;
        elapsed += static_cast<float>(wait);
    }
    EXPECT_GE(frames, 12);
    EXPECT_LE(frames, 17);
    tween::SetPixelSize(0.0f);
}

// Two slow motions, two units to the pixel, moving 20 units in 1 s and in `other` seconds: their next
// pixel steps come in 0.1 s and in other / 10 s. Steps that fall within the tolerance of the soonest share a
// frame at the later one; a timer is met on time and takes the steps just before it along.
TEST_F(TweenTest, MotionsThatStepCloseTogetherShareAFrame) {
    struct Case {
        const char* name;
        double tolerance;
        float other;
        float timer;  // a delayed call after this many seconds; 0: none
        double wake;
    };
    const std::vector<Case> cases{
        {"10 ms apart, a 16.7 ms tolerance: at the later", 1.0 / 60.0, 0.9f, 0.0f, 0.1},
        {"50 ms apart: at the sooner", 1.0 / 60.0, 0.5f, 0.0f, 0.05},
        {"no tolerance: at the sooner", 0.0, 0.9f, 0.0f, 0.09},
        {"a timer between the two: on the timer", 1.0 / 60.0, 0.9f, 0.095f, 0.095},
        {"a timer first: on the timer", 1.0 / 60.0, 0.9f, 0.04f, 0.04},
        {"a timer past the tolerance: at the later step", 1.0 / 60.0, 0.9f, 0.2f, 0.1},
    };
    for (const Case& c : cases) {
        sorabi::test::ResetEngineState();
        tween::SetPixelSize(2.0f);
        tween::SetStepTolerance(c.tolerance);
        tween::MoveY(GameObject::Create("A"), 20.0f, 1.0f).SetFrom(0.0f);
        tween::MoveY(GameObject::Create("B"), 20.0f, c.other).SetFrom(0.0f);
        // The 0.02 s added is used up by the step below, which leaves the call c.timer seconds
        // away when the wait is read.
        if (c.timer > 0.0f)
            tween::DelayedCall(c.timer + 0.02f, [] {});
        StepFrames(1, 0.02f);
        // Two units take 0.1 s at 20 units in 1 s, 0.09 s when `other` is 0.9 and 0.05 s when it
        // is 0.5. The margin of 1 ms still tells 0.09, 0.095 and 0.1 apart.
        EXPECT_NEAR(tween::SecondsUntilActive(), c.wake, 1e-3) << c.name;
    }
    tween::SetStepTolerance(0.0);
    tween::SetPixelSize(0.0f);
}

TEST_F(TweenTest, WhatAMotionCannotTellByPixelsAsksForEveryFrame) {
    struct Case {
        const char* name;
        float pixel;
        std::function<void(GameObject&)> start;
        double wait;  // -1: every frame
    };
    const std::vector<Case> cases{
        {"no pixel size yet", 0.0f, [](GameObject& o) { tween::MoveX(o, 10.0f, 1.0f); }, -1.0},
        {"a value for a callback", 2.0f,
         [](GameObject& o) { tween::Value(o, 0.0f, 10.0f, 1.0f).OnUpdate([](float) {}); }, -1.0},
        {"a move that also calls back", 2.0f,
         [](GameObject& o) { tween::MoveX(o, 10.0f, 1.0f).OnUpdate([](float) {}); }, -1.0},
        {"a fade", 2.0f,
         [](GameObject& o) {
             o.AddComponent<engine::Image>();
             tween::Alpha(o, 0.0f, 1.0f);
         },
         -1.0},
        // 2 of 10 units at a constant speed: a fifth of the second.
        {"a linear move", 2.0f, [](GameObject& o) { tween::MoveX(o, 10.0f, 1.0f); }, 0.2},
        // 50 units from the pivot to the edge: 0.04 of scale moves it 2 units.
        {"a slow swell", 2.0f, [](GameObject& o) { tween::Scale(o, 1.05f, 1.0f); }, 0.8},
        // Under a parent drawn twice as large a pixel is one unit of the child's.
        {"a move in a doubled parent", 2.0f,
         [](GameObject& o) {
             GameObject& child = o.CreateChild("Child");
             o.GetRectTransform().SetLocalScale(2.0f);
             tween::MoveX(child, 10.0f, 1.0f);
         },
         0.1},
        // It never crosses a pixel, but its end is due.
        {"a move shorter than a pixel", 2.0f, [](GameObject& o) { tween::MoveX(o, 1.0f, 0.5f); }, 0.5},
    };
    for (const Case& c : cases) {
        sorabi::test::ResetEngineState();
        tween::SetPixelSize(c.pixel);
        GameObject& object = GameObject::Create("Object");
        object.GetRectTransform().SetSizeDelta({100.0f, 100.0f});
        c.start(object);
        // The first step starts it and runs it a millisecond.
        StepFrames(1, 0.001f);
        double wait = tween::SecondsUntilActive();
        // A negative entry stands for a wait of exactly 0. The others are compared within 3 ms,
        // which covers the millisecond already run: the short move has 0.5 - 0.001 = 0.499 s left.
        if (c.wait < 0.0)
            EXPECT_EQ(wait, 0.0) << c.name;
        else
            EXPECT_NEAR(wait, c.wait, 0.003) << c.name;
    }
    tween::SetPixelSize(0.0f);
}

}  // namespace
