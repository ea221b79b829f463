#pragma once

#include "engine/GameObject.h"
#include "uikit/UIScreen.h"

// The "Loading" screen: the game's name over the deep background and the animated loading text.
class LoadingScreenBuilder {
public:
    static Com::BriskoGameStudio::UI::Screens::UIScreen& Build(engine::GameObject& screenObject);
};
