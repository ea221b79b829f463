/*
 * Declares the power-up that trades 30 s of recharge for 5 s of clock.
 */
#pragma once

#include "core/PowerUp.h"

// Puts seconds back on the stage clock.
class TimePowerUp : public PowerUp {
public:
    PowerUpType GetPowerUpType() const override { return PowerUpType::TimeBonus; }
    std::string GetName() const override { return "Time bonus"; }
    std::string GetDescription() const override;
    float GetRecoveryTime() const override { return 30.0f; }
    // Keep it whole: the description drops any fraction.
    float GetTimeBonus() const { return 5.0f; }

protected:
    void OnApply() override;
};
