#pragma once

#include "engine/GameObject.h"
#include "uikit/UIScreen.h"

// The "Settings" screen: the three switches, the two volumes and the language buttons.
class SettingsScreenBuilder {
public:
    static Com::BriskoGameStudio::UI::Screens::UIScreen& Build(engine::GameObject& screenObject);
};
