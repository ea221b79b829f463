#pragma once

#include "engine/GameObject.h"
#include "uikit/UIScreen.h"

// The end-of-stage screen ("GameOver"): title, three stars, the result card of the stage's mode, the
// symbol-table button and the ways on.
class GameOverScreenBuilder {
public:
    static Com::BriskoGameStudio::UI::Screens::UIScreen& Build(engine::GameObject& screenObject);
};
