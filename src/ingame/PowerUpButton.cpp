#include "ingame/PowerUpButton.h"

#include <algorithm>
#include <cmath>

#include "core/PowerUp.h"
#include "core/PowerUpManager.h"
#include "core/TimeManager.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace {

const char* TypeName(PowerUpType type) {
    switch (type) {
        case PowerUpType::TimeBonus:
            return "TimeBonus";
        case PowerUpType::Skip:
            return "Skip";
    }
    return "?";
}

}  // namespace

PowerUpButton::PowerUpButton(PowerUpType powerUpType, engine::Image* cooldownImageFill)
    : powerUpType(powerUpType), cooldownImageFill(cooldownImageFill) {}

void PowerUpButton::Awake() {
    // A null result is tolerated later: Update then does nothing, and OnClick only logs a warning.
    powerUp = PowerUpManager::GetPowerUpByType(powerUpType);
    alreadyAnimated = false;
    if (auto* button = GetGameObject().GetComponent<engine::Button>())
        button->onClick.Add(this, [this] { OnClick(); });
}

void PowerUpButton::Update() {
    if (powerUp == nullptr)
        return;
    if (powerUp->IsReadyToUse()) {
        if (!alreadyAnimated) {
            alreadyAnimated = true;
            // It may have recharged while its button was hidden (a learning stage), with the overlay still
            // as it was: a ready power-up never looks as if it were recharging.
            if (engine::Image* fill = cooldownImageFill.Get())
                fill->SetFillAmount(0.0f);
            OnBecameReady();
        }
        return;
    }
    // The overlay shrinks by tenths of a second of recharge, so it moves in the frames the clock already
    // asks for, ten a second, rather than keeping the loop awake at the display's rate; with the clock
    // stopped it asks for such frames itself.
    float remaining = powerUp->GetRemainingTime();
    float shown = std::ceil(remaining * 10.0f - 1e-3f) / 10.0f;
    if (engine::Image* fill = cooldownImageFill.Get())
        fill->SetFillAmount(std::min(shown / powerUp->GetRecoveryTime(), 1.0f));
    TimeManager* clock = TimeManager::GetInstance();
    if (clock == nullptr || !clock->IsStarted() || clock->IsTimeFinished())
        engine::Engine::WakeAfter(std::max(remaining - (shown - 0.1f), 0.0f) + 1e-4f);
}

void PowerUpButton::OnClick() {
    if (powerUp == nullptr) {
        engine::Debug::LogWarning(
            std::string("[PowerUpButton]: {OnClick} Referência para o PowerUp do tipo ") +
            TypeName(powerUpType) + " não deve ser nula.");
        return;
    }
    if (!powerUp->IsReadyToUse())
        return;
    alreadyAnimated = false;
    powerUp->Apply();
    OnBecameNotReady();
}

void PowerUpButton::OnBecameReady() {
    Pulse(1.1f);
}

void PowerUpButton::OnBecameNotReady() {
    Pulse(0.9f);
}

// A pulse requested while the button is still tweening is dropped, not queued, so this method
// starts no second scale tween on top of a running one.
void PowerUpButton::Pulse(float scale) {
    engine::GameObject& self = GetGameObject();
    if (engine::tween::IsTweening(self))
        return;
    engine::tween::Scale(self, scale, 0.15f)
        .SetEase(engine::Ease::InOutQuad)
        .SetPingPong(engine::tween::PingPong::Once);
}
