/*
 * Runs Game through starting a stage, answering, ending, leaving and resuming, and checks what
 * reaches the services behind it. SetUp builds a small scene with the managers Game works with,
 * points the reminders at the test's data directory and waits for the cloud services to finish
 * initializing. The tests then call Game directly and read the results back from the analytics
 * log, PlayerPrefs, NotificationManager or the selected stage. The service managers are shared by
 * the whole process, so they are reset both before and after each test.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/PlayerProgressManager.h"
#include "core/TimeManager.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "game/Game.h"
#include "game/IPlayScreen.h"
#include "persistence/BriskoLogger.h"
#include "platform/CommandRunner.h"
#include "platform/DesktopNotificationHandler.h"
#include "platform/JsonLinesAnalytics.h"
#include "platform/RemoteConfigService.h"
#include "platform/Services.h"
#include "services/AnalyticsManager.h"
#include "services/CloudServicesManager.h"
#include "services/ICloudServicesObserver.h"
#include "services/NotificationController.h"
#include "services/NotificationManager.h"
#include "services/RateManager.h"
#include "services/RemoteConfigManager.h"
#include "services/SorabiRemoteConfigHandler.h"
#include "stages/StageManager.h"
#include "support/AnalyticsLog.h"
#include "support/TestEnvironment.h"
#include "ui/Menu.h"
#include "uikit/UIManager.h"

namespace {

using Com::BriskoGameStudio::UI::UIManager;
using Com::BriskoGameStudio::UI::Screens::UIScreen;

// Stands in for the play screen under "InGame". Its stage methods do nothing, so answers come only
// from the calls a test makes on Game, and no stage ever reports itself complete.
class PlayScreen : public UIScreen, public IPlayScreen {
public:
    void PlayStage() override {}
    void ContinueStage() override {}
    bool IsStageComplete() const override { return false; }
};

// Records only that initialization has ended; the result passed to the callback is ignored.
struct Waiter : ICloudServicesObserver {
    bool done = false;
    void OnCloudServicesInitializationComplete(bool) override { done = true; }
};

// The platform services go down first, then the managers that sit on them.
void ResetServices() {
    platform::Services::Shutdown();
    AnalyticsManager::Reset();
    CloudServicesManager::Reset();
    RemoteConfigManager::Reset();
    Com::BriskoGameStudio::Logger::BriskoLogger::Reset();
}

// The game flow with the services it reports to: analytics into the data directory, reminders kept in the
// schedule file, the rating prompt's counter.
class GameServicesTest : public sorabi::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ResetServices();
        stageManager = &engine::GameObject::Create("StageManager").AddComponent<StageManager>();
        engine::GameObject& manager = engine::GameObject::Create("UIManager");
        menu = &manager.CreateChild("Menu").AddComponent<UIScreen>();
        manager.CreateChild("InGame").AddComponent<PlayScreen>();
        manager.AddComponent<UIManager>();
        engine::GameObject::Create("Timer").AddComponent<TimeManager>();
        rateManager = &engine::GameObject::Create("RateManager").AddComponent<RateManager>();
        engine::GameObject::Create("NotificationManager").AddComponent<NotificationManager>();
        // The handler keeps its files in the test's own data directory and gets a fake command
        // runner, so no reminder goes through a real desktop command.
        platform::Services::SetNotificationHandlerFactory([this](const auto&) {
            platform::DesktopNotificationHandler::Options options;
            options.dataDirectory = DataDir();
            options.runner = std::make_shared<platform::FakeCommandRunner>();
            options.background = false;
            return std::make_unique<platform::DesktopNotificationHandler>(std::move(options));
        });
        game = std::make_unique<Game>(GameSettings{});
        Waiter waiter;
        CloudServicesManager::GetInstance().Init(&waiter);
        // The waiter is a local of SetUp, so frames are stepped here until the callback has set
        // it, and a test body starts with initialization over.
        sorabi::test::StepUntil([&] { return waiter.done; }, 5);
    }
    void TearDown() override {
        // Game goes first, while the services and the scene it was built on still stand.
        game.reset();
        ResetServices();
        EngineTest::TearDown();
    }

    // Only the names are kept, in the order the log reader returns them, so a test can compare a
    // whole run as one list.
    std::vector<std::string> EventNames() {
        std::vector<std::string> names;
        for (const auto& event : sorabi::test::ReadAnalyticsEvents(DataDir()))
            names.push_back(event["name"]);
        return names;
    }

    // The game mode is held by both StageManager and Game, so both are set together; the stage
    // mode is set on StageManager alone.
    void Modes(GameMode gameMode, StageMode stageMode) {
        stageManager->SetStageMode(stageMode);
        stageManager->SetGameMode(gameMode);
        game->SetGameMode(gameMode);
    }

    StageManager* stageManager = nullptr;
    UIScreen* menu = nullptr;
    RateManager* rateManager = nullptr;
    std::unique_ptr<Game> game;
};

TEST_F(GameServicesTest, AStageReportsItsStartAndEveryAnswer) {
    Modes(GameMode::Katakana, StageMode::TimeAttack);
    game->GoToGame(3);
    game->OnCorrectAnswer("ka");
    game->OnWrongAnswer("ki");
    Modes(GameMode::Hiragana, StageMode::Learning);
    game->GoToGame(1);
    // The log runs on across both stages, so the eight names are one sequence: three for the first
    // start, one for each answer, three for the second start. Only the last name of a start
    // depends on the stage mode. Names are matched exactly, "correctAswer" included, so a
    // respelled event fails here.
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"levelStart", "play", "playTimeAttack", "correctAswer",
                                                      "wrongAnswer", "levelStart", "play", "playLearning"}));
}

TEST_F(GameServicesTest, EveryFinishedStageCountsForTheRatingPromptWonOrLost) {
    Modes(GameMode::Hiragana, StageMode::TimeAttack);
    game->GoToGameOver(false);
    game->GoToGameOver(true);
    // Read straight from the stored preference: one lost and one won stage make 2.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(RateManager::RatePlayCountKey), 2);
    // Ending a stage is no completed level: that event belongs to the end-of-stage screen.
    EXPECT_TRUE(EventNames().empty());
}

TEST_F(GameServicesTest, LeavingSchedulesTheRemindersAndReturningClearsThem) {
    NotificationController::Init([] { NotificationController::RemoveAllNotifications(); });
    Modes(GameMode::Hiragana, StageMode::Learning);
    game->OnLeaveApplication();
    auto* notifications = NotificationManager::GetInstance();
    for (int id : {1, 3, 4})
        EXPECT_TRUE(notifications->IsScheduled(id)) << id;
    // Id 2 is the one of the four that leaving does not schedule here. It is checked again after
    // the return, so resuming must not add it either.
    EXPECT_FALSE(notifications->IsScheduled(2));
    game->OnResumeApplication();
    for (int id : {1, 2, 3, 4})
        EXPECT_FALSE(notifications->IsScheduled(id)) << id;
}

TEST_F(GameServicesTest, TheFirstRunShortcutNeedsTheRemoteSwitchAndANewPlayer) {
    // One row of the table: what the remote service answers, whether the configuration is loaded
    // at all, whether the player has played before, and whether Play should skip the menu.
    struct Case {
        const char* what;
        bool initialized;
        platform::RemoteConfigFetchStatus status;
        const char* value;
        bool alreadyPlayed;
        bool straightIntoStage;
    };
    using Status = platform::RemoteConfigFetchStatus;
    // The first row is the only one that skips the menu, and each later row changes one condition
    // of it, so a failing row points at its cause. The value is compared as text: "1" does not
    // switch the shortcut on.
    const std::vector<Case> cases = {
        {"switch on, new player", true, Status::Success, "true", false, true},
        {"switch on, has played", true, Status::Success, "true", true, false},
        {"switch off", true, Status::Success, "false", false, false},
        {"switch written 1", true, Status::Success, "1", false, false},
        {"fetch failed", true, Status::Failure, "true", false, false},
        {"never initialized", false, Status::Success, "true", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The rows share one fixture, so values and the played flag are cleared each time.
        // Otherwise the flag saved by the second row would keep the later rows in the menu
        // whatever their switch said.
        RemoteConfigManager::Reset();
        engine::PlayerPrefs::DeleteKey(PlayerProgressManager::ALREADY_PLAYED_KEY);
        if (c.alreadyPlayed)
            PlayerProgressManager::SaveAsAlreadyPlayed();
        auto service = std::make_unique<platform::FakeRemoteConfigService>();
        // The answer is set before the service is moved into Services, after which this pointer is
        // empty.
        service->Answer(c.status, {{"ftue_enabled", c.value}});
        platform::Services::SetRemoteConfig(std::move(service));
        // In the last row the service holds "true" but nothing loads it, so the switch must count
        // as off.
        if (c.initialized) {
            RemoteConfigManager::GetInstance().Init(std::make_shared<SorabiRemoteConfigHandler>());
            RemoteConfigManager::GetInstance().LoadAsync(nullptr);
            // LoadAsync is given no callback, so two frames are stepped to let the answer arrive.
            sorabi::test::StepFrames(2);
        }
        // Clears the selection the previous row may have left, so a stage 1 found below was chosen
        // by Play.
        stageManager->Select(nullptr);
        game->Play();
        const StageProperty* stage = stageManager->GetCurrentStageProperty();
        EXPECT_EQ(stage != nullptr && stage->GetStageNumber() == 1, c.straightIntoStage);
        EXPECT_EQ(menu->IsVisible(), !c.straightIntoStage);
        // Hides the menu again, so a visible menu in the next row can only come from that row's
        // Play.
        UIManager::Hide(Menu::Name);
    }
}

}  // namespace
