// What the power-up buttons show: a ready power-up looks ready, wherever it recharged.
#include <gtest/gtest.h>

#include <string>

#include "PlayHarness.h"
#include "core/PowerUpManager.h"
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

}  // namespace
