// The device back key on the menu, played through the real main scene: the exit and rating popups close
// themselves without the screen manager, and the menu must still hear the key afterwards.
#include <gtest/gtest.h>

#include "engine/Application.h"
#include "scene/MainScene.h"
#include "scene/Scenes.h"
#include "support/ScriptedPlayer.h"
#include "ui/Menu.h"
#include "ui/RatePopup.h"
#include "uikit/PopupScreen.h"
#include "uikit/UIManager.h"

namespace {

using Com::BriskoGameStudio::UI::UIManager;

constexpr const char* Exit = "UIManager/ExitPopup";

class MenuBackKeyTest : public sorabi::test::PlayTest {
protected:
    // A fatal ASSERT in here makes gtest skip the test body, so no test presses back unless the
    // menu is really on screen. Scenes are registered before the main scene is loaded by name.
    void SetUp() override {
        PlayTest::SetUp();
        Scenes::Register();
        ASSERT_TRUE(player->LoadScene(MainScene::Name));
        UIManager::Show(Menu::Name);
        player->Seconds(1.0f);
        ASSERT_TRUE(player->IsVisible("UIManager/Menu"));
    }
    // The extra 0.05 s carries the clock past the end of the hide slide, so visibility isn't
    // checked on its last frame.
    void WaitForSlide() { player->Seconds(PopupScreen::HideDuration + 0.05f); }
};

// Closes the popup both ways, by button and by back key, and presses back after each to prove the
// menu reacts again.
TEST_F(MenuBackKeyTest, KeepPlayingThenBackOpensTheExitPopupAgain) {
    player->PressBack();
    ASSERT_TRUE(player->IsVisible(Exit));
    // Lets the show animation run its full length before the button is tapped.
    player->Seconds(PopupScreen::ShowDuration);
    ASSERT_TRUE(player->Tap("UIManager/ExitPopup/Panel/KeepPlayingButton"));
    WaitForSlide();
    EXPECT_FALSE(player->IsVisible(Exit));
    EXPECT_TRUE(player->IsVisible("UIManager/Menu"));

    player->PressBack();
    EXPECT_TRUE(player->IsVisible(Exit));
    player->PressBack();  // the popup's own back key
    WaitForSlide();
    EXPECT_FALSE(player->IsVisible(Exit));
    player->PressBack();
    EXPECT_TRUE(player->IsVisible(Exit));
    EXPECT_FALSE(engine::Application::IsQuitRequested());
}

TEST_F(MenuBackKeyTest, AfterTheRatingPopupClosedItselfTheMenuStillHearsBack) {
    UIManager::Show(RatePopup::Name);
    player->Seconds(PopupScreen::ShowDuration);
    ASSERT_TRUE(player->Tap("UIManager/RatePopup/Panel/ReviewLaterButton"));
    WaitForSlide();
    EXPECT_FALSE(player->IsVisible("UIManager/RatePopup"));
    // Checks the menu's overlap state directly, so a failure here is told apart from a lost key
    // press below.
    EXPECT_FALSE(UIManager::GetScreenByName(Menu::Name)->IsOverlapped());
    player->PressBack();
    EXPECT_TRUE(player->IsVisible(Exit));
}

TEST_F(MenuBackKeyTest, TakeABreakAsksToQuit) {
    player->PressBack();
    player->Seconds(PopupScreen::ShowDuration);
    ASSERT_TRUE(player->Tap("UIManager/ExitPopup/Panel/TakeBreakButton"));
    // Checked right after the tap, with no wait for a slide.
    EXPECT_TRUE(engine::Application::IsQuitRequested());
}

}  // namespace
