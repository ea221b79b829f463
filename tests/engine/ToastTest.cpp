#include "engine/ui/Toast.h"

#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"

namespace {

using engine::Toast;
using sorabi::test::StepFrames;
using sorabi::test::StepSeconds;

class ToastTest : public sorabi::test::UiTest {};

TEST_F(ToastTest, FadesInStaysFadesOutAndRemovesItself) {
    Toast::Show("Saved", 2.0f);
    ASSERT_NE(Toast::GetCurrent(), nullptr);
    EXPECT_EQ(Toast::GetCurrent()->GetText(), "Saved");
    StepFrames(1);
    float rising = Toast::GetCurrent()->GetAlpha();
    EXPECT_GT(rising, 0.0f);
    EXPECT_LT(rising, 1.0f);
    StepSeconds(1.0f);
    EXPECT_FLOAT_EQ(Toast::GetCurrent()->GetAlpha(), 1.0f);
    StepSeconds(0.85f);
    ASSERT_NE(Toast::GetCurrent(), nullptr);
    EXPECT_LT(Toast::GetCurrent()->GetAlpha(), 1.0f);
    StepSeconds(0.2f);
    EXPECT_EQ(Toast::GetCurrent(), nullptr);
    EXPECT_EQ(engine::Engine::GetPersistentScene().Find("Toast"), nullptr);
}

// The window loop sleeps when no one asks for frames: the fades have to ask for every one of theirs, the
// still part only for the moment the fade-out begins.
TEST_F(ToastTest, KeepsTheWindowLoopAwakeWhileItFades) {
    Toast::Show("Copied", 4.0f);
    StepFrames(1);
    EXPECT_EQ(engine::Engine::SecondsUntilWork(), 0.0) << "fading in";
    StepSeconds(1.0f);
    double still = engine::Engine::SecondsUntilWork();
    EXPECT_GT(still, 2.0) << "held still, it may sleep until the fade-out";
    EXPECT_LE(still, 2.75);
    StepSeconds(2.85f);
    ASSERT_NE(Toast::GetCurrent(), nullptr);
    EXPECT_LT(Toast::GetCurrent()->GetAlpha(), 1.0f);
    EXPECT_EQ(engine::Engine::SecondsUntilWork(), 0.0) << "fading out";
}

// A tap after a long idle wait arrives in a frame that carries the whole wait; a notice it raises still
// fades in from nothing and stays its time.
TEST_F(ToastTest, TheWaitBeforeTheTapThatRaisedItIsNotItsTime) {
    bool raised = false;
    engine::Engine::SetPhase(engine::FramePhase::Input, [&raised] {
        if (!raised)
            Toast::Show("Copied", 2.5f);
        raised = true;
    });
    engine::Engine::Step(3.0f, 3.0f);
    engine::Engine::SetPhase(engine::FramePhase::Input, nullptr);
    ASSERT_NE(Toast::GetCurrent(), nullptr);
    EXPECT_EQ(Toast::GetCurrent()->GetAlpha(), 0.0f);
    StepSeconds(1.0f);
    ASSERT_NE(Toast::GetCurrent(), nullptr);
    EXPECT_FLOAT_EQ(Toast::GetCurrent()->GetAlpha(), 1.0f);
}

// A game paused with time scale 0 still sees the notice go.
TEST_F(ToastTest, RunsOnRealTimeWhileTheGameIsPaused) {
    engine::Time::SetTimeScale(0.0f);
    Toast::Show("Paused", 1.0f);
    StepSeconds(1.1f);
    EXPECT_EQ(Toast::GetCurrent(), nullptr);
}

TEST_F(ToastTest, ANewNoticeReplacesTheOneShowing) {
    Toast::Show("First");
    Toast::Show("Second");
    StepFrames(1);
    EXPECT_EQ(Toast::GetCurrent()->GetText(), "Second");
    EXPECT_EQ(engine::Engine::GetPersistentScene().GetRootCount(), 1);
}

TEST_F(ToastTest, TapsPassThroughToWhatLiesBelow) {
    auto& object = Box("Under", {540.0f, 1650.0f}, {1000.0f, 400.0f});
    object.AddComponent<engine::Image>();
    int clicks = 0;
    object.AddComponent<engine::Button>().onClick.Add([&clicks] { ++clicks; });
    backend->Tap({540.0f, 1650.0f});
    backend->RunUntilIdle();
    EXPECT_EQ(clicks, 1);
    Toast::Show("Over the button");
    StepSeconds(0.5f);
    backend->Tap({540.0f, 1650.0f});
    backend->RunUntilIdle();
    EXPECT_EQ(clicks, 2);
}

TEST_F(ToastTest, OutlivesASceneChange) {
    Toast::Show("Across scenes");
    engine::Engine::ReplaceActiveScene("Next");
    StepFrames(1);
    ASSERT_NE(Toast::GetCurrent(), nullptr);
    EXPECT_EQ(Toast::GetCurrent()->GetText(), "Across scenes");
}

}  // namespace
