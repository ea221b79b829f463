// The program's way in, played headless: splash, main scene, the loading screen while start-up runs, then
// the first real screen.
#include <gtest/gtest.h>

#include "engine/SceneManager.h"
#include "scene/MainScene.h"
#include "scene/Scenes.h"
#include "scene/SplashScene.h"
#include "support/ScriptedPlayer.h"
#include "uikit/UIManager.h"

namespace {

using Com::BriskoGameStudio::UI::UIManager;

class StartupTest : public sorabi::test::PlayTest {
protected:
    static bool InMainScene() { return engine::SceneManager::GetActiveScene().GetName() == MainScene::Name; }
};

TEST_F(StartupTest, SplashThenLoadingThenTheMenu) {
    Scenes::StartGame();
    ASSERT_TRUE(player->Until(InMainScene, 300));
    player->Frames(1);
    EXPECT_TRUE(player->IsVisible("UIManager/Loading"));
    EXPECT_EQ(player->TextOf("UIManager/Loading/LoadingText").rfind("LOADING", 0), 0u);

    int loadingFrames = 0;
    // Start-up gives up on an unreachable remote configuration after a few seconds of game time.
    ASSERT_TRUE(player->Until(
        [&] {
            if (player->IsVisible("UIManager/Loading"))
                ++loadingFrames;
            return player->IsVisible("UIManager/Menu");
        },
        60 * 10));
    EXPECT_FALSE(player->IsVisible("UIManager/Loading"));
    // Every step takes at least a frame of its own.
    EXPECT_GE(loadingFrames, 4);
    EXPECT_TRUE(UIManager::GetInstance()->GetBackScreenStack().empty())
        << "the loading screen is never gone back to";

    player->Seconds(1.0f);
    player->PressBack();
    EXPECT_TRUE(player->IsVisible("UIManager/ExitPopup"));
    EXPECT_TRUE(player->IsVisible("UIManager/Menu"));
}

}  // namespace
