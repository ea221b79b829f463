#pragma once

#include "engine/GameObject.h"

class LeaderboardNamePopup;

// The question before the first result goes online: a title, what showing the name means, the name to
// show, and the two answers.
class LeaderboardNamePopupBuilder {
public:
    static constexpr float Width = 900.0f;
    static constexpr float Height = 1060.0f;

    static LeaderboardNamePopup& Build(engine::GameObject& screenObject);
};
