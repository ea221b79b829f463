#include "scene/MainScene.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/Debug.h"
#include "engine/SceneManager.h"
#include "ingame/GameOver.h"
#include "ingame/InGameScreen.h"
#include "scene/Scenes.h"
#include "social/LeaderboardPopup.h"
#include "support/ScriptedPlayer.h"
#include "ui/AboutUsScreen.h"
#include "ui/ExitPopup.h"
#include "ui/KanaTableScreen.h"
#include "ui/KanjiTableScreen.h"
#include "ui/Loading.h"
#include "ui/Menu.h"
#include "ui/MoreGamesScreen.h"
#include "ui/RatePopup.h"
#include "ui/SettingsScreen.h"
#include "ui/StageOptionsPopup.h"
#include "ui/StageScreen.h"
#include "uikit/PopupScreen.h"
#include "uikit/UIManager.h"

namespace {

using Com::BriskoGameStudio::UI::UIManager;
using Com::BriskoGameStudio::UI::Screens::UIScreen;
using OverlapTrigger = Com::BriskoGameStudio::UI::Triggers::OverlapTrigger;

class MainSceneTest : public sorabi::test::PlayTest {
protected:
    // The scenes must be registered before one can be loaded by name. An ASSERT that fails in here
    // ends only this helper, not the test that called it.
    void Load() {
        Scenes::Register();
        ASSERT_TRUE(engine::SceneManager::LoadScene(MainScene::Name));
        player->Frames(1);
    }
};

TEST_F(MainSceneTest, HoldsTheGamesScreensWithPopupsAboveTheFullScreens) {
    // A new row in the scene's table needs its name here too: a name missing from this list fails
    // inside the loop, and a listed name without a row fails in the comparison at the end.
    const std::set<std::string> names{"Loading",
                                      "Menu",
                                      "Stages",
                                      "InGame",
                                      "GameOver",
                                      "KanaTable",
                                      "KanjiTable",
                                      "Settings",
                                      "AboutUs",
                                      "MoreGames",
                                      "Drill",
                                      "Statistics",
                                      "ExitPopup",
                                      "RatePopup",
                                      "StageOptionsPopup",
                                      "LeaderboardPopup",
                                      "LeaderboardNamePopup"};
    std::set<std::string> seen;
    bool popupSeen = false;
    for (const MainScene::ScreenRow& row : MainScene::GetScreens()) {
        const std::string name = row.name.ToString();
        EXPECT_TRUE(names.contains(name)) << name;
        // insert() reports false in its second member when the name was already there, which is
        // how a duplicate row is caught.
        EXPECT_TRUE(seen.insert(name).second) << "twice: " << name;
        // Once one popup row has passed, a later row that is not a popup fails. The table's order
        // matters because the built screens become siblings in that same order, which the next
        // test checks.
        EXPECT_FALSE(popupSeen && !row.design.isPopup) << name << " is a full screen below a popup";
        popupSeen = popupSeen || row.design.isPopup;
    }
    EXPECT_EQ(seen, names);
}

TEST_F(MainSceneTest, BuiltScreensAreRegisteredHiddenWithTheirFlags) {
    Load();
    UIManager* manager = UIManager::GetInstance();
    ASSERT_NE(manager, nullptr);
    int built = 0;
    // Sibling indices start at 0, so -1 lets the first built screen pass the strict comparison
    // below.
    int lastIndex = -1;
    for (const MainScene::ScreenRow& row : MainScene::GetScreens()) {
        UIScreen* screen = UIManager::GetScreenByName(row.name);
        // A row without a builder must leave no screen behind, and a row with one must give a
        // screen that can be found by its name.
        EXPECT_EQ(screen != nullptr, row.build != nullptr) << row.name.ToString();
        if (screen == nullptr)
            continue;
        ++built;
        SCOPED_TRACE(row.name.ToString());
        // The game's entry object shows the loading screen as soon as it starts; every other starts hidden.
        EXPECT_EQ(screen->IsVisible(), row.name == Loading::Name);
        EXPECT_EQ(screen->IsPopup(), row.design.isPopup);
        // The flag and the class have to agree: a row marked as a popup must build a PopupScreen,
        // and a full screen must not be one.
        EXPECT_EQ(dynamic_cast<PopupScreen*>(screen) != nullptr, row.design.isPopup);
        EXPECT_EQ(screen->IsDeviceBackButtonEnabled(), row.design.enableDeviceBackButton);
        EXPECT_EQ(screen->IsStackable(), row.design.isStackable);
        EXPECT_EQ(screen->IsSafeAreaEnabled(), row.design.safeAreaEnabled);
        EXPECT_EQ(screen->GetOverlapTriggerFired(), row.design.overlapTriggerFired);
        // Rows without a builder are skipped, so the indices need not match the row numbers; they
        // only have to rise from one built screen to the next.
        EXPECT_GT(screen->GetSiblingIndex(), lastIndex);
        lastIndex = screen->GetSiblingIndex();
    }
    // Catches a screen that the manager holds but no row accounts for.
    EXPECT_EQ(manager->GetScreenCount(), built);
    // If no row had a builder, the loop and the count would agree on zero screens; this check
    // demands at least the loading screen.
    EXPECT_NE(UIManager::GetScreenByName(Loading::Name), nullptr);
}

// Each class's own name finds an object of that very class: a row whose builder made another screen, or
// a class whose name no row gives, shows here.
template <class... Screen>
void ExpectEachClassFindsItself() {
    (
        [] {
            // The fold runs one lambda per class. A failed ASSERT returns from that lambda only,
            // so the classes after it are still checked.
            SCOPED_TRACE(Screen::Name.ToString());
            Screen* screen = UIManager::GetScreen<Screen>();
            ASSERT_NE(screen, nullptr);
            EXPECT_EQ(screen->GetGameObject().GetName(), Screen::Name.View());
            EXPECT_EQ(UIManager::GetScreenByName(Screen::Name), screen);
        }(),
        ...);
}

TEST_F(MainSceneTest, EachScreenClassFindsItsOwnScreenByItsName) {
    Load();
    ExpectEachClassFindsItself<Loading, Menu, StageScreen, InGameScreen, GameOver, KanaTableScreen,
                               KanjiTableScreen, SettingsScreen, AboutUsScreen, MoreGamesScreen, ExitPopup,
                               RatePopup, StageOptionsPopup, LeaderboardPopup>();
}

TEST_F(MainSceneTest, ShowingAScreenThatIsNotBuiltLogsTheWarning) {
    Load();
    for (const MainScene::ScreenRow& row : MainScene::GetScreens()) {
        if (row.build != nullptr)
            continue;
        engine::LogCapture log;
        UIManager::Show(row.name);
        EXPECT_TRUE(
            log.Contains("[UIManager]: {ShowScreen} Tela " + row.name.ToString() + " nao encontrada."));
    }
}

// Stand-ins with the behaviour the game gives these screens: the menu's back key opens the exit popup
// unless it is open already; the exit popup's back key and the rating popup's buttons close the popup with
// its own Hide, past the manager.
class StandInMenu : public UIScreen {
public:
    void OnBackButtonClick(bool) override {
        // Counted before the popup is looked at, so presses that arrive while the popup is open
        // are counted as well.
        ++backs;
        UIScreen* exit = UIManager::GetScreenByName(ExitPopup::Name);
        if (exit != nullptr && !exit->IsVisible())
            UIManager::Show(ExitPopup::Name);
    }
    int backs = 0;
};

class StandInSelfClosingPopup : public PopupScreen {
public:
    void OnBackButtonClick(bool) override { Hide(); }
};

UIScreen& BuildMenu(engine::GameObject& object) {
    return object.AddComponent<StandInMenu>();
}
UIScreen& BuildPopup(engine::GameObject& object) {
    auto& popup = object.AddComponent<StandInSelfClosingPopup>();
    engine::GameObject& panel = object.CreateChild("Container");
    popup.SetContainer(&panel);
    return popup;
}

// The parameter is there for the TEST_P below. GetParam() has no value in a plain TEST_F, so the
// test that uses this fixture that way passes its choice to Build() directly.
class ExitPopupTest : public MainSceneTest, public ::testing::WithParamInterface<bool> {
protected:
    // The screens with the main scene's flags, or with the popups counted as overlapping (the fault).
    void Build(bool withSceneFlags) {
        engine::GameObject& root = engine::GameObject::Create(MainScene::UIManagerName);
        for (Com::BriskoGameStudio::UI::ScreenName name : {Menu::Name, RatePopup::Name, ExitPopup::Name}) {
            // The row is a copy, so the new builder and the changed flag stay out of the scene's
            // own table. FindScreen's result is dereferenced unchecked: the three names must be in
            // that table.
            MainScene::ScreenRow row = *MainScene::FindScreen(name);
            row.build = row.design.isPopup ? BuildPopup : BuildMenu;
            if (!withSceneFlags && row.design.isPopup)
                row.design.overlapTriggerFired = OverlapTrigger::Both;
            MainScene::BuildScreen(row, root);
        }
        // The manager is added when the three screens already stand beneath its object.
        root.AddComponent<UIManager>();
        player->Frames(1);
        UIManager::Show(Menu::Name);
        player->Frames(1);
        menu = dynamic_cast<StandInMenu*>(UIManager::GetScreenByName(Menu::Name));
        exit = UIManager::GetScreenByName(ExitPopup::Name);
        rate = dynamic_cast<PopupScreen*>(UIManager::GetScreenByName(RatePopup::Name));
    }
    // The extra 0.05 s carries the clock past the end of the hiding animation, so that the popup
    // is no longer visible when the test looks.
    void WaitForSlide() { player->Seconds(PopupScreen::HideDuration + 0.05f); }

