// What the services see of a played game: the analytics file, the rating prompt, the reminders.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "ServicesPlayHarness.h"
#include "core/PlayerProgressManager.h"
#include "core/ScoreManager.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "ingame/Star.h"
#include "platform/JsonLinesAnalytics.h"
#include "platform/Services.h"
#include "services/AnalyticsManager.h"
#include "services/CloudServicesManager.h"
#include "services/RateManager.h"
#include "services/RemoteConfigManager.h"
#include "social/LeaderboardPopup.h"
#include "support/AnalyticsLog.h"
#include "ui/StageOptionsPopup.h"

namespace {

using nlohmann::ordered_json;
using sorabi::test::ScriptedPlayer;

using ServicesPlayTest = sorabi::test::ServicesGamePlayTest;

// One right answer, one wrong answer and the menu button give events 3, 4 and 5, after the three
// that starting the stage writes.
TEST_F(ServicesPlayTest, ALearningStageLogsItsStartAndAnswersWithTheMomentsSettings) {
    // Set before StartStage, because the play event written at the start already carries both
    // settings.
    SettingsController::SetPlayWithRomaji(true);
    SettingsController::SetShowKanjiReadingEnabled(false);
    // Every question offers wrong boxes too.
    SettingsController::SetShowSingleOptionWhileSymbolIsNotLearned(false);
    StartStage(GameMode::Hiragana, StageMode::Learning, 3);
    ASSERT_TRUE(Answer(true));
    ASSERT_TRUE(WaitForNextRound());
    ASSERT_TRUE(Answer(false));
    ASSERT_TRUE(WaitForNextRound());
    ASSERT_TRUE(player->Tap("UIManager/InGame/Footer/MenuButton"));

    const auto events = Events();
    std::vector<std::string> names;
    for (const auto& event : events)
        names.push_back(event["name"]);
    EXPECT_EQ(names, (std::vector<std::string>{"levelStart", "play", "playLearning", "correctAswer",
                                               "wrongAnswer", "backToMenuFromInGame"}));
    // ordered_json keeps the order of insertion, so comparing the dumps checks the order of the
    // keys as well as their values. The settings are logged as the strings True and False, and
    // stage 3 as stage03.
    const ordered_json stage = {{"gameMode", "Hiragana"},
                                {"stageMode", "Learning"},
                                {"stageName", "stage03"},
                                {"playWithRomaji", "True"},
                                {"showKanjiEnabled", "False"}};
    EXPECT_EQ(events[3]["parameters"].dump(), stage.dump());
    // The play event names the mode and the settings but no stage; the event for leaving, further
    // down, names the stage but no settings.
    EXPECT_EQ(
        events[1]["parameters"].dump(),
        ordered_json({{"gameMode", "Hiragana"}, {"playWithRomaji", "True"}, {"showKanjiEnabled", "False"}})
            .dump());
    EXPECT_EQ(
        events[5]["parameters"].dump(),
        ordered_json({{"gameMode", "Hiragana"}, {"stageMode", "Learning"}, {"stageName", "stage03"}}).dump());
}

TEST_F(ServicesPlayTest, ACompletedTimeAttackStageLogsItsCompletionAndTheWayOn) {
    StartStage(GameMode::Katakana, StageMode::TimeAttack, 10);
    ASSERT_TRUE(PlayToTheEnd());
    player->Seconds(2.0f);
    ASSERT_TRUE(player->Tap("UIManager/GameOver/EndGame/Result/TimeAttackResult/LeaderboardButton"));
    // The popup is closed by name and given a second before Retry is tapped; openLeaderboard has
    // been logged by then.
    Com::BriskoGameStudio::UI::UIManager::Hide(LeaderboardPopup::Name);
    player->Seconds(1.0f);
    ASSERT_TRUE(player->Tap("UIManager/GameOver/EndGame/Footer/RetryButton"));
    ASSERT_TRUE(WaitForQuestion());
    ASSERT_TRUE(player->Tap("UIManager/InGame/Footer/StagesButton"));

    const auto events = Events();
    std::vector<std::string> names;
    for (const auto& event : events)
        names.push_back(event["name"]);
    // Guards the iterators below, which step three names into the list.
    ASSERT_GE(names.size(), 8u);
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 3),
              (std::vector<std::string>{"levelStart", "play", "playTimeAttack"}));
    const auto complete = std::find(names.begin(), names.end(), "levelComplete");
    ASSERT_NE(complete, names.end());
    // How many answers the stage takes is left open; what matters is that nothing else is logged
    // between the start and the completion.
    for (auto it = names.begin() + 3; it != complete; ++it)
        EXPECT_EQ(*it, "correctAswer");
    // Retry logs itself first and then the same three start events as a first start. Leaving the
    // second run early adds no further levelComplete.
    EXPECT_EQ(std::vector<std::string>(complete + 1, names.end()),
              (std::vector<std::string>{"openLeaderboard", "retry", "levelStart", "play", "playTimeAttack",
                                        "backToStagesFromInGame"}));

    // names was filled from events in order, so a position in one is the same position in the
    // other.
    const ordered_json& done = events[static_cast<std::size_t>(complete - names.begin())]["parameters"];
    EXPECT_EQ(done["gameMode"], "Katakana");
    EXPECT_EQ(done["stageMode"], "TimeAttack");
    EXPECT_EQ(done["stageName"], "stage10");
    // The logged stars must equal the stored ones; the second run was left unfinished.
    EXPECT_EQ(done["stars"],
              PlayerProgressManager::GetStageStars(GameMode::Katakana, StageMode::TimeAttack, 10));
    // The time is a JSON number with a fraction, unlike the settings, which are strings.
    EXPECT_TRUE(done["time"].is_number_float());
    EXPECT_GT(done["time"].get<double>(), 0.0);
    // Walking the items gives the keys in the order they were written, which is part of what is
    // checked.
    std::vector<std::string> order;
    for (const auto& [key, value] : done.items())
        order.push_back(key);
    EXPECT_EQ(order, (std::vector<std::string>{"gameMode", "stageMode", "stageName", "stars", "time",
                                               "playWithRomaji", "showKanjiEnabled"}));
}

