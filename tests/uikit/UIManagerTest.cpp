/*
 * Drives UIManager, UIScreen and PopupScreen through a scripted player and checks what they do
 * from outside. Subclasses of the two screen kinds write the hooks they receive into one journal,
 * so a test can compare the exact order of calls across screens. A test builds its screens under
 * the root object first, then adds the manager, which initialises them at once and
 * late-initialises them a frame later. From there the static UIManager calls are checked against
 * the journal, the back stack, visibility and overlap counts. Popup tests add a panel and a
 * dimming image, and step time by the popup's own durations to look before, during and after an
 * animation.
 */
#include "uikit/UIManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Screen.h"
#include "support/ScriptedPlayer.h"
#include "uikit/PopupScreen.h"

namespace {

using Com::BriskoGameStudio::UI::ScreenName;
using Com::BriskoGameStudio::UI::UIManager;
using Com::BriskoGameStudio::UI::Screens::IUIScreenParameter;
using Com::BriskoGameStudio::UI::Screens::UIScreen;
using Com::BriskoGameStudio::UI::Screens::UIScreenParameterPtr;
using Com::BriskoGameStudio::UI::Triggers::OverlapTrigger;

// Every call the manager makes, in order, shared by all screens of a test.
std::vector<std::string>* journal = nullptr;

// Writes "<object name>.<hook>", for example "Menu.Show". With a null journal the call is dropped,
// so a hook that runs outside a test's own span records nothing.
void Note(const UIScreen& screen, const std::string& what) {
    if (journal != nullptr)
        journal->push_back(screen.GetGameObject().GetName() + "." + what);
}

// Journals a hook and then lets the base class work, except in Init, where the base runs first.
// Because Show and Hide are noted on entry, an entry marks when the hook began, not when it ended.
class RecordingScreen : public UIScreen {
public:
    void Init() override {
        UIScreen::Init();
        Note(*this, "Init");
    }
    void LateInit() override { Note(*this, "LateInit"); }
    // The follow-up request comes last, after the base Show, so this screen is already showing
    // when the manager is asked for the next one. The manager is still inside its own change at
    // that moment.
    void Show(UIScreenParameterPtr parameters) override {
        Note(*this, "Show");
        UIScreen::Show(std::move(parameters));
        if (showNext != nullptr)
            UIManager::Show(ScreenName{showNext});
    }
    void Hide() override {
        Note(*this, "Hide");
        UIScreen::Hide();
    }
    // The base handler is not called: going back happens only where a test sets backTo. The two
    // labels keep the device's back key apart from an on-screen back button.
    void OnBackButtonClick(bool deviceButton) override {
        Note(*this, deviceButton ? "DeviceBack" : "Back");
        if (backTo != nullptr)
            UIManager::Show(ScreenName{backTo});
    }
    // Both pointers are optional, and null means the hook records and does nothing more. They hold
    // string literals, which outlive the screen.
    const char* backTo = nullptr;
    // Shown from inside this screen's own Show, as a screen that only passes through does.
    const char* showNext = nullptr;
};

// Shows and hides of a popup are not journalled, so a test can start or end one and still expect
// an empty journal. Only the end of the show animation and back presses leave an entry.
class RecordingPopup : public PopupScreen {
public:
    void OnShowAnimationComplete() override { Note(*this, "ShowAnimationComplete"); }
    void OnBackButtonClick(bool deviceButton) override { Note(*this, deviceButton ? "DeviceBack" : "Back"); }
};

struct NamedParameter : IUIScreenParameter {
    explicit NamedParameter(int value) : value(value) {}
    int value;
};

// Owns the journal and the root object for one test. Screens have to be in place before Manager()
// is called, because adding the manager component is what collects and initialises them.
class UIManagerTest : public sorabi::test::PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        journal = &calls;
        root = &engine::GameObject::Create("UIManager");
    }
    void TearDown() override {
        // Detached before the base tears down, so hooks that run during the teardown do not add to
        // this test's calls.
        journal = nullptr;
        PlayTest::TearDown();
    }

    // The object's name doubles as the screen's name in UIManager lookups. This method also hides
    // the engine's class of the same name inside the fixture, which is why that one is written
    // engine::Screen below.
    RecordingScreen& Screen(const char* name, engine::GameObject* parent = nullptr) {
        return (parent != nullptr ? *parent : *root).CreateChild(name).AddComponent<RecordingScreen>();
    }
    RecordingPopup& Popup(const char* name) { return root->CreateChild(name).AddComponent<RecordingPopup>(); }
    // Call it once, after the screens exist. Adding the component runs their Init, the single
    // frame runs LateInit, and clearing afterwards makes the journal begin with the test's own
    // first action.
    UIManager& Manager() {
        auto& manager = root->AddComponent<UIManager>();
        player->Frames(1);
        calls.clear();
        return manager;
    }
    // Oldest entry first: after Menu, Stages, InGame and KanaTable it gives Menu, Stages, InGame.
    // The last name is where going back leads.
    std::vector<std::string> StackNames() const {
        std::vector<std::string> names;
        for (const auto& entry : UIManager::GetInstance()->GetBackScreenStack())
            names.push_back(entry.GetScreenName());
        return names;
    }

    std::vector<std::string> calls;
    engine::GameObject* root = nullptr;
};

