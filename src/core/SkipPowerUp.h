#pragma once

#include "core/PowerUp.h"
#include "engine/Event.h"

// Swaps the current question for a fresh one. The play screen listens to `skipped` and does the swap.
class SkipPowerUp : public PowerUp {
public:
    PowerUpType GetPowerUpType() const override { return PowerUpType::Skip; }
    std::string GetName() const override { return "Skip"; }
    std::string GetDescription() const override { return "Skip the current symbol."; }
    float GetRecoveryTime() const override { return 25.0f; }

    engine::Event<> skipped;

protected:
    void OnApply() override { skipped.Invoke(); }
};
