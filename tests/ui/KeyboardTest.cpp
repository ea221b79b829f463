#include <gtest/gtest.h>

#include <string>

#include "ScreensTestSupport.h"
#include "core/AnswerHistory.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Input.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "ui/DrillScreen.h"
#include "ui/ExitPopup.h"
#include "ui/Menu.h"
#include "ui/SettingsScreen.h"
#include "ui/StageButton.h"

namespace {

using engine::FocusNavigator;
using engine::KeyCode;

// The game's own screens played with the keyboard alone, through the real scene.
class KeyboardTest : public sorabi::test::ScreensTest {
protected:
    // The pause is 24 frames of 1/60 s, which gives folding buttons, screen changes and scrolling
    // time to play out before the next check.
    void Key(KeyCode key) {
        player->PressKey(static_cast<int>(key));
        player->Seconds(0.4f);
    }
    // With nothing focused the path is empty, so a comparison fails with a readable message
    // instead of reading through a null pointer.
    static std::string Focused() {
        engine::Selectable* focused = FocusNavigator::GetFocused();
        return focused != nullptr ? focused->GetGameObject().GetPath() : "";
    }
};

TEST_F(KeyboardTest, FromTheMenuToAStageListAndBackWithoutAPointer) {
    Key(KeyCode::Tab);
    EXPECT_EQ(Focused(), "UIManager/Menu/HiraganaButton/ButtonContainer");
    EXPECT_TRUE(FocusNavigator::IsRingVisible());
    Key(KeyCode::DownArrow);
    EXPECT_EQ(Focused(), "UIManager/Menu/KatakanaButton/ButtonContainer");
    Key(KeyCode::Return);
    // The button folded away; the focus moves to what took its place.
    EXPECT_EQ(Focused().rfind("UIManager/Menu/KatakanaButton/StageModeContainer/", 0), 0u) << Focused();
    // The position of Learning among the choices is left open: the walk goes right until it gets
    // there. The assertion ends it when a key leaves the focus where it was, which would otherwise
    // loop forever.
    while (Focused() != "UIManager/Menu/KatakanaButton/StageModeContainer/Learning") {
        std::string before = Focused();
        Key(KeyCode::RightArrow);
        ASSERT_NE(Focused(), before) << "stuck at " << before;
    }
    Key(KeyCode::Return);
    EXPECT_EQ(Current(), "Stages");
    EXPECT_EQ(StageManager::GetInstance()->GetGameMode(), GameMode::Katakana);
    // On the new screen the ring is on its first button.
    EXPECT_TRUE(FocusNavigator::IsRingVisible());
    // Searching backwards from position 0 can only match at the very start, so a result of 0 means
    // the path begins with this prefix.
    EXPECT_EQ(Focused().rfind("UIManager/Stages/", 0), 0u) << Focused();
    Key(KeyCode::Escape);
    EXPECT_EQ(Current(), "Menu");
}

// Arrow keys down a long list bring its later rows into view instead of leaving it for the button below,
// one row per key, the focused stage always whole on screen; and up again to the first stage.
TEST_F(KeyboardTest, TheArrowsScrollTheStageListOneRowAtATime) {
    TapOn("Menu/HiraganaButton/ButtonContainer");
    TapOn("Menu/HiraganaButton/StageModeContainer/Learning");
    ASSERT_EQ(Current(), "Stages");
    auto* scroll =
        sorabi::test::ScriptedPlayer::Find("UIManager/Stages/ScrollView")->GetComponent<engine::ScrollRect>();
    engine::GameObject* viewport = sorabi::test::ScriptedPlayer::Find("UIManager/Stages/ScrollView/Viewport");
    ASSERT_NE(viewport, nullptr);
    // The list starts at its top, which is position 1; the value drops as later rows come into
    // view.
    ASSERT_FLOAT_EQ(scroll->GetVerticalNormalizedPosition(), 1.0f);
    // Gives 0 when the focus is on nothing or on something other than a stage button, which no
    // stage uses here since they count from 1.
    auto stageOfFocus = [] {
        engine::Selectable* focused = FocusNavigator::GetFocused();
        auto* button = focused != nullptr ? focused->GetGameObject().GetComponent<StageButton>() : nullptr;
        return button != nullptr ? button->GetStageNumber() : 0;
    };
    // Only the vertical extent matters, with half a canvas unit of slack for rounding. It needs a
    // focused object, so call it after a check that stageOfFocus is not 0.
    auto wholeOnScreen = [viewport] {
        engine::Rect view = viewport->GetRectTransform().GetWorldRect();
        engine::Rect focused = FocusNavigator::GetFocused()->GetRectTransform().GetWorldRect();
        return focused.y >= view.y - 0.5f && focused.YMax() <= view.YMax() + 0.5f;
    };
    Key(KeyCode::Tab);
    // Other controls of the screen may come before the list in Tab order, so their number is not
    // fixed here.
    while (stageOfFocus() == 0) {
        std::string before = Focused();
        Key(KeyCode::Tab);
        ASSERT_NE(Focused(), before);
    }
    ASSERT_EQ(stageOfFocus(), 1);
    // A row holds three stages, so one key down adds 3: from stage 1 the first press gives 4 and
    // the eighth gives 25.
    for (int row = 1; row <= 8; ++row) {
        Key(KeyCode::DownArrow);
        ASSERT_EQ(stageOfFocus(), 1 + 3 * row) << "at " << Focused();
        EXPECT_TRUE(wholeOnScreen()) << "stage " << stageOfFocus();
    }
    EXPECT_LT(scroll->GetVerticalNormalizedPosition(), 1.0f);
    // The way back starts on stage 25, so the first press up must give 1 + 3 * 7 = 22 and the last
    // one stage 1.
    for (int row = 7; row >= 0; --row) {
        Key(KeyCode::UpArrow);
        ASSERT_EQ(stageOfFocus(), 1 + 3 * row) << "at " << Focused();
        EXPECT_TRUE(wholeOnScreen()) << "stage " << stageOfFocus();
    }
}

// The list re-labels its buttons as it scrolls; the ring stays on the stage it was on.
TEST_F(KeyboardTest, TheRingStaysOnItsStageWhileTheWheelScrollsTheList) {
    TapOn("Menu/HiraganaButton/ButtonContainer");
    TapOn("Menu/HiraganaButton/StageModeContainer/Learning");
    ASSERT_EQ(Current(), "Stages");
    auto* scroll =
        sorabi::test::ScriptedPlayer::Find("UIManager/Stages/ScrollView")->GetComponent<engine::ScrollRect>();
    auto stageOfFocus = [] {
        engine::Selectable* focused = FocusNavigator::GetFocused();
        auto* button = focused != nullptr ? focused->GetGameObject().GetComponent<StageButton>() : nullptr;
        return button != nullptr ? button->GetStageNumber() : 0;
    };
    Key(KeyCode::Tab);
    while (stageOfFocus() != 1)
        Key(KeyCode::Tab);
    // One row down puts the focus on stage 4, away from the very first button of the list.
    Key(KeyCode::DownArrow);
    ASSERT_EQ(stageOfFocus(), 4);
    engine::PointerEventData wheel;
    wheel.scrollDelta = {0.0f, -1.0f};
    for (int notch = 0; notch < 5; ++notch) {
        // The event goes straight to the scroll rect, so no pointer position takes part and the
        // focus is not disturbed by a pointer moving.
        scroll->OnScroll(wheel);
        player->Frames(1);
        // The stage number is compared, not the button object: when the labels move on, the focus
        // has to pass to whichever button now carries stage 4.
        ASSERT_EQ(stageOfFocus(), 4) << "after " << notch + 1 << " notches";
    }
    EXPECT_TRUE(FocusNavigator::IsRingVisible());
}

TEST_F(KeyboardTest, TheExitPopupTakesTheFocusAndEnterKeepsPlaying) {
    Key(KeyCode::Tab);
    Key(KeyCode::Escape);
    ASSERT_TRUE(Visible("ExitPopup"));
    EXPECT_EQ(Focused(), "UIManager/ExitPopup/Panel/KeepPlayingButton");
    // The buttons under the popup cannot be reached.
    Key(KeyCode::UpArrow);
    EXPECT_EQ(Focused().rfind("UIManager/ExitPopup/", 0), 0u) << Focused();
    Key(KeyCode::Tab);
    Key(KeyCode::Tab);
    EXPECT_EQ(Focused().rfind("UIManager/ExitPopup/", 0), 0u) << Focused();
    // Return presses whatever has the focus, so the focus is brought back to this button after the
    // Tabs above moved it.
    while (Focused() != "UIManager/ExitPopup/Panel/KeepPlayingButton")
        Key(KeyCode::Tab);
    Key(KeyCode::Return);
    EXPECT_FALSE(Visible("ExitPopup"));
    EXPECT_EQ(Current(), "Menu");
}

// The review from the menu and its questions, keys only: Tab and the arrows to an option, Return to pick
// it, Return again past the right answer after a mistake, and Escape back to the menu.
TEST_F(KeyboardTest, AReviewRoundIsPlayedWithTheKeysAlone) {
    AnswerHistory::Record(GameMode::Hiragana, AnswerStageKind::Learning, 1, AnswerDirection::RomajiToSymbol,
                          "sa", "chi", false, 1.0f);
    UIManager::Show<SettingsScreen>();
    player->Seconds(0.5f);
    UIManager::Show<Menu>();
    player->Seconds(1.5f);
    Key(KeyCode::Tab);
    for (int i = 0; i < 12 && Focused() != "UIManager/Menu/HiraganaReviewButton"; ++i)
        Key(KeyCode::Tab);
    ASSERT_EQ(Focused(), "UIManager/Menu/HiraganaReviewButton");
    Key(KeyCode::Return);
    ASSERT_EQ(Current(), "Drill");
    auto* drill = dynamic_cast<DrillScreen*>(UIManager::GetScreenByName(DrillScreen::Name));
    ASSERT_EQ(drill->GetRound().Remaining(), 1);
    EXPECT_EQ(Focused().rfind("UIManager/Drill/", 0), 0u) << Focused();
    // To a wrong option first.
    const auto& options = drill->GetOptionSymbols();
    std::size_t wrong = options[0] == drill->GetRound().Current() ? 1 : 0;
    std::string target = "UIManager/Drill/Options/Option" + std::to_string(wrong + 1);
    for (int i = 0; i < 12 && Focused() != target; ++i)
        Key(KeyCode::Tab);
    ASSERT_EQ(Focused(), target);
    player->PressKey(static_cast<int>(KeyCode::Return));
    player->Frames(2);
    EXPECT_TRUE(drill->IsShowingRightAnswer());
    player->PressKey(static_cast<int>(KeyCode::Return));
    player->Frames(2);
    EXPECT_FALSE(drill->IsShowingRightAnswer());
    EXPECT_EQ(drill->GetRound().Remaining(), 1) << "a mistake keeps the symbol in the round";
    Key(KeyCode::Escape);
    EXPECT_EQ(Current(), "Menu");
}

}  // namespace
