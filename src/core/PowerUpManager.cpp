/*
 * Owns one TimePowerUp and one SkipPowerUp, and passes resets and recharge time on to both.
 */
#include "core/PowerUpManager.h"

#include "core/SkipPowerUp.h"
#include "core/TimePowerUp.h"
#include "engine/Time.h"

std::array<std::unique_ptr<PowerUp>, 2>& PowerUpManager::PowerUps() {
    static std::array<std::unique_ptr<PowerUp>, 2> powerUps{std::make_unique<TimePowerUp>(),
                                                            std::make_unique<SkipPowerUp>()};
    return powerUps;
}

PowerUp* PowerUpManager::GetPowerUpByType(PowerUpType type) {
    // Callers get a plain pointer; the static array keeps ownership, so they must not delete it.
    for (auto& powerUp : PowerUps()) {
        if (powerUp->GetPowerUpType() == type)
            return powerUp.get();
    }
    return nullptr;
}

void PowerUpManager::Reset() {
    for (auto& powerUp : PowerUps())
        powerUp->Reset();
}

void PowerUpManager::OnUpdate() {
    // Read once, so both power-ups recharge by the same amount.
    OnUpdate(engine::Time::GetDeltaTime());
}

void PowerUpManager::OnUpdate(float deltaTime) {
    for (auto& powerUp : PowerUps())
        powerUp->OnUpdate(deltaTime);
}
