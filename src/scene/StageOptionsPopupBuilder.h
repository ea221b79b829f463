#pragma once

#include "engine/GameObject.h"

class StageOptionsPopup;

// The "StageOptionsPopup": a time-attack stage's play and leaderboard buttons.
class StageOptionsPopupBuilder {
public:
    static StageOptionsPopup& Build(engine::GameObject& screenObject);
};