TEST_F(UIManagerTest, RegistersEveryScreenBelowItHiddenAndLateInitsThemInOrder) {
    Screen("Menu");
    engine::GameObject& group = root->CreateChild("Group");
    // An inactive parent must not hide its screens from the manager: Nested is still expected to
    // get Init and LateInit, in its place between Menu and Stages.
    group.SetActive(false);
    Screen("Nested", &group);
    Screen("Stages");
    root->AddComponent<UIManager>();
    // Init has to be finished by the time AddComponent returns, with no LateInit yet. All Inits
    // therefore come before the first LateInit, and a screen may count on the others being
    // initialised in its LateInit.
    EXPECT_EQ(calls, (std::vector<std::string>{"Menu.Init", "Nested.Init", "Stages.Init"}));
    player->Frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"Menu.Init", "Nested.Init", "Stages.Init", "Menu.LateInit",
                                               "Nested.LateInit", "Stages.LateInit"}));
    for (const char* name : {"Menu", "Nested", "Stages"}) {
        ASSERT_NE(UIManager::GetScreenByName(ScreenName{name}), nullptr) << name;
        EXPECT_FALSE(UIManager::GetScreenByName(ScreenName{name})->IsVisible()) << name;
    }
    // An object without a screen component does not become a name, even when it has screens below
    // it.
    EXPECT_EQ(UIManager::GetScreenByName(ScreenName{"Group"}), nullptr);
    EXPECT_EQ(UIManager::GetMainCanvas(), root);
}

// The first one found keeps the name. The error carries the full path of the one left out, since
// the name alone would not tell the two apart.
TEST_F(UIManagerTest, ASecondScreenOfTheSameNameIsLeftOutWithAnError) {
    RecordingScreen& first = Screen("Menu");
    engine::GameObject& group = root->CreateChild("Group");
    Screen("Menu", &group);
    engine::LogCapture log;
    root->AddComponent<UIManager>();
    EXPECT_TRUE(log.Contains("two screens are named Menu; UIManager/Group/Menu is left out"));
    EXPECT_EQ(log.Count(engine::LogType::Error), 1);
    EXPECT_EQ(UIManager::GetScreenByName(ScreenName{"Menu"}), &first);
    EXPECT_EQ(UIManager::GetInstance()->GetScreenCount(), 1);
}

// A bare string never reaches the manager: a screen is named by its class's constant, so a misspelt
// name is a build error and not a warning at run time.
static_assert(!std::is_convertible_v<const char*, ScreenName>);
static_assert(!std::is_convertible_v<std::string, ScreenName>);
// The cast selects the signature that takes a name and a parameter, as decltype needs one definite
// function type. The check then proves that a plain string is refused in the call itself.
static_assert(!std::is_invocable_v<
              decltype(static_cast<void (*)(ScreenName, UIManager::ParameterPtr)>(&UIManager::Show)),
              const char*, UIManager::ParameterPtr>);

TEST_F(UIManagerTest, UnknownNamesLogTheWarningAndChangeNothing) {
    Screen("Menu");
    Manager();
    UIManager::Show(ScreenName{"Menu"});
    // Cleared after Menu is up, so that an empty journal at the end proves the failed requests
    // neither hid Menu nor showed it again.
    calls.clear();
    engine::LogCapture log;
    UIManager::Show(ScreenName{"Nowhere"});
    UIManager::Hide(ScreenName{"Nowhere"});
    ASSERT_EQ(log.Entries().size(), 2u);
    EXPECT_EQ(log.Entries()[0].type, engine::LogType::Warning);
    // The text is compared whole, and the part in braces tells which call failed. Rewording either
    // warning in the manager breaks this test.
    EXPECT_EQ(log.Entries()[0].message, "[UIManager]: {ShowScreen} Tela Nowhere nao encontrada.");
    EXPECT_EQ(log.Entries()[1].message, "[UIManager]: {HideScreen} Tela Nowhere nao encontrada.");
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(UIManager::GetInstance()->GetCurrentScreen(), UIManager::GetScreenByName(ScreenName{"Menu"}));
    EXPECT_TRUE(UIManager::GetScreenByName(ScreenName{"Menu"})->IsVisible());
}

// Uses no fixture, so there is no root object and no manager instance. The static calls must cope
// with that: Show and Hide warn as for an unknown name, the lookups give null, and going back must
// simply return.
TEST(UIManagerWithoutSceneTest, WithNoManagerEveryNameIsUnknown) {
    engine::LogCapture log;
    UIManager::Show(ScreenName{"Menu"});
    UIManager::Hide(ScreenName{"Menu"});
    UIManager::BackToPreviousScreen();
    EXPECT_EQ(UIManager::GetScreenByName(ScreenName{"Menu"}), nullptr);
    EXPECT_EQ(UIManager::GetMainCanvas(), nullptr);
    EXPECT_TRUE(log.Contains("[UIManager]: {ShowScreen} Tela Menu nao encontrada."));
    EXPECT_TRUE(log.Contains("[UIManager]: {HideScreen} Tela Menu nao encontrada."));
}

