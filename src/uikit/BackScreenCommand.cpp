/*
 * Looks the screen up through its reference on each call, so an entry may outlive its screen.
 */
#include "uikit/BackScreenCommand.h"

#include "uikit/UIScreen.h"

namespace Com::BriskoGameStudio::UI {

std::string BackScreenCommand::GetScreenName() const {
    Screens::UIScreen* target = screen.Get();
    return target != nullptr ? target->GetGameObject().GetName() : std::string();
}

bool BackScreenCommand::Equals(const Screens::UIScreen* other) const {
    // Without the null check, a gone screen would equal a null argument.
    return other != nullptr && screen.Get() == other;
}

}  // namespace Com::BriskoGameStudio::UI
