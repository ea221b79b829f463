#pragma once

#include <string>

#include "engine/Ref.h"
#include "uikit/IUIScreenParameter.h"

namespace Com::BriskoGameStudio::UI::Screens {
class UIScreen;
}

namespace Com::BriskoGameStudio::UI {

// One entry of the back stack: the screen to return to and the parameter it was last shown with.
class BackScreenCommand {
public:
    BackScreenCommand(Screens::UIScreen& screen, Screens::UIScreenParameterPtr screenParamenters)
        : screen(&screen), screenParamenters(std::move(screenParamenters)) {}

    // Empty once the screen's object is gone.
    std::string GetScreenName() const;
    const Screens::UIScreenParameterPtr& GetParameters() const { return screenParamenters; }
    // That very screen object, not one of the same name.
    bool Equals(const Screens::UIScreen* other) const;
    Screens::UIScreen* GetScreen() const { return screen.Get(); }

private:
    engine::Ref<Screens::UIScreen> screen;
    Screens::UIScreenParameterPtr screenParamenters;
};

}  // namespace Com::BriskoGameStudio::UI
