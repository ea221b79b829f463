// A whole visit, as a player makes it: from the splash to the menu, hiragana learning, stage 1 from the list
// played to its end, the next stage from the end-of-stage screen, then back to the list and the menu, where
// the mode button shows the stars earned.
#include <gtest/gtest.h>

#include "PlayHarness.h"
#include "core/PlayerProgressManager.h"
#include "engine/ui/Button.h"
#include "stages/StageManager.h"
#include "ui/RecyclerList.h"
#include "ui/StageButton.h"

namespace {

using sorabi::test::ScriptedPlayer;

class MenuToStagesPlayTest : public sorabi::test::GamePlayTest {
protected:
    // Searches by the number a button carries now, skipping empty and hidden entries, so a stage
    // without a visible button gives nullptr. The scroll view and its list are used unchecked, so
    // call this only once the stage list exists.
    static StageButton* StageButtonOf(int stageNumber) {
        auto* list = ScriptedPlayer::Find("UIManager/Stages/ScrollView")->GetComponent<RecyclerList>();
        for (const auto& button : list->GetButtons()) {
            if (button && button->IsVisible() && button->GetStageNumber() == stageNumber)
                return button.Get();
        }
        return nullptr;
    }
    // Right answers until the end-of-stage screen takes over.
    bool PlayToTheEnd() {
        // The cap of 400 ends the loop if the stage never does. The last answer leaves the play
        // screen, which makes WaitForNextRound succeed without a further question and stops the
        // loop.
        for (int answers = 0; answers < 400 && IsOnScreen("InGame"); ++answers) {
            if (!Answer(true) || !WaitForNextRound())
                return false;
        }
        // The play screen may be gone before the end screen is the current one, so this waits up
        // to 240 more frames. The base class's PlayToTheEnd, hidden by this one, checks at once
        // instead.
        return player->Until([] { return IsOnScreen("GameOver"); }, 240);
    }
    // Pressable means found, active, interactable and at rest. The direct parent must be at rest
    // too, since its tween could move the button away from the tapped point; ancestors further up
    // are not looked at. Gives false after 600 frames.
    bool WaitUntilPressable(const char* path) {
        return player->Until(
            [path] {
                // Looked up again on each check, so the path may name an object that does not
                // exist yet when the wait begins.
                engine::GameObject* object = ScriptedPlayer::Find(path);
                auto* button = object != nullptr ? object->GetComponent<engine::Button>() : nullptr;
                return button != nullptr && object->IsActiveInHierarchy() && button->IsInteractable() &&
                       !engine::tween::IsTweening(*object) &&
                       (object->GetParent() == nullptr || !engine::tween::IsTweening(*object->GetParent()));
            },
            600);
    }
};

TEST_F(MenuToStagesPlayTest, FromTheSplashThroughTwoStagesBackToTheMenuWithItsStars) {
    Scenes::StartGame();
    ASSERT_TRUE(player->Until([] { return ScriptedPlayer::IsVisible("UIManager/Menu"); }, 60 * 15));
    player->Seconds(2.0f);
    // Two taps are needed: the mode's own button first, then Learning in the container under it.
    // The stage list is expected only after the second.
    ASSERT_TRUE(player->Tap("UIManager/Menu/HiraganaButton/ButtonContainer"));
    player->Seconds(0.5f);
    ASSERT_TRUE(player->Tap("UIManager/Menu/HiraganaButton/StageModeContainer/Learning"));
    ASSERT_TRUE(IsOnScreen("Stages"));
    player->Seconds(0.5f);

    StageButton* first = StageButtonOf(1);
    ASSERT_NE(first, nullptr);
    // Stage 2 must start out locked, so the test relies on beginning without earlier progress in
    // this mode.
    ASSERT_NE(StageButtonOf(2), nullptr);
    EXPECT_TRUE(StageButtonOf(2)->IsLocked());
    // Tapped by position, because the button was found by its stage number and not by a path.
    player->TapAt(first->GetRectTransform().GetWorldRect().Center());
    ASSERT_TRUE(player->Until([] { return IsOnScreen("InGame"); }, 60));
    ASSERT_TRUE(WaitForQuestion());
    ASSERT_TRUE(PlayToTheEnd());
    // Every answer was right, so the full three stars are expected. The second stage is only held
    // to at least one, and its real count is kept for the sum on the menu.
    EXPECT_EQ(PlayerProgressManager::GetStageStars(GameMode::Hiragana, StageMode::Learning, 1), 3);

    const char* next = "UIManager/GameOver/EndGame/Footer/NextButton";
    ASSERT_TRUE(WaitUntilPressable(next));
    ASSERT_TRUE(player->Tap(next));
    ASSERT_TRUE(player->Until([] { return IsOnScreen("InGame"); }, 60));
    // Tells a move to the next stage from a replay of stage 1, which would bring up the same play
    // screen.
    ASSERT_EQ(StageManager::GetInstance()->GetCurrentStageProperty()->GetStageNumber(), 2);
    ASSERT_TRUE(WaitForQuestion());
    ASSERT_TRUE(PlayToTheEnd());
    int secondStars = PlayerProgressManager::GetStageStars(GameMode::Hiragana, StageMode::Learning, 2);
    EXPECT_GE(secondStars, 1);

    const char* stages = "UIManager/GameOver/EndGame/Footer/StagesButton";
    ASSERT_TRUE(WaitUntilPressable(stages));
    ASSERT_TRUE(player->Tap(stages));
    ASSERT_TRUE(IsOnScreen("Stages"));
    player->Seconds(0.5f);
    // Finishing stages 1 and 2 opens exactly one more: 3 is unlocked while 4 stays locked.
    ASSERT_NE(StageButtonOf(3), nullptr);
    EXPECT_FALSE(StageButtonOf(3)->IsLocked()) << "two stages done open the third";
    EXPECT_TRUE(StageButtonOf(4)->IsLocked());

    player->PressBack();
    ASSERT_TRUE(IsOnScreen("Menu"));
    player->Seconds(2.0f);
    // The menu shows the mode's total, not the last result: with 2 stars in the second stage the
    // text must be "5". Katakana was not played and must still show "0".
    EXPECT_EQ(ScriptedPlayer::TextOf("UIManager/Menu/HiraganaButton/ButtonContainer/Stars/Count"),
              std::to_string(3 + secondStars));
    EXPECT_EQ(ScriptedPlayer::TextOf("UIManager/Menu/KatakanaButton/ButtonContainer/Stars/Count"), "0");

    // The back key asks once whether to leave; pressed again it closes the question, and the menu stays.
    player->PressBack();
    EXPECT_TRUE(ScriptedPlayer::IsVisible("UIManager/ExitPopup"));
    player->PressBack();
    player->Seconds(0.5f);
    EXPECT_FALSE(ScriptedPlayer::IsVisible("UIManager/ExitPopup"));
    EXPECT_TRUE(IsOnScreen("Menu"));
}

}  // namespace