TEST_F(ServicesPlayTest, ATimeAttackStageThatRanOutLogsNoCompletion) {
    StartStage(GameMode::Hiragana, StageMode::TimeAttack, 1);
    ASSERT_TRUE(Answer(true));
    ASSERT_TRUE(WaitForNextRound());
    ASSERT_TRUE(RunOutTheClock());
    player->Seconds(2.0f);
    const auto names = Names();
    EXPECT_EQ(std::count(names.begin(), names.end(), "levelComplete"), 0);
    // The last event is still the one right answer, so running out of time logs nothing of its
    // own.
    EXPECT_EQ(names.back(), "correctAswer");
}

TEST_F(ServicesPlayTest, TheTwentiethFinishedStageAsksForARatingAndTheDesktopShowsTheGamesOwnPopup) {
    // One short of the twentieth: finishing the stage below raises the stored count from 19 to 20.
    engine::PlayerPrefs::SetInt(RateManager::RatePlayCountKey, 19);
    StartStage(GameMode::Hiragana, StageMode::TimeAttack, 1);
    ASSERT_TRUE(PlayToTheEnd());
    EXPECT_FALSE(ScriptedPlayer::IsVisible("UIManager/RatePopup"));
    // After the score has counted up.
    ASSERT_TRUE(player->Until([] { return ScriptedPlayer::IsVisible("UIManager/RatePopup"); }, 240));
    // Showing the popup also leaves its mark in the preferences: that the player was asked, and
    // when.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(RateManager::RatePlayCountKey), 20);
    EXPECT_TRUE(engine::PlayerPrefs::HasKey(RateManager::AlreadyAskedForReviewKey));
    EXPECT_TRUE(engine::PlayerPrefs::HasKey(RateManager::ReviewAskDateKey));
}

