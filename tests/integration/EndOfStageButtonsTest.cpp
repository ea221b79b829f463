#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/PlayerProgressManager.h"
#include "core/ScoreManager.h"
#include "engine/Debug.h"
#include "engine/ui/Button.h"
#include "game/KanaTableScreenParameter.h"
#include "integration/PlayHarness.h"
#include "social/LeaderboardPopup.h"
#include "stages/StageManager.h"
#include "stages/TimeAttackStageProperty.h"
#include "ui/KanaTableScreen.h"

namespace {

using Com::BriskoGameStudio::UI::UIManager;
using sorabi::test::GamePlayTest;

// Ends in a slash, so a button's name can be appended as it is.
constexpr const char* Footer = "UIManager/GameOver/EndGame/Footer/";

class EndOfStageButtonsTest : public GamePlayTest {
protected:
    // Hiragana time-attack stage 2: ten waves, all answered right.
    void FinishStage(GameMode mode = GameMode::Hiragana) {
        StartStage(mode, StageMode::TimeAttack, 2);
        for (int i = 0; i < 20 && IsOnScreen("InGame"); ++i) {
            ASSERT_TRUE(Answer(true));
            ASSERT_TRUE(WaitForNextRound());
        }
        ASSERT_TRUE(IsOnScreen("GameOver"));
        player->Seconds(1.5f);
    }
    // A time-attack stage ended with every wave right (three stars), without playing it through.
    void FinishWithEveryWaveRight(int stageNumber) {
        StartStage(GameMode::Hiragana, StageMode::TimeAttack, stageNumber);
        auto* stage =
            dynamic_cast<TimeAttackStageProperty*>(StageManager::GetInstance()->GetCurrentStageProperty());
        while (ScoreManager::GetScore() < stage->GetWavesCount())
            ScoreManager::IncreaseScore();
        GameManager::GetInstance()->OnGameOver(true);
        ASSERT_TRUE(IsOnScreen("GameOver"));
    }
    static int CurrentStage() {
        return StageManager::GetInstance()->GetCurrentStageProperty()->GetStageNumber();
    }
};

TEST_F(EndOfStageButtonsTest, NextRetryStagesAndMenuGoWhereTheySay) {
    struct Case {
        const char* button;
        const char* screen;
        int stage;
    };
    // Going on moves from stage 2 to 3; the other three buttons leave the current stage at 2.
    for (Case c : {Case{"NextButton", "InGame", 3}, Case{"RetryButton", "InGame", 2},
                   Case{"StagesButton", "Stages", 2}, Case{"MenuButton", "Menu", 2}}) {
        SCOPED_TRACE(c.button);
        // Played afresh for each case, because the tap before it has left the end screen.
        FinishStage();
        ASSERT_TRUE(player->Tap(std::string(Footer) + c.button));
        EXPECT_TRUE(IsOnScreen(c.screen));
        EXPECT_EQ(CurrentStage(), c.stage);
    }
}

// The score's title and value slide in from the sides and come to rest centred on the card.
TEST_F(EndOfStageButtonsTest, TheTimeAttackResultComesToRestCentredOnItsCard) {
    FinishStage();
    // Middle of an object in world units: x 100 and width 300 give 250. Comparing world positions
    // works although the card and the texts have different parents.
    auto centre = [](const char* path) {
        engine::Rect rect = engine::GameObject::FindByPath(path)->GetRectTransform().GetWorldRect();
        return rect.x + rect.width / 2.0f;
    };
    const float card = centre("UIManager/GameOver/EndGame/Result");
    EXPECT_NEAR(centre("UIManager/GameOver/EndGame/Result/TimeAttackResult/ScoreTitle"), card, 1.0f);
    EXPECT_NEAR(centre("UIManager/GameOver/EndGame/Result/TimeAttackResult/ScoreValue"), card, 1.0f);
}

TEST_F(EndOfStageButtonsTest, TableButtonShowsTheTableOfTheMode) {
    for (GameMode mode : {GameMode::Katakana, GameMode::Kanji}) {
        SCOPED_TRACE(static_cast<int>(mode));
        FinishStage(mode);
        ASSERT_TRUE(player->Tap("UIManager/GameOver/EndGame/TableButton"));
        if (mode == GameMode::Kanji) {
            EXPECT_TRUE(IsOnScreen("KanjiTable"));
            continue;
        }
        ASSERT_TRUE(IsOnScreen("KanaTable"));
        auto* parameter =
            UIManager::GetScreenByName(KanaTableScreen::Name)->GetParametersAs<KanaTableScreenParameter>();
        ASSERT_NE(parameter, nullptr);
        EXPECT_EQ(parameter->GetGameMode(), GameMode::Katakana);
        // The table goes back to the end of the stage.
        player->PressBack();
        EXPECT_TRUE(IsOnScreen("GameOver"));
    }
}

// The leaderboard is shown by name with the stage; until the popup exists that is the manager's warning.
TEST_F(EndOfStageButtonsTest, LeaderboardButtonAsksForThePopupOfTheStage) {
    FinishStage();
    engine::LogCapture log;
    ASSERT_TRUE(player->Tap("UIManager/GameOver/EndGame/Result/TimeAttackResult/LeaderboardButton"));
    if (UIManager::GetScreenByName(LeaderboardPopup::Name) == nullptr)
        EXPECT_TRUE(log.Contains("Tela LeaderboardPopup nao encontrada."));
    else
        EXPECT_TRUE(UIManager::GetScreenByName(LeaderboardPopup::Name)->IsVisible());
    EXPECT_TRUE(IsOnScreen("GameOver"));
}

TEST_F(EndOfStageButtonsTest, TheLastStageOfAListHasNoNextStage) {
    PlayerProgressManager::SetLastStageNumber(GameMode::Hiragana, StageMode::TimeAttack, 133, true);
    FinishWithEveryWaveRight(134);
    EXPECT_EQ(PlayerProgressManager::GetStageStars(GameMode::Hiragana, StageMode::TimeAttack, 134), 3);
    EXPECT_FALSE(engine::GameObject::FindByPath(std::string(Footer) + "NextButton")
                     ->GetComponent<engine::Button>()
                     ->GetInteractable());
}

// The footer slides in from below, its buttons one after another left to right (Next, then Menu, Stages and
// Retry, 0.2 s apart), and the next-stage balloon rises over Next once it stands in place, only when the
// next stage can be played.
TEST_F(EndOfStageButtonsTest, TheFooterSlidesInButtonByButtonAndTheBalloonFollowsAPlayableNext) {
    struct Case {
        const char* what;
        int stage;
        bool playable;
    };
    for (Case c : {Case{"a next stage", 2, true}, Case{"the last stage", 134, false}}) {
        SCOPED_TRACE(c.what);
        PlayerProgressManager::SetLastStageNumber(GameMode::Hiragana, StageMode::TimeAttack, c.stage - 1,
                                                  true);
        FinishWithEveryWaveRight(c.stage);
        auto y = [](const char* button) {
            return engine::GameObject::FindByPath(std::string(Footer) + button)
                ->GetRectTransform()
                .GetWorldRect()
                .y;
        };
        engine::GameObject& balloon =
            *engine::GameObject::FindByPath(std::string(Footer) + "NextStageBalloon");
        const char* order[] = {"NextButton", "MenuButton", "StagesButton", "RetryButton"};
        // At once: every button out of sight below its place, and no balloon.
        for (const char* button : order)
            EXPECT_LT(y(button), 0.0f) << button << " starts below the screen";
        EXPECT_FALSE(balloon.IsActiveSelf());
        // 0.3 s in: Next is on its way, Menu (0.2 s) has just left, Stages (0.4 s) and Retry (0.6 s) wait.
        player->Seconds(0.3f);
        EXPECT_GT(y("NextButton"), y("MenuButton"));
        EXPECT_GT(y("MenuButton"), y("StagesButton"));
        EXPECT_FLOAT_EQ(y("StagesButton"), y("RetryButton"));
        EXPECT_FALSE(balloon.IsActiveSelf()) << "no balloon before Next is in place";
        player->Seconds(0.3f);
        EXPECT_GT(y("StagesButton"), y("RetryButton"));
        player->Seconds(1.5f);
        // In place: Next above the row of three, which stand on one line.
        EXPECT_GT(y("NextButton"), y("MenuButton") + 100.0f);
        EXPECT_FLOAT_EQ(y("MenuButton"), y("StagesButton"));
        EXPECT_FLOAT_EQ(y("StagesButton"), y("RetryButton"));
        EXPECT_GT(y("RetryButton"), 0.0f);
        EXPECT_EQ(balloon.IsActiveSelf(), c.playable);
    }
}

// The play screen's footer slides in the same way whenever a stage starts.
TEST_F(EndOfStageButtonsTest, ThePlayFooterSlidesInWhenAStageStarts) {
    StartStage(GameMode::Hiragana, StageMode::TimeAttack, 2);
    engine::GameObject& retry = *engine::GameObject::FindByPath("UIManager/InGame/Footer/RetryButton");
    player->Seconds(2.0f);
    const float rest = retry.GetRectTransform().GetWorldRect().y;
    ASSERT_TRUE(player->Tap("UIManager/InGame/Footer/RetryButton"));
    EXPECT_LT(retry.GetRectTransform().GetWorldRect().y, rest - 100.0f)
        << "the retried stage slides it in again";
    player->Seconds(2.0f);
    EXPECT_FLOAT_EQ(retry.GetRectTransform().GetWorldRect().y, rest);
}

}  // namespace
