#pragma once

#include <array>
#include <memory>

#include "core/PowerUp.h"
#include "core/PowerUpType.h"

// The two power-ups, made on first use; the same objects serve every stage, so a charge carries over.
class PowerUpManager {
public:
    // Nullptr for a type that has no power-up.
    static PowerUp* GetPowerUpByType(PowerUpType type);
    // Every power-up back to not ready with nothing recharged.
    static void Reset();
    // One frame of recharge for every power-up; the play screen calls it while it is shown.
    static void OnUpdate();
    static void OnUpdate(float deltaTime);

private:
    static std::array<std::unique_ptr<PowerUp>, 2>& PowerUps();
};
