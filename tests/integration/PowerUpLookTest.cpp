// What the power-up buttons show: a ready power-up looks ready, wherever it recharged.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "PlayHarness.h"
#include "core/PowerUpManager.h"
#include "engine/Engine.h"
#include "engine/ui/Image.h"
#include "stages/StageManager.h"

namespace {

using sorabi::test::ScriptedPlayer;

class PowerUpLookTest : public sorabi::test::GamePlayTest {
protected:
    static float Overlay(const char* button) {
        engine::GameObject* cooldown =
            ScriptedPlayer::Find(std::string("UIManager/InGame/TimeAttack/") + button + "/Cooldown");
        return cooldown != nullptr ? cooldown->GetComponent<engine::Image>()->GetFillAmount() : -1.0f;
    }
};

// Power-ups recharge on any play screen, the learning one too, where their buttons are not shown; the
// time-attack stage that follows shows them ready, not dimmed as if still recharging.
TEST_F(PowerUpLookTest, PowerUpsThatRechargedInALearningStageLookReadyInTheNextTimeAttackStage) {
    StartStage(GameMode::Hiragana, StageMode::Learning, 1);
    player->Seconds(31.0f);
    ASSERT_TRUE(PowerUpManager::GetPowerUpByType(PowerUpType::TimeBonus)->IsReadyToUse());
    ASSERT_TRUE(PowerUpManager::GetPowerUpByType(PowerUpType::Skip)->IsReadyToUse());

    StageManager::GetInstance()->SetStageMode(StageMode::TimeAttack);
    GameManager::GetInstance()->GoToGame(1);
    ASSERT_TRUE(WaitForQuestion());
    EXPECT_EQ(Overlay("TimeBonusButton"), 0.0f);
    EXPECT_EQ(Overlay("SkipButton"), 0.0f);

    // Used, it dims at once and clears as it recharges.
    ASSERT_TRUE(player->Tap("UIManager/InGame/TimeAttack/TimeBonusButton"));
    EXPECT_GT(Overlay("TimeBonusButton"), 0.9f);
    player->Seconds(15.0f);
    EXPECT_NEAR(Overlay("TimeBonusButton"), 0.5f, 0.05f);
}

// At rest, a time-attack stage changes its picture ten times a second: the clock's tenths, the bar with
// them and a recharging overlay by tenths of its recharge. Between, nothing asks for a frame.
TEST_F(PowerUpLookTest, AStageAtRestChangesItsPictureOnlyWithTheTenthsOfItsClock) {
    StartStage(GameMode::Hiragana, StageMode::TimeAttack, 1);
    ASSERT_TRUE(WaitForQuestion());
    ASSERT_TRUE(player->Tap("UIManager/InGame/TimeAttack/TimeBonusButton"));
    player->Seconds(1.0f);
    std::set<float> overlays;
    std::set<std::string> clocks;
    for (int frame = 0; frame < 60; ++frame) {
        sorabi::test::StepFrames(1, 1.0f / 60.0f);
        overlays.insert(Overlay("TimeBonusButton"));
        clocks.insert(player->TextOf("UIManager/InGame/TimeAttack/TimerNumber"));
    }
    EXPECT_LE(overlays.size(), 11u) << "the overlay moves by tenths";
    EXPECT_GE(overlays.size(), 9u);
    EXPECT_LE(clocks.size(), 11u);
    double wait = engine::Engine::SecondsUntilWork();
    EXPECT_GT(wait, 0.0) << "nothing keeps the loop awake between the tenths";
    EXPECT_LE(wait, 0.1 + 1e-3);
}

}  // namespace