TEST_F(UIManagerTest, ShowRunsTheHooksInOrderAndSwitchesTheCurrentScreen) {
    Screen("Menu");
    Screen("Stages");
    Manager();
    UIManager::Show(ScreenName{"Menu"});
    UIManager::Show(ScreenName{"Stages"});
    // The old screen is hidden before the new one is shown. The first Show has no Hide before it
    // because nothing was current yet.
    EXPECT_EQ(calls, (std::vector<std::string>{"Menu.Show", "Menu.Hide", "Stages.Show"}));
    EXPECT_EQ(UIManager::GetInstance()->GetCurrentScreen(), UIManager::GetScreenByName(ScreenName{"Stages"}));
    EXPECT_FALSE(UIManager::GetScreenByName(ScreenName{"Menu"})->IsVisible());
    EXPECT_EQ(StackNames(), std::vector<std::string>{"Menu"});
    EXPECT_EQ(UIManager::GetInstance()->GetActiveScreens(),
              std::vector<UIScreen*>{UIManager::GetScreenByName(ScreenName{"Stages"})});
}

// A popup lies over the current screen instead of replacing it: Stages stays current and visible,
// and the stack holds just Menu both while the popup is up and after it has gone.
TEST_F(UIManagerTest, APopupLeavesTheCurrentScreenAndTheBackStackAlone) {
    Screen("Menu");
    Screen("Stages");
    Popup("ExitPopup");
    Manager();
    UIManager::Show(ScreenName{"Menu"});
    UIManager::Show(ScreenName{"Stages"});
    UIManager::Show(ScreenName{"ExitPopup"});
    EXPECT_EQ(UIManager::GetInstance()->GetCurrentScreen(), UIManager::GetScreenByName(ScreenName{"Stages"}));
    EXPECT_TRUE(UIManager::GetScreenByName(ScreenName{"Stages"})->IsVisible());
    EXPECT_TRUE(UIManager::GetScreenByName(ScreenName{"ExitPopup"})->IsVisible());
    EXPECT_EQ(StackNames(), std::vector<std::string>{"Menu"});
    UIManager::Hide(ScreenName{"ExitPopup"});
    player->Seconds(PopupScreen::HideDuration);
    EXPECT_EQ(StackNames(), std::vector<std::string>{"Menu"});
    EXPECT_EQ(UIManager::GetInstance()->GetCurrentScreen(), UIManager::GetScreenByName(ScreenName{"Stages"}));
}

// Each row is a walk through the screens; "<" goes back, "!" hides the current screen by name.
struct Walk {
    // Becomes the last part of the test's name through the generator at the end of the list, so it
    // must be unique and made of letters, digits or underscores.
    const char* name;
    std::vector<std::string> moves;
    // Expected names once all moves are done, oldest first.
    std::vector<std::string> stack;
    // Expected current screen, or "none" when the walk ends without one.
    const char* current;
};

class UIManagerWalkTest : public UIManagerTest, public ::testing::WithParamInterface<Walk> {};

TEST_P(UIManagerWalkTest, LeavesTheBackStackAsExpected) {
    // A screen that is not stackable leaves no entry when another replaces it, so going back never
    // lands on it.
    Screen("Loading").SetIsStackable(false);
    Screen("Menu");
    Screen("Stages");
    Screen("KanaTable");
    Screen("InGame");
    Manager();
    for (const std::string& move : GetParam().moves) {
        if (move == "<")
            UIManager::BackToPreviousScreen();
        else if (move[0] == '!')
            UIManager::Hide(ScreenName{move.substr(1)});
        else
            UIManager::Show(ScreenName{move});
    }
    EXPECT_EQ(StackNames(), GetParam().stack);
    UIScreen* current = UIManager::GetInstance()->GetCurrentScreen();
    EXPECT_EQ(current != nullptr ? current->GetGameObject().GetName() : "none", GetParam().current);
    // Exactly the current screen may be visible. With "none" no name matches, so all five must be
    // hidden.
    for (const char* name : {"Loading", "Menu", "Stages", "KanaTable", "InGame"}) {
        // The std::string is needed: comparing two const char* would compare addresses, not text.
        EXPECT_EQ(UIManager::GetScreenByName(ScreenName{name})->IsVisible(),
                  name == std::string(GetParam().current))
            << name;
    }
}

