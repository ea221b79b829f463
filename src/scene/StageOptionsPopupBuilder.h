#pragma once

#include "engine/GameObject.h"
#include "uikit/UIScreen.h"

// The "StageOptionsPopup": a time-attack stage's play and leaderboard buttons.
class StageOptionsPopupBuilder {
public:
    static Com::BriskoGameStudio::UI::Screens::UIScreen& Build(engine::GameObject& screenObject);
};