// Back from the symbol table the end of the stage stands as it was: its stars and score at once, and
// nothing reported, stored or asked a second time.
TEST_F(ServicesPlayTest, BackFromTheSymbolTableTheResultStandsAsItWasShown) {
    // Makes the rating prompt due at the end of this stage, so that its absence later on means
    // something.
    engine::PlayerPrefs::SetInt(RateManager::RatePlayCountKey, 19);
    StartStage(GameMode::Hiragana, StageMode::TimeAttack, 1);
    ASSERT_TRUE(PlayToTheEnd());
    const int stored = PlayerProgressManager::GetStageStars(GameMode::Hiragana, StageMode::TimeAttack, 1);
    // With no stars stored, the comparison with the filled stars below would hold even if none
    // were shown.
    ASSERT_GT(stored, 0);
    // Straight to the table, before the score has counted up and the rating prompt could come.
    ASSERT_TRUE(player->Tap("UIManager/GameOver/EndGame/TableButton"));
    ASSERT_TRUE(IsOnScreen("KanaTable"));
    player->Seconds(1.0f);
    player->PressBack();
    ASSERT_TRUE(IsOnScreen("GameOver"));
    // Read right after the back key, with no time stepped in between: stars that were filled one
    // by one again would fall short here.
    auto* stars = ScriptedPlayer::Find("UIManager/GameOver/EndGame/Stars")->GetComponent<StarController>();
    EXPECT_EQ(stars->GetFilledCount(), stored) << "the stars stand at once";
    EXPECT_EQ(ScriptedPlayer::TextOf("UIManager/GameOver/EndGame/Result/TimeAttackResult/ScoreValue/Score"),
              std::to_string(ScoreManager::GetScore()));
    // Long enough for a repeated count-up and a late prompt to show themselves; the completion
    // must still have been logged just once.
    player->Seconds(3.0f);
    EXPECT_FALSE(ScriptedPlayer::IsVisible("UIManager/RatePopup"));
    const auto names = Names();
    EXPECT_EQ(std::count(names.begin(), names.end(), "levelComplete"), 1);
    EXPECT_EQ(stars->GetFilledCount(), stored);
}

TEST_F(ServicesPlayTest, ALearningStageNeverAsksForARating) {
    // Far past the twenty that bring the prompt in time attack, so the count cannot be what holds
    // it back.
    engine::PlayerPrefs::SetInt(RateManager::RatePlayCountKey, 50);
    StartStage(GameMode::Hiragana, StageMode::Learning, 1);
    ASSERT_TRUE(PlayToTheEnd());
    player->Seconds(3.0f);
    EXPECT_FALSE(ScriptedPlayer::IsVisible("UIManager/RatePopup"));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(RateManager::AlreadyAskedForReviewKey));
}

// The options of a time-attack stage slide out after Play; a second tap on Play meanwhile lands on the
// sliding panel and must not start the stage again.
TEST_F(ServicesPlayTest, ASecondTapOnPlayWhileTheOptionsSlideOutStartsNothing) {
    // Goes in through the main scene and the menu instead of StartStage, so that the options popup
    // opens over the stages screen as it does in play.
    Scenes::Register();
    ASSERT_TRUE(engine::SceneManager::LoadScene(MainScene::Name));
    ASSERT_TRUE(player->Until([] { return IsOnScreen("Menu"); }, 900));
    player->Seconds(2.0f);
    ASSERT_TRUE(player->Tap("UIManager/Menu/HiraganaButton/ButtonContainer"));
    player->Seconds(0.5f);
    // The mode buttons sit under the Hiragana button and are tapped half a second after it.
    ASSERT_TRUE(player->Tap("UIManager/Menu/HiraganaButton/StageModeContainer/TimeAttack"));
    player->Seconds(0.5f);
    ASSERT_TRUE(IsOnScreen("Stages"));
    // Opened directly for stage 1 instead of by a tap on the stage.
    Com::BriskoGameStudio::UI::UIManager::Show(StageOptionsPopup::Name,
                                               std::make_shared<StageOptionsPopupParameter>(1, false));
    player->Seconds(0.5f);
    const char* play = "UIManager/StageOptionsPopup/Panel/PlayButton";
    ASSERT_TRUE(player->Tap(play));
    // If the popup had vanished with the first tap, the second would find no button and the test
    // would prove nothing.
    ASSERT_TRUE(ScriptedPlayer::IsVisible("UIManager/StageOptionsPopup")) << "the popup closed at once";
    ASSERT_TRUE(player->Tap(play));
    player->Seconds(1.0f);
    ASSERT_TRUE(IsOnScreen("InGame"));
    auto names = Names();
    // Three counts of one: the second tap neither started the stage again nor logged a second
    // play.
    EXPECT_EQ(std::count(names.begin(), names.end(), "levelStart"), 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), "play"), 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), "playTimeAttack"), 1);
}

}  // namespace