// The rows rest on one rule: showing a name already in the stack cuts the stack from that entry
// up, and otherwise the screen being left is pushed. In TableBackThenMenuByName the stack grows to
// Menu, Stages; going back to Stages leaves Menu; showing Menu by name then removes that too. In
// StaleEntryHealsOnTheNextReturn, Menu stays listed after the first "<" since nothing was current,
// is not pushed twice when Stages replaces it, and goes with the second "<".
INSTANTIATE_TEST_SUITE_P(
    Walks, UIManagerWalkTest,
    ::testing::Values(
        Walk{"TableBackThenMenuByName", {"Menu", "Stages", "KanaTable", "<", "Menu"}, {}, "Menu"},
        Walk{"ShowingTheTopOfTheStackIsGoingBack", {"Menu", "Stages", "Menu"}, {}, "Menu"},
        Walk{"BackTwice", {"Menu", "Stages", "KanaTable", "<", "<"}, {}, "Menu"},
        Walk{"BackWithAnEmptyStackDoesNothing", {"Menu", "<"}, {}, "Menu"},
        Walk{"NotStackableIsSkipped", {"Loading", "Menu", "<"}, {}, "Menu"},
        Walk{"DeepStack",
             {"Menu", "Stages", "InGame", "KanaTable"},
             {"Menu", "Stages", "InGame"},
             "KanaTable"},
        Walk{"ShowingTheCurrentAgainKeepsTheStack", {"Menu", "Stages", "Stages"}, {"Menu"}, "Stages"},
        Walk{"NoDuplicateOfTheTop", {"Menu", "Stages", "!Stages", "Menu", "Stages"}, {"Menu"}, "Stages"},
        Walk{"HidingTheCurrentLeavesNone", {"Menu", "Stages", "!Stages"}, {"Menu"}, "none"},
        // With no current screen the switch leaves the stack alone, so the entry stays until Menu is left and
        // shown again.
        Walk{"BackAfterHidingTheCurrent", {"Menu", "Stages", "!Stages", "<"}, {"Menu"}, "Menu"},
        Walk{"StaleEntryHealsOnTheNextReturn", {"Menu", "Stages", "!Stages", "<", "Stages", "<"}, {}, "Menu"},
        Walk{"ShowingAScreenDeepInTheStackGoesBackToIt",
             {"Menu", "Stages", "InGame", "KanaTable", "Stages"},
             {"Menu"},
             "Stages"},
        Walk{"ACircleLeavesNoTrail",
             {"Menu", "Stages", "InGame", "KanaTable", "Menu", "Stages", "InGame", "KanaTable", "Menu"},
             {},
             "Menu"}),
    [](const ::testing::TestParamInfo<Walk>& info) { return std::string(info.param.name); });

// Menu, stages, a stage, its end and the menu again, as a player goes round: the stack never grows past the
// screens of one round.
TEST_F(UIManagerTest, GoingRoundAThousandTimesKeepsTheBackStackBounded) {
    for (const char* name : {"Menu", "Stages", "InGame", "GameOver"})
        Screen(name);
    Manager();
    // Measured after each Show, so a peak in the middle of a round counts as well as the state at
    // its end.
    std::size_t deepest = 0;
    for (int round = 0; round < 1000; ++round) {
        for (const char* name : {"Menu", "Stages", "InGame", "GameOver"}) {
            UIManager::Show(ScreenName{name});
            deepest = std::max(deepest, UIManager::GetInstance()->GetBackScreenStack().size());
        }
    }
    // Closes the last round. GameOver is current with Menu, Stages and InGame stacked, the peak of
    // 3; showing Menu finds it at the bottom and cuts all three.
    UIManager::Show(ScreenName{"Menu"});
    EXPECT_EQ(deepest, 3u);
    EXPECT_TRUE(StackNames().empty());
}

// A screen that only passes through (a loading screen that finds nothing to load) shows the next one from
// its own Show: that change waits until the first is done, so the first ends hidden and unlisted.
TEST_F(UIManagerTest, AShowAskedForDuringAShowRunsOnceTheFirstIsDone) {
    Screen("Loading").showNext = "Menu";
    Screen("Menu");
    Manager();
    UIManager::Show(ScreenName{"Loading"});
    // Had the inner change run at once, Menu would have been shown before the manager finished
    // with Loading. Waiting gives a normal switch, with Loading hidden before Menu appears.
    EXPECT_EQ(calls, (std::vector<std::string>{"Loading.Show", "Loading.Hide", "Menu.Show"}));
    EXPECT_EQ(UIManager::GetInstance()->GetCurrentScreen(), UIManager::GetScreenByName(ScreenName{"Menu"}));
    EXPECT_EQ(UIManager::GetInstance()->GetActiveScreens(),
              std::vector<UIScreen*>{UIManager::GetScreenByName(ScreenName{"Menu"})});
    EXPECT_FALSE(UIManager::GetScreenByName(ScreenName{"Loading"})->IsVisible());
    // Loading is stackable here, unlike in the walks, so the deferred switch pushes it as any
    // other would.
    EXPECT_EQ(StackNames(), std::vector<std::string>{"Loading"});
    // And the next change runs at once again.
    UIManager::Hide(ScreenName{"Menu"});
    EXPECT_FALSE(UIManager::GetScreenByName(ScreenName{"Menu"})->IsVisible());
}

