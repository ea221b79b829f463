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
