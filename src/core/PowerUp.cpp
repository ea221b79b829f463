#include "core/PowerUp.h"

#include "engine/Debug.h"
#include "engine/Time.h"

void PowerUp::Reset() {
    elapsedTimeSinceUse = 0.0f;
    readyToUse = false;
}

void PowerUp::Apply() {
    if (!readyToUse) {
        engine::Debug::LogWarning(
            "[PowerUp] {Apply} Power-up NÃO deve ser utilizado enquanto não estiver pronto. Utilize o método "
            "IsReadyToUse() para verificar se o power-up pode ser utilizado.");
        return;
    }
    OnApply();
    Reset();
}

void PowerUp::OnUpdate() {
    OnUpdate(engine::Time::GetDeltaTime());
}

void PowerUp::OnUpdate(float deltaTime) {
    if (readyToUse)
        return;
    elapsedTimeSinceUse += deltaTime;
    // A float sum of 1800 frames of 1/60 s falls a hair short of 30; a millisecond of slack keeps the
    // recharge on the frame where the player's 30 s are up.
    if (elapsedTimeSinceUse + RechargeTolerance >= GetRecoveryTime()) {
        elapsedTimeSinceUse = 0.0f;
        readyToUse = true;
    }
}

float PowerUp::GetRemainingTime() const {
    return readyToUse ? 0.0f : GetRecoveryTime() - elapsedTimeSinceUse;
}
