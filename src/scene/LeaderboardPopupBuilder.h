#pragma once

#include "engine/GameObject.h"

class LeaderboardPopup;

// The "LeaderboardPopup": a stage's online leaderboard, one row per player.
class LeaderboardPopupBuilder {
public:
    static constexpr float Width = 980.0f;
    static constexpr float Height = 1560.0f;
    static constexpr float RowHeight = 110.0f;
    static constexpr float RowSpacing = 12.0f;

    static LeaderboardPopup& Build(engine::GameObject& screenObject);
    // The row template: rank, name, stars, score and time.
    static engine::GameObject& BuildRow(engine::GameObject& parent);
};