// A repeated Show is not ignored: the screen goes through a full Hide and Show, so it starts
// afresh.
TEST_F(UIManagerTest, ShowingTheCurrentScreenAgainHidesAndShowsIt) {
    Screen("Menu");
    Screen("Stages");
    Manager();
    UIManager::Show(ScreenName{"Menu"});
    UIManager::Show(ScreenName{"Stages"});
    calls.clear();
    UIManager::Show(ScreenName{"Stages"});
    EXPECT_EQ(calls, (std::vector<std::string>{"Stages.Hide", "Stages.Show"}));
    EXPECT_TRUE(UIManager::GetScreenByName(ScreenName{"Stages"})->IsVisible());
}

TEST_F(UIManagerTest, GoingBackHandsTheVeryParameterObjectBack) {
    Screen("Stages");
    Screen("KanaTable");
    Manager();
    auto parameter = std::make_shared<NamedParameter>(2);
    UIManager::Show(ScreenName{"Stages"}, parameter);
    UIManager::Show(ScreenName{"KanaTable"}, std::make_shared<NamedParameter>(7));
    UIManager::BackToPreviousScreen();
    UIScreen* stages = UIManager::GetScreenByName(ScreenName{"Stages"});
    // Compares addresses, not values: the stack entry must keep the shared object itself. The 7
    // given to KanaTable differs from the 2, so a mix-up between the screens would show as well.
    EXPECT_EQ(stages->GetParameters().get(), parameter.get());
    ASSERT_NE(stages->GetParametersAs<NamedParameter>(), nullptr);
    EXPECT_EQ(stages->GetParametersAs<NamedParameter>()->value, 2);
}

// A refresh runs the screen's Show directly with the parameter it already holds. Unlike showing
// the current screen again through the manager, no Hide comes first and the stack is not touched.
// On a hidden screen it only logs at Info level.
TEST_F(UIManagerTest, RefreshUIShowsAgainWithoutTheManager) {
    Screen("Menu");
    Screen("Stages");
    Manager();
    auto parameter = std::make_shared<NamedParameter>(4);
    UIManager::Show(ScreenName{"Menu"});
    UIManager::Show(ScreenName{"Stages"}, parameter);
    calls.clear();
    engine::LogCapture log;
    UIManager::GetScreenByName(ScreenName{"Menu"})->RefreshUI();
    EXPECT_TRUE(
        log.Contains("[UIScreen]: {RefreshUI} Tentando atualizar tela que não está visível. Nenhuma ação "
                     "será executada."));
    EXPECT_EQ(log.Entries().at(0).type, engine::LogType::Info);
    EXPECT_TRUE(calls.empty());
    UIManager::GetScreenByName(ScreenName{"Stages"})->RefreshUI();
    EXPECT_EQ(calls, std::vector<std::string>{"Stages.Show"});
    EXPECT_EQ(UIManager::GetScreenByName(ScreenName{"Stages"})->GetParameters().get(), parameter.get());
    EXPECT_EQ(StackNames(), std::vector<std::string>{"Menu"});
}

TEST_F(UIManagerTest, OverlapsCountOnlyVisibleScreensBelowAndNeverGoNegative) {
    UIScreen& menu = Screen("Menu");
    UIScreen& hiddenBelow = Screen("Stages");
    RecordingPopup& popup = Popup("Popup");
    RecordingPopup& second = Popup("Second");
    Manager();
    UIManager::Show(ScreenName{"Stages"});
    UIManager::Show(ScreenName{"Menu"});
    UIManager::Show(ScreenName{"Popup"});
    UIManager::Show(ScreenName{"Second"});
    // Popup adds one to Menu, then Second adds one to Menu and one to Popup, giving 2 and 1.
    // Stages was hidden when Menu replaced it, so neither popup counts against it.
    EXPECT_EQ(menu.GetOverlapCount(), 2);
    EXPECT_EQ(popup.GetOverlapCount(), 1);
    EXPECT_EQ(hiddenBelow.GetOverlapCount(), 0);
    // A second popup over the first is not overlapped by it in return.
    EXPECT_EQ(second.GetOverlapCount(), 0);

    // These popups have no panel, so they hide at once and the counts can be read without waiting.
    UIManager::Hide(ScreenName{"Second"});
    EXPECT_EQ(menu.GetOverlapCount(), 1);
    EXPECT_EQ(popup.GetOverlapCount(), 0);
    engine::LogCapture log;
    UIManager::Hide(ScreenName{"Second"});  // hidden already: no notifications
    EXPECT_EQ(log.Entries().size(), 0u);
    EXPECT_EQ(menu.GetOverlapCount(), 1);
    EXPECT_TRUE(menu.IsOverlapped());
    UIManager::Hide(ScreenName{"Popup"});
    EXPECT_EQ(menu.GetOverlapCount(), 0);
    EXPECT_FALSE(menu.IsOverlapped());
    // Ends without a matching start must stop at 0. A count of -3 would swallow the next three
    // overlaps and leave Menu reacting to input beneath a popup.
    for (int i = 0; i < 3; ++i)
        menu.OnOverlappedEnd(popup);
    EXPECT_EQ(menu.GetOverlapCount(), 0);
}

