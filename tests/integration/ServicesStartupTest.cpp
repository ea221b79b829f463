// A full start against the real leaderboard service on 127.0.0.1, whose config endpoint carries the
// remote switch, and against services that are down, silent or answering nonsense.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "core/PlayerProgressManager.h"
#include "engine/Config.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "game/RemoteConfigInitializationHandler.h"
#include "persistence/PersistenceManager.h"
#include "platform/DesktopNotificationHandler.h"
#include "platform/HttpRemoteConfigService.h"
#include "platform/JsonLinesAnalytics.h"
#include "platform/Services.h"
#include "scene/MainScene.h"
#include "scene/Scenes.h"
#include "scene/SplashScene.h"
#include "services/AnalyticsManager.h"
#include "services/CloudServicesManager.h"
#include "services/RemoteConfigManager.h"
#include "stages/StageManager.h"
#include "support/LeaderboardService.h"
#include "support/LocalHttpServer.h"
#include "support/ScriptedPlayer.h"

namespace {

namespace fs = std::filesystem;
using sorabi::test::ScriptedPlayer;

// The splash's logo fade and its pause before the main scene loads.
constexpr float SplashSeconds = 1.5f + SplashScene::SceneDelay;

// Starts the game from the splash with the leaderboard address pointed at a local server, and
// looks at which screen comes first. Services, managers and configuration are static state, so a
// test that starts the game several times calls ResetServices between the starts.
class ServicesStartupTest : public sorabi::test::PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        ResetServices();
        Com::BriskoGameStudio::Persistence::PersistenceManager::Setup(
            Com::BriskoGameStudio::Persistence::PersistenceMode::Local);
    }
    void TearDown() override {
        ResetServices();
        // UseAddress replaces the loaded configuration, so it is put back here; otherwise the next
        // test would inherit the address of a server that is gone.
        engine::Config::Reset();
        PlayTest::TearDown();
    }
    static void ResetServices() {
        platform::Services::Shutdown();
        AnalyticsManager::Reset();
        CloudServicesManager::Reset();
        RemoteConfigManager::Reset();
    }

    // Has to run before the start it is meant for. The assertion needs a void function and, when
    // it fails, leaves only this helper: the calling test goes on with the failure recorded.
    static void UseAddress(const std::string& baseUri) {
        std::string error;
        ASSERT_TRUE(
            engine::Config::LoadText("{\"leaderboard\": {\"BASE_URI\": \"" + baseUri + "\"}}", "test", error))
            << error;
    }

    // From the splash to the first real screen; the game seconds it took, or a negative number.
    float StartToFirstScreen(float maxSeconds = 20.0f) {
        Scenes::StartGame();
        // Measured on the game clock from just after the start, so the splash counts towards the
        // result.
        const float start = engine::Time::GetTime();
        // The limit is in game seconds too. At 60 frames a second the default of 20 allows 1200
        // frames, which with the sleep below take at least 0.36 s of real time.
        while (engine::Time::GetTime() - start < maxSeconds) {
            player->Frames(1);
            // Either screen ends the wait, so callers check for themselves which of the two it
            // was.
            if (ScriptedPlayer::IsVisible("UIManager/Menu") || ScriptedPlayer::IsVisible("UIManager/InGame"))
                return engine::Time::GetTime() - start;
            // Loopback answers in real time; unpaced frames would race past it.
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        return -1.0f;
    }

    static int CurrentStage() {
        const StageProperty* stage = StageManager::GetInstance()->GetCurrentStageProperty();
        // Zero stands for no current stage, which keeps it apart from stage one.
        return stage ? stage->GetStageNumber() : 0;
    }
};

TEST_F(ServicesStartupTest, AFirstTimePlayerGoesStraightIntoStageOneWhenTheServiceSaysSo) {
    // The service runs with its default settings, and its database lives in the test's data
    // directory.
    sorabi::test::RunningService service("sqlite:" + (DataDir() / "board.sqlite3").string());
    UseAddress(service.BaseUri());
    const float seconds = StartToFirstScreen();
    ASSERT_GT(seconds, 0.0f);
    EXPECT_TRUE(ScriptedPlayer::IsVisible("UIManager/InGame"));
    EXPECT_EQ(CurrentStage(), 1);
    // The answer is kept for the next start.
    EXPECT_TRUE(fs::exists(DataDir() / platform::HttpRemoteConfigService::CACHE_FILE_NAME));
}

