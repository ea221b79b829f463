#pragma once

#include "engine/GameObject.h"
#include "uikit/UIScreen.h"

// The "Menu" screen: a large button per game mode with its stars, and the way to settings, about and more
// games with one hint balloon above them.
class MenuScreenBuilder {
public:
    static Com::BriskoGameStudio::UI::Screens::UIScreen& Build(engine::GameObject& screenObject);
};
