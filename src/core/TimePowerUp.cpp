/*
 * Words the time bonus and, when it is used, adds its seconds to the current TimeManager, if any.
 */
#include "core/TimePowerUp.h"

#include "core/TimeManager.h"

std::string TimePowerUp::GetDescription() const {
    return "Adds " + std::to_string(static_cast<int>(GetTimeBonus())) + " extra seconds to the clock.";
}

void TimePowerUp::OnApply() {
    if (TimeManager* timer = TimeManager::GetInstance())
        timer->AddTime(GetTimeBonus());
}