TEST_F(UIManagerTest, OverlapTriggerDecidesWhichNotificationsFire) {
    struct Row {
        OverlapTrigger setting;
        // Expected answers of IsOverlapTriggerFired for each question. Both answers yes to Start
        // and End too, while asking for None gives false even when None is the setting.
        bool start, end, both, none;
        // With Start alone, Show raises Menu's count to 1 and Hide never lowers it, so it stays 1.
        // With End alone, nothing is added and the end has nothing to take away, so it stays 0.
        int countWhileShown, countAfterHide;
    };
    const Row rows[] = {
        {OverlapTrigger::None, false, false, false, false, 0, 0},
        {OverlapTrigger::Start, true, false, false, false, 1, 1},
        {OverlapTrigger::End, false, true, false, false, 0, 0},
        {OverlapTrigger::Both, true, true, true, false, 1, 0},
    };
    UIScreen& menu = Screen("Menu");
    RecordingPopup& popup = Popup("Popup");
    Manager();
    UIManager::Show(ScreenName{"Menu"});
    for (const Row& row : rows) {
        // Adds the setting's number to a failure message, since all rows share the same checks.
        SCOPED_TRACE(static_cast<int>(row.setting));
        popup.SetOverlapTriggerFired(row.setting);
        EXPECT_EQ(popup.IsOverlapTriggerFired(OverlapTrigger::Start), row.start);
        EXPECT_EQ(popup.IsOverlapTriggerFired(OverlapTrigger::End), row.end);
        EXPECT_EQ(popup.IsOverlapTriggerFired(OverlapTrigger::Both), row.both);
        EXPECT_EQ(popup.IsOverlapTriggerFired(OverlapTrigger::None), row.none);
        // The Start row leaves a count of 1 behind. Without the reset, the End row would read 1
        // while the popup is shown instead of 0. Surplus ends are harmless as the count stops at
        // 0.
        menu.OnOverlappedEnd(popup);  // from zero each time
        for (int i = 0; i < 3; ++i)
            menu.OnOverlappedEnd(popup);
        UIManager::Show(ScreenName{"Popup"});
        EXPECT_EQ(menu.GetOverlapCount(), row.countWhileShown);
        UIManager::Hide(ScreenName{"Popup"});
        player->Seconds(PopupScreen::HideDuration);
        EXPECT_EQ(menu.GetOverlapCount(), row.countAfterHide);
    }
}

TEST_F(UIManagerTest, AnOverlappedScreenIgnoresTheBackKeyUntilThePopupIsHiddenThroughTheManager) {
    RecordingScreen& menu = Screen("Menu");
    menu.SetEnableDeviceBackButton(true);
    Popup("Popup");
    Manager();
    UIManager::Show(ScreenName{"Menu"});
    UIManager::Show(ScreenName{"Popup"});
    player->Frames(1);
    calls.clear();
    player->PressBack();
    // Menu asks for the back key but is overlapped, and the popup does not ask for it. A press
    // reaching either would be journalled.
    EXPECT_TRUE(calls.empty());
    UIManager::Hide(ScreenName{"Popup"});
    player->Seconds(PopupScreen::HideDuration);
    calls.clear();
    player->PressBack();
    EXPECT_EQ(calls, std::vector<std::string>{"Menu.DeviceBack"});
}

TEST_F(UIManagerTest, TheBackKeyReachesOnlyScreensThatAskForIt) {
    RecordingScreen& stages = Screen("Stages");
    stages.SetEnableDeviceBackButton(true);
    // Makes the back handler call UIManager::Show, so a single key press sets off a whole screen
    // change.
    stages.backTo = "Menu";
    RecordingScreen& menu = Screen("Menu");
    Manager();
    UIManager::Show(ScreenName{"Menu"});
    UIManager::Show(ScreenName{"Stages"});
    player->Frames(1);
    calls.clear();
    player->PressBack();
    // The handler runs first, then the switch it asks for. Menu was the top of the stack, so
    // showing it by name takes its entry off and leaves the stack empty.
    EXPECT_EQ(calls, (std::vector<std::string>{"Stages.DeviceBack", "Stages.Hide", "Menu.Show"}));
    EXPECT_TRUE(menu.IsVisible());
    calls.clear();
    player->PressBack();  // the menu takes no back key
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(StackNames().empty());
}