// Going straight into stage one takes both a new player and a switch that reads "true". The first
// case breaks the first condition and the other two break the second; "1" shows that other
// spellings do not switch it on.
TEST_F(ServicesStartupTest, APlayerWhoHasPlayedOrASwitchThatIsOffOpensTheMenu) {
    struct Case {
        const char* what;
        const char* value;
        bool alreadyPlayed;
    };
    for (Case c : {Case{"has played", "true", true}, Case{"switch off", "false", false},
                   Case{"switch written 1", "1", false}}) {
        SCOPED_TRACE(c.what);
        // A directory of its own gives each case a service with a new database.
        sorabi::test::TempDir dir;
        auto settings = sorabi::test::TestSettings();
        settings.remoteConfig = {{"ftue_enabled", c.value}};
        sorabi::test::RunningService service("sqlite:" + (dir.Path() / "board.sqlite3").string(), settings);
        UseAddress(service.BaseUri());
        // The previous case left its answer in the cache. Without removing it, a start could take
        // the old value in place of the one this service gives.
        fs::remove(DataDir() / platform::HttpRemoteConfigService::CACHE_FILE_NAME);
        // The first case marks the player as having played. The mark must go, or the two switch
        // cases would reach the menu for the wrong reason.
        engine::PlayerPrefs::DeleteKey(PlayerProgressManager::ALREADY_PLAYED_KEY);
        if (c.alreadyPlayed)
            PlayerProgressManager::SaveAsAlreadyPlayed();
        ASSERT_GT(StartToFirstScreen(), 0.0f);
        EXPECT_TRUE(ScriptedPlayer::IsVisible("UIManager/Menu"));
        // Ends the game's services while this case's server is still running, as the server is
        // destroyed only at the end of the loop body.
        ResetServices();
    }
}

// The two ways of getting no answer differ: a refused connection fails by itself, while a silent
// server has to be given up on. Both must end at the menu in bounded time.
TEST_F(ServicesStartupTest, AServiceThatIsDownOrSilentStillReachesTheMenuWithinTheBound) {
    sorabi::test::SilentServer silent;
    struct Case {
        const char* what;
        std::string address;
    };
    const Case cases[] = {
        {"refused", "http://127.0.0.1:" + std::to_string(sorabi::test::RefusingPort()) + "/"},
        {"silent", silent.Url("/")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        UseAddress(c.address);
        // Created inside the loop and before the start, so the message looked for below belongs to
        // this case alone.
        engine::LogCapture log;
        const float seconds = StartToFirstScreen();
        ASSERT_GT(seconds, 0.0f);
        EXPECT_TRUE(ScriptedPlayer::IsVisible("UIManager/Menu"));
        // The splash, the scene load's few frames, the bound.
        EXPECT_LE(seconds, SplashSeconds + RemoteConfigInitializationHandler::AnswerTimeoutSeconds + 0.25f);
        // Reaching the menu is not enough: the log must also say that the default values were
        // taken.
        EXPECT_TRUE(log.Contains("RemoteConfig utilizará valores padrão."));
        ResetServices();
    }
}

TEST_F(ServicesStartupTest, BadInputGivesAWarningEachAndTheGameRunsOn) {
    // A damaged cache, a config endpoint that answers nonsense, no way to write the analytics file, and a
    // folder where the reminders' schedule belongs. The cache and the folder are moved aside as damaged,
    // so each round puts them back.
    const fs::path schedule = DataDir() / platform::DesktopNotificationHandler::FILE_NAME;
    fs::create_directories(DataDir() / platform::JsonLinesAnalytics::FILE_NAME);
    const std::string tenMebibytes = "{\"ftue_enabled\": \"" + std::string(10 << 20, 't') + "\"}";
    for (const std::string& body : {std::string("<html>garbage</html>"), tenMebibytes}) {
        SCOPED_TRACE(body.size());
        std::ofstream(DataDir() / platform::HttpRemoteConfigService::CACHE_FILE_NAME) << "{\"values\": [";
        fs::remove_all(schedule);
        fs::create_directories(schedule / "inside");
        sorabi::test::LocalHttpServer server;
        server.Http().Get("/config", [&](const httplib::Request&, httplib::Response& response) {
            response.set_content(body, "application/json");
        });
        server.Start();
        UseAddress(server.Url("/"));
        engine::LogCapture log;
        ASSERT_GT(StartToFirstScreen(), 0.0f);
        EXPECT_TRUE(ScriptedPlayer::IsVisible("UIManager/Menu"));
        EXPECT_EQ(log.Count("is damaged; fetching fresh values."), 1);
        EXPECT_EQ(log.Count(body.size() > 1000 ? "Motivo: TooLarge." : "Motivo: Malformed."), 1);
        EXPECT_EQ(log.Count("the game runs on without analytics"), 1);
        // Leaving the game schedules the reminders, which cannot be written down.
        engine::Engine::SetApplicationPause(true);
        player->Frames(3);
        engine::Engine::SetApplicationPause(false);
        player->Frames(3);
        EXPECT_EQ(log.Count("notifications.json is a folder, not a file; it was moved to"), 1);
        EXPECT_EQ(log.Count("the reminders stay in memory for this run"), 0);
        EXPECT_TRUE(fs::is_regular_file(schedule));
        EXPECT_TRUE(fs::is_directory(DataDir() / platform::JsonLinesAnalytics::FILE_NAME));
        // The menu still answers the player.
        EXPECT_TRUE(player->Tap("UIManager/Menu/HiraganaButton/ButtonContainer"));
        ResetServices();
    }
}

}  // namespace
