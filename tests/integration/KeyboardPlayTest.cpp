// Whole stages played and left with the keyboard: where the ring stands when a screen comes up.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ServicesPlayHarness.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Input.h"
#include "engine/ui/Selectable.h"

namespace {

using engine::FocusNavigator;
using engine::KeyCode;

class KeyboardPlayTest : public sorabi::test::ServicesGamePlayTest {
protected:
    void Key(KeyCode key) {
        player->PressKey(static_cast<int>(key));
        player->Seconds(0.3f);
    }
    static std::string Focused() {
        engine::Selectable* focused = FocusNavigator::GetFocused();
        return focused != nullptr ? focused->GetGameObject().GetPath() : "";
    }
    int Starts() {
        auto names = Names();
        return static_cast<int>(std::count(names.begin(), names.end(), "levelStart"));
    }
    // At the end of a stage, once the result has come in.
    void FinishStage() {
        ASSERT_TRUE(PlayToTheEnd());
        player->Seconds(3.0f);
    }
};

// The first key on the end screen shows the ring on Next, the way on, not on the table icon at the top.
TEST_F(KeyboardPlayTest, TheEndOfAStageStartsWithTheRingOnNext) {
    StartStage(GameMode::Hiragana, StageMode::Learning, 1);
    FinishStage();
    Key(KeyCode::Tab);
    EXPECT_TRUE(FocusNavigator::IsRingVisible());
    EXPECT_EQ(Focused(), "UIManager/GameOver/EndGame/Footer/NextButton");
}

// Retry pressed with Enter starts the stage anew; the ring does not stay on the Retry of the play screen
// that stands where the pressed one stood, so the next Enter does not start it yet again.
TEST_F(KeyboardPlayTest, AfterRetryWithEnterTheNextEnterDoesNotRestartTheStage) {
    StartStage(GameMode::Hiragana, StageMode::Learning, 1);
    FinishStage();
    Key(KeyCode::Tab);
    for (int i = 0; i < 12 && Focused() != "UIManager/GameOver/EndGame/Footer/RetryButton"; ++i)
        Key(KeyCode::Tab);
    ASSERT_EQ(Focused(), "UIManager/GameOver/EndGame/Footer/RetryButton");
    ASSERT_EQ(Starts(), 1);
    Key(KeyCode::Return);
    ASSERT_TRUE(WaitForQuestion());
    EXPECT_EQ(Starts(), 2);
    EXPECT_NE(Focused(), "UIManager/InGame/Footer/RetryButton");
    Key(KeyCode::Return);
    player->Seconds(0.5f);
    EXPECT_EQ(Starts(), 2) << "the ring was on " << Focused();
    EXPECT_TRUE(IsOnScreen("InGame"));
}

}  // namespace
