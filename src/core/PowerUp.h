#pragma once

#include <string>

#include "core/PowerUpType.h"

// An ability that recharges over time and is spent from the play screen's power-up buttons.
// A new one is not ready, with nothing recharged.
class PowerUp {
public:
    virtual ~PowerUp() = default;

    virtual PowerUpType GetPowerUpType() const = 0;
    virtual std::string GetName() const = 0;
    virtual std::string GetDescription() const = 0;
    virtual float GetRecoveryTime() const = 0;

    // Not ready, with the recharge back at 0.
    void Reset();
    // Only when ready (warns and does nothing otherwise); the recharge starts again from 0.
    void Apply();
    // One frame of recharge, with the frame's game time.
    void OnUpdate();
    void OnUpdate(float deltaTime);
    bool IsReadyToUse() const { return readyToUse; }
    // 0 when ready.
    float GetRemainingTime() const;

protected:
    virtual void OnApply() = 0;

private:
    static constexpr float RechargeTolerance = 1e-3f;

    float elapsedTimeSinceUse = 0.0f;
    bool readyToUse = false;
};