    StandInMenu* menu = nullptr;
    UIScreen* exit = nullptr;
    PopupScreen* rate = nullptr;
};

// Both runs take the same steps and differ in one flag. With the scene's flags, a popup that hides
// itself leaves the menu free to hear the next back key. With the flag set to Both, the menu still
// counts as overlapped after such a Hide(), the key does not reach it and the exit popup stays
// closed.
TEST_P(ExitPopupTest, TheMenusBackKeyWorksAfterEitherPopupClosedItself) {
    bool sceneFlags = GetParam();
    Build(sceneFlags);
    player->PressBack();
    ASSERT_TRUE(exit->IsVisible());
    player->PressBack();  // the popup's own back closes it
    WaitForSlide();
    ASSERT_FALSE(exit->IsVisible());

    player->PressBack();
    EXPECT_EQ(exit->IsVisible(), sceneFlags) << "after the exit popup closed itself";
    // Only the run with the scene's flags has the popup open again here. Closing it lets both runs
    // enter the second half with the exit popup hidden.
    if (exit->IsVisible()) {
        player->PressBack();
        WaitForSlide();
    }

    // Opened through the manager but closed by its own Hide(), which is the mismatch this test is
    // about.
    UIManager::Show(RatePopup::Name);
    player->Frames(1);
    rate->Hide();
    WaitForSlide();
    player->PressBack();
    EXPECT_EQ(exit->IsVisible(), sceneFlags) << "after the rating popup closed itself";
    EXPECT_EQ(menu->IsOverlapped(), !sceneFlags);
}

INSTANTIATE_TEST_SUITE_P(OverlapSettings, ExitPopupTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "SceneFlags" : "CountedAsOverlapping";
                         });

// One press must have one effect. The popup is checked right after the press that opened it and
// again two frames later, since a popup that also answered that press would be gone by then. Three
// rounds show that closing leaves nothing behind that spoils the next opening.
TEST_F(ExitPopupTest, TheKeyThatOpensThePopupDoesNotAlsoCloseIt) {
    Build(true);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        player->PressBack();
        EXPECT_TRUE(exit->IsVisible());
        player->Frames(2);
        EXPECT_TRUE(exit->IsVisible());
        player->PressBack();
        WaitForSlide();
        EXPECT_FALSE(exit->IsVisible());
    }
    // While the popup is open the menu hears the key too, and leaves the popup alone.
    EXPECT_EQ(menu->backs, 6);
}

}  // namespace
