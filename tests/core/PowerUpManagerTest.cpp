/*
 * Tests how power-ups recharge with time and are spent by Apply, and that the score stops at zero.
 * The power-ups and the score are reached through static functions, so their state outlives a
 * single test: the fixture resets the power-ups before each test and the score test resets its own
 * counter. Time passes only through OnUpdate, which lets the tests count exact frames without
 * waiting.
 */
#include "core/PowerUpManager.h"

#include <gtest/gtest.h>

#include "core/ScoreManager.h"
#include "core/SkipPowerUp.h"
#include "core/TimePowerUp.h"
#include "engine/Debug.h"
#include "support/TestEnvironment.h"

namespace {

class PowerUpManagerTest : public sorabi::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        PowerUpManager::Reset();
    }
};

TEST_F(PowerUpManagerTest, HoldsOneOfEachType) {
    PowerUp* bonus = PowerUpManager::GetPowerUpByType(PowerUpType::TimeBonus);
    PowerUp* skip = PowerUpManager::GetPowerUpByType(PowerUpType::Skip);
    ASSERT_NE(dynamic_cast<TimePowerUp*>(bonus), nullptr);
    ASSERT_NE(dynamic_cast<SkipPowerUp*>(skip), nullptr);
    // A value outside the known types gives null, so the lookup must not assume that a match
    // exists.
    EXPECT_EQ(PowerUpManager::GetPowerUpByType(static_cast<PowerUpType>(7)), nullptr);
    EXPECT_EQ(bonus->GetDescription(), "Adds 5 extra seconds to the clock.");
    EXPECT_EQ(skip->GetName(), "Skip");
}

TEST_F(PowerUpManagerTest, RechargeTakesThirtyAndTwentyFiveSecondsOfFrames) {
    PowerUp* bonus = PowerUpManager::GetPowerUpByType(PowerUpType::TimeBonus);
    PowerUp* skip = PowerUpManager::GetPowerUpByType(PowerUpType::Skip);
    EXPECT_FALSE(bonus->IsReadyToUse());
    EXPECT_FLOAT_EQ(bonus->GetRemainingTime(), 30.0f);

    const float frame = 1.0f / 60.0f;
    // 25 seconds at 60 frames are 1500 frames. After 1499 the skip must not be ready and the next
    // one completes it, so rounding in the added frame times may not move the moment by a frame.
    for (int i = 0; i < 25 * 60 - 1; ++i)
        PowerUpManager::OnUpdate(frame);
    EXPECT_FALSE(skip->IsReadyToUse());
    PowerUpManager::OnUpdate(frame);
    EXPECT_TRUE(skip->IsReadyToUse());
    EXPECT_FLOAT_EQ(skip->GetRemainingTime(), 0.0f);
    EXPECT_FALSE(bonus->IsReadyToUse());
    // The remaining time is compared loosely because it carries the rounding of 1500 small steps.
    EXPECT_NEAR(bonus->GetRemainingTime(), 5.0f, 1e-2f);

    // The bonus needs 1800 frames in all, so 299 more leave it one short.
    for (int i = 0; i < 5 * 60 - 1; ++i)
        PowerUpManager::OnUpdate(frame);
    EXPECT_FALSE(bonus->IsReadyToUse());
    PowerUpManager::OnUpdate(frame);
    EXPECT_TRUE(bonus->IsReadyToUse());
}

TEST_F(PowerUpManagerTest, ApplyingSpendsTheChargeAndWarnsWhenNotReady) {
    auto* skip = static_cast<SkipPowerUp*>(PowerUpManager::GetPowerUpByType(PowerUpType::Skip));
    int skips = 0;
    // The callback refers to a local counter, so the subscription has to be removed before the
    // test returns; this serves as the key for that.
    skip->skipped.Add(this, [&skips] { ++skips; });
    engine::LogCapture log;
    skip->Apply();
    EXPECT_EQ(skips, 0);
    EXPECT_TRUE(log.Contains(
        "[PowerUp] {Apply} Power-up NÃO deve ser utilizado enquanto não estiver pronto. Utilize o método "
        "IsReadyToUse() para verificar se o power-up pode ser utilizado."));

    // One long step works like many frames: the skip is full, and the bonus still lacks 5 of its
    // 30 seconds, which the later update supplies.
    PowerUpManager::OnUpdate(25.0f);
    skip->Apply();
    EXPECT_EQ(skips, 1);
    EXPECT_FALSE(skip->IsReadyToUse());
    EXPECT_FLOAT_EQ(skip->GetRemainingTime(), 25.0f);
    // Without a running stage clock the time bonus is spent harmlessly.
    PowerUp* bonus = PowerUpManager::GetPowerUpByType(PowerUpType::TimeBonus);
    PowerUpManager::OnUpdate(5.0f);
    bonus->Apply();
    EXPECT_FALSE(bonus->IsReadyToUse());
    skip->skipped.RemoveSubscriber(this);
}

TEST(ScoreManagerTest, NeverBelowZero) {
    ScoreManager::Reset();
    // Lowering a score of zero leaves no debt: two increases and one decrease afterwards give 1,
    // not 0.
    ScoreManager::DecreaseScore();
    EXPECT_EQ(ScoreManager::GetScore(), 0);
    ScoreManager::IncreaseScore();
    ScoreManager::IncreaseScore();
    ScoreManager::DecreaseScore();
    EXPECT_EQ(ScoreManager::GetScore(), 1);
    ScoreManager::Reset();
    EXPECT_EQ(ScoreManager::GetScore(), 0);
}

}  // namespace
