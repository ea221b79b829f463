#pragma once

#include "core/PowerUpType.h"
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Image;
}
class PowerUp;

// A power-up on the play screen: an overlay that empties as it recharges, a pulse when it is ready, and
// a tap (or its key) that spends it.
class PowerUpButton : public engine::Component {
public:
    PowerUpButton(PowerUpType powerUpType, engine::Image* cooldownImageFill);

    void OnClick();
    PowerUpType GetPowerUpType() const { return powerUpType; }
    PowerUp* GetPowerUp() const { return powerUp; }

protected:
    void Awake() override;
    void Update() override;

private:
    void OnBecameReady();
    void OnBecameNotReady();
    void Pulse(float scale);

    PowerUpType powerUpType;
    engine::Ref<engine::Image> cooldownImageFill;
    // The power-ups live for the whole run, so a plain pointer stays good.
    PowerUp* powerUp = nullptr;
    bool alreadyAnimated = false;
};
