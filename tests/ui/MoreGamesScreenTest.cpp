/*
 * Drives the screen that advertises the other games, from the loaded scene to the events and
 * addresses a tap produces. The fixture resets the services, puts a recorder in place of the
 * program's address opener and reads the analytics back from the log in the data folder. Load has
 * to come first in a test: it stores the language, loads the scene and waits for the cloud
 * services before the screen is shown. The tests then compare texts, event order, opened addresses
 * and the panel's scale during its animation.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/Tween.h"
#include "localization/LocalizationManager.h"
#include "platform/JsonLinesAnalytics.h"
#include "platform/Services.h"
#include "scene/MainScene.h"
#include "scene/Scenes.h"
#include "services/AnalyticsManager.h"
#include "services/CloudServicesManager.h"
#include "services/ICloudServicesObserver.h"
#include "services/MoreGamesManager.h"
#include "support/AnalyticsLog.h"
#include "support/ScriptedPlayer.h"
#include "ui/Menu.h"
#include "ui/MoreGamesScreen.h"
#include "uikit/UIManager.h"

namespace {

using Com::BriskoGameStudio::UI::UIManager;

// Turns the end of the initialization into a flag the test can poll. The result is ignored, so a
// failed start ends the wait as well.
struct Waiter : ICloudServicesObserver {
    bool done = false;
    void OnCloudServicesInitializationComplete(bool) override { done = true; }
};

class MoreGamesScreenTest : public sorabi::test::PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        // These services outlive a single scene, so they are cleared here for each test to start
        // its own. This comes after the base set-up, which prepares the player and the data
        // folder.
        platform::Services::Shutdown();
        AnalyticsManager::Reset();
        CloudServicesManager::Reset();
        // Records the address instead of opening it and reports success, so a tap leaves the test
        // machine alone and can be checked afterwards.
        engine::Application::SetUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    void TearDown() override {
        // The services started by the test are shut down before the base fixture is torn down.
        platform::Services::Shutdown();
        CloudServicesManager::Reset();
        PlayTest::TearDown();
    }

    // Brings the scene to the point where taps can be logged. With showMoreGames false it stops
    // before showing the screen, for a test that has to show another one first.
    void Load(int language = 1, bool showMoreGames = true) {
        engine::PlayerPrefs::SetInt(LocalizationManager::LocalizationLanguageKey, language);
        Scenes::Register();
        ASSERT_TRUE(engine::SceneManager::LoadScene(MainScene::Name));
        player->Frames(1);
        Waiter waiter;
        CloudServicesManager::GetInstance().Init(&waiter);
        // Lets the player run until the observer has been called, because the initialization
        // reports its end through it.
        player->Until([&] { return waiter.done; }, 5);
        if (!showMoreGames)
            return;
        UIManager::Show(MoreGamesScreen::Name);
        player->Seconds(0.5f);
    }

    // Shortens each logged event to one string in the order of the log. An event with a gameName
    // parameter becomes "playMoreGames:GameB"; one without it keeps its bare name, such as
    // "openInstagram".
    std::vector<std::string> EventNames() {
        std::vector<std::string> names;
        for (const auto& event : sorabi::test::ReadAnalyticsEvents(DataDir())) {
            std::string name = event["name"];
            if (event["parameters"].contains("gameName"))
                name += ":" + event["parameters"]["gameName"].get<std::string>();
            names.push_back(name);
        }
        return names;
    }

    std::vector<std::string> opened;
};

TEST_F(MoreGamesScreenTest, ShowsEachGameWithItsTextsAndOpensItsStorePage) {
    Load();
    const std::string root = "UIManager/MoreGames/Container/";
    EXPECT_EQ(sorabi::test::ScriptedPlayer::TextOf("UIManager/MoreGames/Title"), "MORE GAMES");
    EXPECT_EQ(sorabi::test::ScriptedPlayer::TextOf(root + "GameA/Title"), "Kotoba Cards");
    EXPECT_EQ(sorabi::test::ScriptedPlayer::TextOf(root + "GameB/PlayButton"), "PLAY");
    ASSERT_TRUE(player->Tap(root + "GameB/PlayButton"));
    ASSERT_TRUE(player->Tap(root + "Instagram"));
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"playMoreGames:GameB", "openInstagram"}));
    // Two taps, two events, but one address: only the store page goes through the opener.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], "market://details?id=com.briskogamestudio.numberrush");
    // Pictures are written only when the environment variable names a folder; the checks do not
    // depend on it.
    if (const char* dir = std::getenv("SORABI_SCREENSHOTS"))
        player->Screenshot(std::string(dir) + "/more-games-english.png");
}

TEST_F(MoreGamesScreenTest, AGameWithoutItsEntryIsLoggedAfterItsEventAndOpensNothing) {
    Load();
    auto* manager = MoreGamesManager::GetInstance();
    ASSERT_NE(manager, nullptr);
    // A designer list that lost one game.
    engine::GameObject& object = manager->GetGameObject();
    engine::GameObject::Destroy(&object);
    // The sweep completes the destruction before the new manager is created, so the old one with
    // the full list is gone by then.
    engine::Engine::SweepDestroyed();
    // The replacement list knows only GameA, so the tap on GameC finds no entry.
    engine::GameObject::Create("MoreGamesManager")
        .AddComponent<MoreGamesManager>(std::vector<GameProperty>{{GameName::GameA, "org.example.a", ""}});
    // Capturing starts after the managers were exchanged, so the message looked for can only come
    // from the tap.
    engine::LogCapture log;
    ASSERT_TRUE(player->Tap("UIManager/MoreGames/Container/GameC/PlayButton"));
    // The event is logged although the address lookup fails, which means the tap is counted before
    // the store page is looked up.
    EXPECT_EQ(EventNames(), std::vector<std::string>{"playMoreGames:GameC"});
    EXPECT_TRUE(
        log.Contains("[MoreGamesManager]: {OpenGameStoreByName} Não foi possível identificar URL do jogo a "
                     "partir do nome \"GameC\"."));
    EXPECT_TRUE(opened.empty());
}

TEST_F(MoreGamesScreenTest, ShowingAgainRestartsTheOpeningFromNothing) {
    Load();
    engine::GameObject* panel = sorabi::test::ScriptedPlayer::Find("UIManager/MoreGames/Container");
    ASSERT_NE(panel, nullptr);
    EXPECT_FLOAT_EQ(panel->GetRectTransform().GetLocalScale().x, 1.0f);
    UIManager::Show(MoreGamesScreen::Name);
    // No frame runs between the call and this check: showing sets the scale to 0 itself, not at
    // the first step of the animation.
    EXPECT_FLOAT_EQ(panel->GetRectTransform().GetLocalScale().x, 0.0f);
    player->Frames(3);
    // Sampled after three frames, and above 0 as checked below, so the second show falls in the
    // middle of a running opening.
    const float early = panel->GetRectTransform().GetLocalScale().x;
    UIManager::Show(MoreGamesScreen::Name);
    EXPECT_FLOAT_EQ(panel->GetRectTransform().GetLocalScale().x, 0.0f);
    EXPECT_GT(early, 0.0f);
    player->Seconds(0.4f);
    // The restarted opening ends at exactly 1; an animation left over from the first show would be
    // pulling at the same scale.
    EXPECT_FLOAT_EQ(panel->GetRectTransform().GetLocalScale().x, 1.0f);
}

TEST_F(MoreGamesScreenTest, BackShrinksThePanelAndThenLeaves) {
    Load(1, false);
    // The menu is shown first so that the back key has a screen to return to.
    UIManager::Show(Menu::Name);
    UIManager::Show(MoreGamesScreen::Name);
    player->Seconds(0.5f);
    player->PressBack();
    // Right after the key the screen is still there, because it leaves only when the panel has
    // shrunk; 0.3 s later it is gone.
    EXPECT_TRUE(sorabi::test::ScriptedPlayer::IsVisible("UIManager/MoreGames"));
    player->Seconds(0.3f);
    EXPECT_FALSE(sorabi::test::ScriptedPlayer::IsVisible("UIManager/MoreGames"));
    EXPECT_TRUE(sorabi::test::ScriptedPlayer::IsVisible("UIManager/Menu"));
}

TEST_F(MoreGamesScreenTest, ReadsInJapaneseAndThai) {
    struct Case {
        int language;
        const char* name;
    };
    for (Case c : {Case{5, "japanese"}, Case{8, "thai"}}) {
        SCOPED_TRACE(c.name);
        Load(c.language);
        // Only a difference from the English word is asked for, so a changed translation does not
        // break the test, while a fall back to English does.
        EXPECT_NE(sorabi::test::ScriptedPlayer::TextOf("UIManager/MoreGames/Container/GameA/PlayButton"),
                  "PLAY");
        if (const char* dir = std::getenv("SORABI_SCREENSHOTS"))
            player->Screenshot(std::string(dir) + "/more-games-" + c.name + ".png");
    }
}

}  // namespace
