#pragma once

#include "engine/GameObject.h"
#include "uikit/UIScreen.h"

// The "Drill" screen: a practice or review round, the question on a card, four options below it, and the
// right answer beside the picked one after a mistake.
class DrillScreenBuilder {
public:
    static Com::BriskoGameStudio::UI::Screens::UIScreen& Build(engine::GameObject& screenObject);
};