TEST_F(UIManagerTest, SafeAreaAnchorsAreRewrittenOnlyWhenTheAreaChanges) {
    UIScreen& menu = Screen("Menu");
    menu.SetSafeAreaEnabled(true);
    engine::GameObject& frame = menu.GetGameObject().CreateChild("SafeFrame");
    // Menu has a child frame fitted to the safe area. Own names no transform and must fall back to
    // its own, which is checked after the manager is added.
    menu.SetSafeAreaTransform(&frame.GetRectTransform());
    UIScreen& own = Screen("Own");
    own.SetSafeAreaEnabled(true);
    // Set before the manager exists so that the first fit already uses it. The values are x, y,
    // width and height on a 1080 by 1920 screen: the lower anchor is 96 / 1920 = 0.05 and the
    // upper (96 + 1728) / 1920 = 0.95.
    engine::Screen::SetSafeArea({0.0f, 96.0f, 1080.0f, 1728.0f});
    Manager();
    EXPECT_EQ(own.GetSafeAreaTransform(), &own.GetGameObject().GetRectTransform());
    engine::RectTransform& rect = frame.GetRectTransform();
    EXPECT_FLOAT_EQ(rect.GetAnchorMin().y, 0.05f);
    EXPECT_FLOAT_EQ(rect.GetAnchorMax().y, 0.95f);
    EXPECT_FLOAT_EQ(rect.GetAnchorMax().x, 1.0f);

    UIManager::Show(ScreenName{"Menu"});
    player->Frames(1);
    // The version changes when the rectangle is written, so an equal number after three frames
    // proves that the anchors were left alone, which equal anchor values would not.
    unsigned version = rect.GetVersion();
    player->Frames(3);
    EXPECT_EQ(rect.GetVersion(), version);
    // Now the margins are at the sides: 54 / 1080 = 0.05 and (54 + 972) / 1080 = 0.95, with the
    // full height in use.
    engine::Screen::SetSafeArea({54.0f, 0.0f, 972.0f, 1920.0f});
    player->Frames(1);
    EXPECT_NE(rect.GetVersion(), version);
    EXPECT_FLOAT_EQ(rect.GetAnchorMin().x, 0.05f);
    EXPECT_FLOAT_EQ(rect.GetAnchorMax().x, 0.95f);
    EXPECT_FLOAT_EQ(rect.GetAnchorMin().y, 0.0f);
}

TEST_F(UIManagerTest, IsVisibleInsideScreenTellsOnScreenFromOffScreen) {
    Manager();
    // Stretches the root over its whole area with no extra size, so the item's position is
    // measured within the full screen.
    root->GetRectTransform().SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    root->GetRectTransform().SetSizeDelta({0.0f, 0.0f});
    engine::GameObject& item = root->CreateChild("Item");
    item.GetRectTransform().SetSizeDelta({100.0f, 100.0f});
    EXPECT_TRUE(UIManager::IsVisibleInsideScreen(item.GetRectTransform()));
    // Far more than the item's own size of 100, so no edge of it remains on screen.
    item.GetRectTransform().SetAnchoredPosition({0.0f, 2000.0f});
    EXPECT_FALSE(UIManager::IsVisibleInsideScreen(item.GetRectTransform()));
}

class PopupScreenTest : public UIManagerTest {
protected:
    // Builds a popup with all its animated parts; call it before Manager(). The resting values are
    // deliberately not defaults, with the panel at y = 40 and the dimming at alpha 0.6, so a test
    // can tell restoring them from resetting to 0 or 1.
    RecordingPopup& AnimatedPopup() {
        RecordingPopup& popup = Popup("Popup");
        engine::GameObject& dim = popup.GetGameObject().CreateChild("Fade");
        auto& fade = dim.AddComponent<engine::Image>();
        fade.SetColor({0.0f, 0.0f, 0.0f, 0.6f});
        engine::GameObject& panel = popup.GetGameObject().CreateChild("Container");
        panel.GetRectTransform().SetAnchoredPosition({0.0f, 40.0f});
        auto& group = panel.AddComponent<engine::CanvasGroup>();
        popup.SetContainer(&panel);
        popup.SetContainerFader(&group);
        popup.SetFade(&fade);
        // The locals hide the members of the same name, hence this->.
        this->fade = &fade;
        this->group = &group;
        this->panel = &panel;
        return popup;
    }
    // Borrowed pointers to the popup's parts, null until AnimatedPopup() has run. The scene's
    // objects own the components.
    engine::Image* fade = nullptr;
    engine::CanvasGroup* group = nullptr;
    engine::GameObject* panel = nullptr;
};

TEST_F(PopupScreenTest, ShowSpringsThePanelAndFadesTheDimmingIn) {
    RecordingPopup& popup = AnimatedPopup();
    Manager();
    UIManager::Show(ScreenName{"Popup"});
    EXPECT_FLOAT_EQ(panel->GetRectTransform().GetLocalScale().x, PopupScreen::ShowScaleFrom);
    EXPECT_FLOAT_EQ(fade->GetAlpha(), 0.0f);
    player->Seconds(PopupScreen::FadeDuration);
    // The fade ends at the alpha the image was given, not at full opacity.
    EXPECT_FLOAT_EQ(fade->GetAlpha(), 0.6f);
    calls.clear();
    // Stops 0.02 seconds short of the end, where the completion hook must not have run yet. The
    // two frames that follow carry the animation over the end, and the hook must run exactly once.
    player->Seconds(PopupScreen::ShowDuration - PopupScreen::FadeDuration - 0.02f);
    EXPECT_TRUE(calls.empty());
    player->Frames(2);
    EXPECT_EQ(calls, std::vector<std::string>{"Popup.ShowAnimationComplete"});
    EXPECT_FLOAT_EQ(panel->GetRectTransform().GetLocalScale().x, 1.0f);
    EXPECT_TRUE(popup.IsVisible());
}

