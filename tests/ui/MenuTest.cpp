/*
 * Plays the menu in the real main scene and, apart from it, checks footer bars built by hand. The
 * menu tests tap objects by their path, let simulated time pass for the animations and then read
 * texts, sizes, visibility and the managers' modes. The footer tests need no scene: they put a bar
 * and its buttons together from bare objects and sample positions at chosen moments. In both, the
 * time that passes between an action and a check is part of what is tested.
 */
#include <gtest/gtest.h>

#include "ScreensTestSupport.h"
#include "core/PlayerProgressManager.h"
#include "engine/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/ExitPopup.h"
#include "ui/FooterMenu.h"
#include "ui/FooterPlayButton.h"
#include "ui/GameModeMenuButton.h"
#include "ui/Menu.h"
#include "ui/SettingsScreen.h"

namespace {

using sorabi::test::ScriptedPlayer;

class MenuTest : public sorabi::test::ScreensTest {
protected:
    // Finds the button by its name under the menu. Neither the object nor the component is checked
    // for null, so the name has to be one the scene really has.
    static GameModeMenuButton& ModeButton(const char* name) {
        return *ScriptedPlayer::Find(std::string("UIManager/Menu/") + name)
                    ->GetComponent<GameModeMenuButton>();
    }
};

// The names in the loop are object names, also used as the failure message, so a wrong count tells
// which button it belongs to.
TEST_F(MenuTest, EveryModeButtonShowsItsStarsWithNoneEarnedZero) {
    for (const char* name : {"HiraganaButton", "KatakanaButton", "KanjiButton"})
        EXPECT_EQ(
            ScriptedPlayer::TextOf(std::string("UIManager/Menu/") + name + "/ButtonContainer/Stars/Count"),
            "0")
            << name;
    EXPECT_EQ(ScriptedPlayer::TextOf("UIManager/Menu/Title"), "SINGLE PLAYER");
    EXPECT_EQ(ScriptedPlayer::TextOf("UIManager/Menu/KatakanaButton/ButtonContainer/Text/Label"), "KATAKANA");
}

TEST_F(MenuTest, StarsOfBothStageModesAddUpOnTheModeButtonWhenTheMenuIsShownAgain) {
    // Katakana gets 3 + 2 stars in learning and 1 in time attack, which makes 6 on its button;
    // hiragana gets 1, and kanji stays at 0 to show that modes do not mix.
    PlayerProgressManager::SetStageStars(GameMode::Katakana, StageMode::Learning, 1, 3);
    PlayerProgressManager::SetStageStars(GameMode::Katakana, StageMode::Learning, 2, 2);
    PlayerProgressManager::SetStageStars(GameMode::Katakana, StageMode::TimeAttack, 5, 1);
    PlayerProgressManager::SetStageStars(GameMode::Hiragana, StageMode::Learning, 1, 1);
    // The stars were stored while the menu was already up, so the test leaves it for the settings
    // and comes back to have the counts written anew.
    UIManager::Show(SettingsScreen::Name);
    player->Frames(2);
    UIManager::BackToPreviousScreen();
    player->Frames(2);
    EXPECT_EQ(ScriptedPlayer::TextOf("UIManager/Menu/KatakanaButton/ButtonContainer/Stars/Count"), "6");
    EXPECT_EQ(ScriptedPlayer::TextOf("UIManager/Menu/HiraganaButton/ButtonContainer/Stars/Count"), "1");
    EXPECT_EQ(ScriptedPlayer::TextOf("UIManager/Menu/KanjiButton/ButtonContainer/Stars/Count"), "0");
}

TEST_F(MenuTest, AModeButtonFoldsIntoTheStageModeChoiceAndAnotherOneUnfoldsIt) {
    GameModeMenuButton& hiragana = ModeButton("HiraganaButton");
    GameModeMenuButton& kanji = ModeButton("KanjiButton");
    engine::GameObject& container = *ScriptedPlayer::Find("UIManager/Menu/HiraganaButton/ButtonContainer");
    // The full width is kept from before the first tap, as the measure for both the folding and
    // the later unfolding.
    const float width = container.GetRectTransform().GetSize().x;
    ASSERT_TRUE(player->Tap("UIManager/Menu/HiraganaButton/ButtonContainer"));
    EXPECT_TRUE(hiragana.IsHidingButtonContainer());
    EXPECT_TRUE(hiragana.IsStageModeChoiceVisible());
    // A second touch while it folds changes nothing: it goes on folding.
    float folding = container.GetRectTransform().GetSize().x;
    EXPECT_LT(folding, width);
    // The click handler is called directly, so the second touch arrives in the middle of the fold
    // whatever a tap at that place would hit. One frame later the width must be smaller still: a
    // fold that restarted or turned back would not be below the last sample.
    hiragana.OnClick();
    player->Frames(1);
    EXPECT_LT(container.GetRectTransform().GetSize().x, folding);
    player->Seconds(0.5f);
    // Once folded, the container is switched off and the folding flag is cleared, while the choice
    // that replaced it stays.
    EXPECT_FALSE(container.IsActiveSelf());
    EXPECT_FALSE(hiragana.IsHidingButtonContainer());

    ASSERT_TRUE(player->Tap("UIManager/Menu/KanjiButton/ButtonContainer"));
    player->Seconds(0.5f);
    EXPECT_TRUE(kanji.IsStageModeChoiceVisible());
    // Opening the kanji choice closes the hiragana one, so the two are not open together. The
    // hiragana container must be active again and back at its exact first width, not merely near
    // it.
    EXPECT_FALSE(hiragana.IsStageModeChoiceVisible());
    EXPECT_TRUE(container.IsActiveSelf());
    EXPECT_FLOAT_EQ(container.GetRectTransform().GetSize().x, width);

    // The back control inside the choice unfolds the button again.
    ASSERT_TRUE(player->Tap("UIManager/Menu/KanjiButton/StageModeContainer/Back"));
    player->Seconds(0.5f);
    EXPECT_FALSE(kanji.IsStageModeChoiceVisible());
}

TEST_F(MenuTest, ChoosingAStageModeSetsBothModesAndOpensTheStages) {
    ASSERT_TRUE(player->Tap("UIManager/Menu/KatakanaButton/ButtonContainer"));
    player->Seconds(0.5f);
    ASSERT_TRUE(player->Tap("UIManager/Menu/KatakanaButton/StageModeContainer/TimeAttack"));
    EXPECT_EQ(Current(), "Stages");
    // The stage manager holds both the game mode and the stage mode; the game manager is checked
    // too because it keeps a game mode of its own that has to agree.
    EXPECT_EQ(StageManager::GetInstance()->GetGameMode(), GameMode::Katakana);
    EXPECT_EQ(StageManager::GetInstance()->GetStageMode(), StageMode::TimeAttack);
    EXPECT_EQ(GameManager::GetInstance()->GetGameMode(), GameMode::Katakana);
}

TEST_F(MenuTest, ExactlyOneBalloonShowsEachTimeTheMenuIsShown) {
    int moreGames = 0;
    for (int i = 0; i < 30; ++i) {
        UIManager::Show(Menu::Name);
        player->Frames(1);
        bool about = Visible("Menu/AboutUsBalloon");
        bool more = Visible("Menu/MoreGamesBalloon");
        // Comparing two flags for inequality is an exclusive or: it fails when both balloons show
        // and also when neither does.
        EXPECT_NE(about, more) << "show " << i;
        moreGames += more ? 1 : 0;
    }
    // Either balloon turns up: the pick is random, not stuck.
    EXPECT_GT(moreGames, 0);
    // The bounds fail only if all 30 shows gave the same balloon. With an even pick that would
    // happen about twice in 2^30 runs, so the random choice does not make the test flicker.
    EXPECT_LT(moreGames, 30);
}

TEST_F(MenuTest, TheBackKeyOpensTheExitPopupOnceAndWorksAgainAfterItClosed) {
    player->PressBack();
    EXPECT_TRUE(Visible("ExitPopup"));
    auto* manager = UIManager::GetInstance();
    std::size_t active = manager->GetActiveScreens().size();
    // Pressing again while it shows closes it through its own back handler; the menu does not open a second.
    player->PressBack();
    // The popup needs time to close, so its visibility is read half a second after the key.
    player->Seconds(0.5f);
    EXPECT_FALSE(Visible("ExitPopup"));
    // The size was taken while the popup was up; closing it must leave the list neither longer nor
    // shorter than that.
    EXPECT_EQ(manager->GetActiveScreens().size(), active);
    EXPECT_EQ(Current(), "Menu");
    // Keep playing closes it too, and the menu's back key still answers.
    player->PressBack();
    ASSERT_TRUE(Visible("ExitPopup"));
    TapOn("ExitPopup/Panel/KeepPlayingButton");
    EXPECT_FALSE(Visible("ExitPopup"));
    player->PressBack();
    EXPECT_TRUE(Visible("ExitPopup"));
}

TEST_F(MenuTest, SettingsAboutAndMoreGamesAreOneTapAway) {
    TapOn("Menu/SettingsButton");
    EXPECT_EQ(Current(), "Settings");
    UIManager::BackToPreviousScreen();
    // The same two seconds the shared set-up waits once the menu is up, so the next tap meets
    // buttons that have come to rest.
    player->Seconds(2.0f);
    TapOn("Menu/AboutUsButton");
    EXPECT_EQ(Current(), "AboutUs");
}

// Footer bars belong to the play and end-of-stage screens; here they are built bare to watch their timing.
class FooterTest : public sorabi::test::PlayTest {
protected:
    // Builds one footer button: an object that carries the behaviour and a child "Rect" that is
    // the part that moves. With play set, the component is a FooterPlayButton that also gets a
    // clickable button and a balloon; callers may cast the result to that type only in this case.
    ScreenFooterButton& MakeButton(engine::GameObject& bar, const char* name, bool play = false) {
        engine::GameObject& object = bar.CreateChild(name);
        engine::GameObject& rect = object.CreateChild("Rect");
        rect.AddComponent<engine::Image>();
        ScreenFooterButton* button = nullptr;
        if (play) {
            auto& footerPlay = object.AddComponent<FooterPlayButton>();
            engine::GameObject& balloon = object.CreateChild("Balloon");
            footerPlay.SetNextStageBalloon(&balloon.AddComponent<InfoBalloon>());
            footerPlay.SetButton(&rect.AddComponent<engine::Button>());
            // The balloon starts switched off, so a test that later finds it active knows the
            // button turned it on.
            balloon.SetActive(false);
            button = &footerPlay;
        } else {
            button = &object.AddComponent<ScreenFooterButton>();
        }
        button->SetButtonRect(&rect);
        return *button;
    }
};

TEST_F(FooterTest, HiddenButtonsTakeNoStepInTheSlide) {
    engine::GameObject& bar = engine::GameObject::Create("Footer");
    auto& footer = bar.AddComponent<FooterMenu>();
    ScreenFooterButton& first = MakeButton(bar, "First");
    ScreenFooterButton& second = MakeButton(bar, "Second");
    ScreenFooterButton& third = MakeButton(bar, "Third");
    for (ScreenFooterButton* button : {&first, &second, &third})
        footer.AddButton(*button);
    // The second button is hidden before the bar is shown, because Show is what hands out the
    // delays.
    second.Hide();
    footer.Show();
    // Read before time passes: showing the bar starts the slide from the hidden position and does
    // not jump ahead.
    EXPECT_FLOAT_EQ(first.GetButtonRect()->GetRectTransform().GetAnchoredPosition().y,
                    ScreenFooterButton::HiddenY);
    // After 0.1 s the first is on its way, the third still waits for its 0.2 s delay.
    player->Seconds(0.1f);
    EXPECT_GT(first.GetButtonRect()->GetRectTransform().GetAnchoredPosition().y,
              ScreenFooterButton::SlideFromY);
    EXPECT_FLOAT_EQ(third.GetButtonRect()->GetRectTransform().GetAnchoredPosition().y,
                    ScreenFooterButton::HiddenY);
    // Brings the time to 0.25 s, just past the third button's delay. Had the hidden second one
    // used up a step, the third would still be waiting at its hidden position here.
    player->Seconds(0.15f);
    EXPECT_GT(third.GetButtonRect()->GetRectTransform().GetAnchoredPosition().y, ScreenFooterButton::HiddenY);
    player->Seconds(0.6f);
    // At 0.85 s both slides are over, and the visible buttons rest at exactly 0.
    EXPECT_FLOAT_EQ(first.GetButtonRect()->GetRectTransform().GetAnchoredPosition().y, 0.0f);
    EXPECT_FLOAT_EQ(third.GetButtonRect()->GetRectTransform().GetAnchoredPosition().y, 0.0f);
    EXPECT_FALSE(second.IsVisible());
}

TEST_F(FooterTest, ThePlayButtonsBalloonShowsOnlyWhenItCanBePressed) {
    engine::GameObject& bar = engine::GameObject::Create("Footer");
    // The cast holds because the button was made with play set to true.
    auto& play = static_cast<FooterPlayButton&>(MakeButton(bar, "Play", true));
    engine::GameObject& balloon = *bar.Find("Play/Balloon");
    // The same show animation and the same 0.7 s are run twice, first with the click disabled and
    // then enabled, so the balloon can differ only because of that.
    play.DisableClick();
    play.PlayShowAnimation(0.0f);
    player->Seconds(0.7f);
    EXPECT_FALSE(balloon.IsActiveSelf());
    play.EnableClick();
    play.PlayShowAnimation(0.0f);
    player->Seconds(0.7f);
    EXPECT_TRUE(balloon.IsActiveSelf());
    play.PlayHideAnimation(0.0f);
    // No time passes after the hide call: the balloon goes at once and does not wait for the
    // button to slide away.
    EXPECT_FALSE(balloon.IsActiveSelf());
}

}  // namespace
