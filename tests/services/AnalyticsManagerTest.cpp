/*
 * Checks which analytics events the AnalyticsManager calls write, with which parameters, and when
 * nothing may be written. A test places the game in a stage if its events need one, starts the
 * cloud services, makes the calls and reads the events back. Order matters: events and caught
 * errors from before the start are dropped, and a replacement analytics backend or configuration
 * must be in place by then. The later tests cover an unwritable directory, both ways of turning
 * analytics off, and crash reports.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "ServicesTest.h"
#include "engine/Application.h"
#include "engine/Config.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "platform/CrashReporter.h"
#include "platform/JsonLinesAnalytics.h"
#include "platform/Services.h"
#include "services/AnalyticsManager.h"
#include "services/CloudAnalyticsTool.h"
#include "settings/SettingsController.h"
#include "stages/StageManager.h"

namespace {

using nlohmann::ordered_json;

class AnalyticsManagerTest : public sorabi::test::ServicesTest {
protected:
    // Hiragana learning stage 3, romaji on, kanji reading off.
    void PlaceInStage(GameMode gameMode, StageMode stageMode, int stageNumber) {
        // Builds the stage manager that stage events describe. The assertion at the end catches a
        // stage number without a property, but being in a helper it returns only from here, not
        // from the test.
        auto& object = engine::GameObject::Create("StageManager");
        stageManager = &object.AddComponent<StageManager>();
        stageManager->SetStageMode(stageMode);
        stageManager->SetGameMode(gameMode);
        stageManager->Select(stageManager->GetStagePropertyByStageNumber(stageNumber));
        ASSERT_NE(stageManager->GetCurrentStageProperty(), nullptr);
    }

    // Set by PlaceInStage and null in tests that don't call it. It points to a component created
    // on the game object.
    StageManager* stageManager = nullptr;
};

TEST_F(AnalyticsManagerTest, EachEventCarriesItsNameAndParametersInOrder) {
    PlaceInStage(GameMode::Hiragana, StageMode::Learning, 3);
    SettingsController::SetPlayWithRomaji(true);
    SettingsController::SetShowKanjiReadingEnabled(false);
    ASSERT_TRUE(StartCloudServices());

    // The expected parameter sets: setA has the mode and the two settings but no stage, setB the
    // modes and the stage, and setC is setB followed by the settings. ordered_json keeps insertion
    // order, so the order of these lines is part of what is tested.
    const ordered_json setA = {
        {"gameMode", "Hiragana"}, {"playWithRomaji", "True"}, {"showKanjiEnabled", "False"}};
    const ordered_json setB = {{"gameMode", "Hiragana"}, {"stageMode", "Learning"}, {"stageName", "stage03"}};
    ordered_json setC = setB;
    setC["playWithRomaji"] = "True";
    setC["showKanjiEnabled"] = "False";
    // Built separately from setC because stars and time belong between the stage name and the
    // settings.
    ordered_json complete = setB;
    complete["stars"] = 2;
    // 41.25 is exact in binary, so the float passed to OnLevelComplete prints the same digits as
    // this double.
    complete["time"] = 41.25;
    complete["playWithRomaji"] = "True";
    complete["showKanjiEnabled"] = "False";
    const ordered_json none = ordered_json::object();

    struct Case {
        std::function<void()> call;
        const char* name;
        ordered_json parameters;
    };
    const std::vector<Case> cases = {
        {AnalyticsManager::OnLevelStart, "levelStart", setC},
        {AnalyticsManager::OnPlay, "play", setA},
        {AnalyticsManager::OnPlayLearning, "playLearning", setA},
        {AnalyticsManager::OnPlayTimeAttack, "playTimeAttack", setA},
        {[] { AnalyticsManager::OnLevelComplete(2, 41.25f); }, "levelComplete", complete},
        {AnalyticsManager::OnCorrectAnswer, "correctAswer", setC},
        {AnalyticsManager::OnWrongAnswer, "wrongAnswer", setC},
        {AnalyticsManager::OnPlayNext, "playNext", setC},
        {AnalyticsManager::OnBackToMenu, "backToMenu", setB},
        {AnalyticsManager::OnBackToStages, "backToStages", setB},
        {AnalyticsManager::OnRetry, "retry", setC},
        {AnalyticsManager::OnBackToMenuFromInGame, "backToMenuFromInGame", setB},
        {AnalyticsManager::OnBackToStagesFromInGame, "backToStagesFromInGame", setB},
        {AnalyticsManager::OnRetryFromInGame, "retryInGame", setC},
        {AnalyticsManager::OnOpenLeaderboard, "openLeaderboard", none},
        {AnalyticsManager::OnOpenMoreGames, "openMoreGames", none},
        {[] { AnalyticsManager::OnPlayMoreGames("GameB"); }, "playMoreGames", {{"gameName", "GameB"}}},
        {AnalyticsManager::OnOpenKanaTable, "openKanaTable", none},
        {AnalyticsManager::OnOpenInstagram, "openInstagram", none},
        {AnalyticsManager::OnOpenTwitter, "openTwitter", none},
        {AnalyticsManager::OnOpenGooglePlayStore, "openGooglePlayStore", none},
        {AnalyticsManager::OnOpenAppStore, "openAppStore", none},
        {AnalyticsManager::OnShare, "share", none},
        {AnalyticsManager::OnSpontaneousReview, "spontaneousReview", none},
    };
    // The calls run first and the events are read once afterwards, so the file must hold them in
    // the order of the table.
    for (const auto& c : cases)
        c.call();

    const auto events = ReadAnalyticsEvents();
    // Has to be fatal: the loop below indexes events by the number of cases.
    ASSERT_EQ(events.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(events[i]["name"], cases[i].name);
        // Comparing the dumped text also checks the order of the parameters and the way numbers
        // and the strings "True" and "False" are written.
        EXPECT_EQ(events[i]["parameters"].dump(), cases[i].parameters.dump());
        // The time depends on the clock, so only its type is checked.
        EXPECT_TRUE(events[i]["time"].is_string());
    }
}

TEST_F(AnalyticsManagerTest, StageNamesPadOnlyTheSingleDigits) {
    // Names are padded to two digits: 9 gives "stage09", 10 stays "stage10" and 100 keeps its
    // three digits.
    const std::vector<std::pair<int, std::string>> cases = {
        {1, "stage01"}, {5, "stage05"}, {9, "stage09"}, {10, "stage10"}, {12, "stage12"}, {100, "stage100"}};
    for (const auto& [number, name] : cases)
        EXPECT_EQ(CloudAnalyticsTool::GetStageName(number), name) << number;
}

TEST_F(AnalyticsManagerTest, SettingsAndModesComeFromTheMomentOfTheEvent) {
    PlaceInStage(GameMode::Katakana, StageMode::TimeAttack, 10);
    ASSERT_TRUE(StartCloudServices());
    GameMode flowMode = GameMode::Kanji;
    // The source takes precedence over the stage manager: the stage was set up as Katakana, but
    // the event must say Kanji. Stage mode and stage name still come from the stage manager.
    AnalyticsManager::SetGameModeSource([&] { return flowMode; });
    // Changed after the services started, to show that settings are read when the event is sent.
    // The romaji setting is left untouched and expected as "False".
    SettingsController::SetShowKanjiReadingEnabled(true);
    AnalyticsManager::OnWrongAnswer();

    const auto events = ReadAnalyticsEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["parameters"].dump(), ordered_json({{"gameMode", "Kanji"},
                                                            {"stageMode", "TimeAttack"},
                                                            {"stageName", "stage10"},
                                                            {"playWithRomaji", "False"},
                                                            {"showKanjiEnabled", "True"}})
                                                  .dump());
}

TEST_F(AnalyticsManagerTest, EventsBeforeTheServicesAreUpAreLostForGood) {
    PlaceInStage(GameMode::Hiragana, StageMode::Learning, 1);
    AnalyticsManager::OnLevelStart();
    AnalyticsManager::OnPlay();
    ASSERT_TRUE(StartCloudServices());
    AnalyticsManager::OnCorrectAnswer();

    const auto events = ReadAnalyticsEvents();
    // The two early calls are not queued for later, so only the event sent after the start is
    // found.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["name"], "correctAswer");
}

TEST_F(AnalyticsManagerTest, AnUnwritableDataDirectoryFailsTheCheckAndTheGameRunsOn) {
    // A plain file where the directory should be: no user, not even root, can write below it.
    const auto blocked = DataDir() / "blocked";
    std::ofstream(blocked) << "not a directory";
    platform::JsonLinesAnalytics::Options options;
    // The directory lies below a plain file, so it can't be created.
    options.directory = blocked / "data";
    platform::Services::SetAnalytics(std::make_unique<platform::JsonLinesAnalytics>(options));

    // Must exist before the services start, since the warning is logged during that call.
    engine::LogCapture log;
    EXPECT_FALSE(StartCloudServices());
    EXPECT_EQ(log.Count(engine::LogType::Warning), 1);
    EXPECT_TRUE(log.Contains("[CloudServicesManager]: {Init}"));
    EXPECT_TRUE(log.Contains("Unwritable"));
    // With the services down these calls must neither crash nor create anything.
    AnalyticsManager::OnShare();
    AnalyticsManager::OnOpenMoreGames();
    platform::Services::Analytics().Flush();
    // For a path below a plain file, exists returns false and doesn't throw.
    EXPECT_FALSE(std::filesystem::exists(options.directory));
}

TEST_F(AnalyticsManagerTest, TurnedOffWritesNothingButTheServicesStillCountAsUp) {
    platform::JsonLinesAnalytics::Options options;
    options.directory = DataDir();
    options.enabled = false;
    platform::Services::SetAnalytics(std::make_unique<platform::JsonLinesAnalytics>(options));
    // Switched off is not a failure: the start succeeds here, unlike with an unwritable directory.
    ASSERT_TRUE(StartCloudServices());
    AnalyticsManager::OnShare();
    // Flushes first, so that an event still held in memory would show up in the file check.
    platform::Services::Analytics().Flush();
    EXPECT_FALSE(std::filesystem::exists(DataDir() / platform::JsonLinesAnalytics::FILE_NAME));
}

TEST_F(AnalyticsManagerTest, TheConfigurationSwitchTurnsTheFileOff) {
    std::string error;
    // The same switch as in the previous test, but set through the game's configuration, which has
    // to be loaded before the services start.
    ASSERT_TRUE(engine::Config::LoadText(R"({"analytics": {"enabled": false}})", "test", error)) << error;
    ASSERT_TRUE(StartCloudServices());
    AnalyticsManager::OnShare();
    platform::Services::Analytics().Flush();
    // The configuration is shared by the whole program, so it is reset before the next test can
    // see analytics turned off.
    engine::Config::Reset();
    EXPECT_FALSE(std::filesystem::exists(DataDir() / platform::JsonLinesAnalytics::FILE_NAME));
}

TEST_F(AnalyticsManagerTest, CaughtErrorsBecomeNonFatalReportsOnceTheServicesAreUp) {
    ASSERT_TRUE(platform::CrashReporter::Install(DataDir(), "9.9.9"));
    // Logged before the services are up, so it must leave no report even though the reporter is
    // already installed.
    AnalyticsManager::LogException(std::runtime_error("before"));
    ASSERT_TRUE(StartCloudServices());
    AnalyticsManager::LogException(std::runtime_error("star index out of range"));
    platform::CrashReporter::Uninstall();

    std::vector<std::string> reports;
    // Reports are separate files in "crashes", so the number of files is the number of reports.
    for (const auto& entry : std::filesystem::directory_iterator(DataDir() / "crashes")) {
        std::ifstream in(entry.path());
        reports.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // One report for two logged errors shows that the early one was dropped and not written later.
    ASSERT_EQ(reports.size(), 1u);
    // The line break at the end of the pattern makes sure that nothing follows the message on its
    // line.
    EXPECT_NE(reports[0].find("exception: star index out of range\n"), std::string::npos);
    EXPECT_NE(reports[0].find("version: 9.9.9\n"), std::string::npos);
    // The reporter's user is the device id, set when the services came up.
    EXPECT_NE(reports[0].find("user: " + engine::Application::DeviceUniqueIdentifier() + "\n"),
              std::string::npos);
}

}  // namespace