TEST_F(PopupScreenTest, HideSlidesOutWhileStillVisibleThenRestoresThePanel) {
    RecordingPopup& popup = AnimatedPopup();
    Manager();
    UIManager::Show(ScreenName{"Popup"});
    player->Seconds(PopupScreen::ShowDuration);
    // Hides the popup directly, without the manager, so what is measured here is the popup's own
    // animation.
    popup.Hide();
    player->Seconds(PopupScreen::HideDuration - 0.02f);
    EXPECT_TRUE(popup.IsVisible());
    // More than 100 units below the resting place of 40, so under -60: the panel leaves downwards
    // while it fades.
    EXPECT_LT(panel->GetRectTransform().GetAnchoredPosition().y, 40.0f - 100.0f);
    EXPECT_LT(group->GetAlpha(), 0.6f);
    player->Frames(2);
    EXPECT_FALSE(popup.IsVisible());
    // Everything the slide changed is put back once the popup is hidden, otherwise the next show
    // would start from a displaced, faded panel.
    EXPECT_FLOAT_EQ(panel->GetRectTransform().GetAnchoredPosition().y, 40.0f);
    EXPECT_FLOAT_EQ(panel->GetRectTransform().GetLocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(group->GetAlpha(), 1.0f);
    EXPECT_FLOAT_EQ(fade->GetAlpha(), 0.6f);
}

TEST_F(PopupScreenTest, ShownAgainMidSlideComesBackFromItsRestingPlace) {
    RecordingPopup& popup = AnimatedPopup();
    Manager();
    UIManager::Show(ScreenName{"Popup"});
    player->Seconds(PopupScreen::ShowDuration);
    popup.Hide();
    player->Seconds(PopupScreen::HideDuration / 2.0f);
    UIManager::Show(ScreenName{"Popup"});
    // Waits long enough for the interrupted slide-out to have ended as well. If it were still
    // running, it would hide the popup or move the panel within this time. Taking the mid-slide
    // position as the resting one would also show, as a y below 40.
    player->Seconds(PopupScreen::ShowDuration + PopupScreen::HideDuration);
    EXPECT_TRUE(popup.IsVisible());
    EXPECT_FLOAT_EQ(panel->GetRectTransform().GetAnchoredPosition().y, 40.0f);
    EXPECT_FLOAT_EQ(group->GetAlpha(), 1.0f);
    EXPECT_FLOAT_EQ(fade->GetAlpha(), 0.6f);
}

// Pointer, Enter on the focused button and the back key: none reaches a popup on its way out, and all of
// them do again once it is shown anew.
TEST_F(PopupScreenTest, WhileItSlidesOutItTakesNoInput) {
    RecordingPopup& popup = AnimatedPopup();
    popup.SetEnableDeviceBackButton(true);
    engine::GameObject& play = panel->CreateChild("Play");
    play.GetRectTransform().SetSizeDelta({300.0f, 120.0f});
    play.AddComponent<engine::Image>();
    // Goes through the global journal because the lambda captures nothing, with the same null
    // check as Note.
    play.AddComponent<engine::Button>().onClick.Add([] {
        if (journal != nullptr)
            journal->push_back("Play.Click");
    });
    Manager();
    const std::string path = "UIManager/Popup/Container/Play";
    UIManager::Show(ScreenName{"Popup"});
    player->Seconds(PopupScreen::ShowDuration);
    // Focus has to be on the button before the popup starts to leave, or Enter would have no
    // target and the check would prove nothing.
    player->PressKey(9);  // Tab: the ring comes to the only button
    calls.clear();
    popup.Hide();
    player->PressKey(13);  // Enter
    // The tap itself must succeed although no click may follow, so its result does not tell
    // whether the button reacted.
    ASSERT_TRUE(player->Tap(path));
    player->PressBack();
    // Guards the check after it: had the popup already been hidden, an empty journal would say
    // nothing about the slide-out. The message text after a check is evaluated only on failure, so
    // calls.front() is never reached with an empty journal.
    EXPECT_TRUE(popup.IsVisible()) << "the slide-out was over before the presses";
    EXPECT_TRUE(calls.empty()) << calls.front();

    player->Seconds(PopupScreen::HideDuration);
    UIManager::Show(ScreenName{"Popup"});
    player->Seconds(PopupScreen::ShowDuration);
    calls.clear();
    ASSERT_TRUE(player->Tap(path));
    player->PressBack();
    // The same tap and key now get through, in the order they were made, which shows that the
    // block ends with the next show. Enter is not tried again here.
    EXPECT_EQ(calls, (std::vector<std::string>{"Play.Click", "Popup.DeviceBack"}));
}

// With no container there is nothing to slide, so the popup is hidden by the time Hide returns,
// with no frame in between.
TEST_F(PopupScreenTest, WithoutAPanelHideIsImmediate) {
    RecordingPopup& popup = Popup("Bare");
    Manager();
    UIManager::Show(ScreenName{"Bare"});
    popup.Hide();
    EXPECT_FALSE(popup.IsVisible());
}

}  // namespace
