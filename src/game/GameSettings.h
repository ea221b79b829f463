#pragma once

#include <nlohmann/json_fwd.hpp>

#include "common/GameMode.h"

// The designer's values for the game flow: the mode the game opens in, the pauses between rounds and the
// room the tweening library gets. Read from assets/Settings/GameSettings.json.
class GameSettings {
public:
    static constexpr const char* AssetPath = "Settings/GameSettings";
    // Enough for the busiest screen (the play screen with six boxes, its bars and buttons) with headroom.
    static constexpr int DefaultMaximumTweensAllowed = 64;
    // Beyond these a value is a slip of the file and the built-in values are used.
    static constexpr int MaximumTweensAllowed = 4096;
    static constexpr double MaximumDelaySeconds = 10.0;

    // The shipped asset; the built-in values (with a warning) when it is missing or damaged.
    static GameSettings Load();

    GameMode GetDefaultGameMode() const { return defaultGameMode; }
    float GetDefaultDelayBetweenTimeAttackRounds() const { return defaultDelayBetweenTimeAttackRounds; }
    float GetSlowDelayBetweenTimeAttackRounds() const { return slowDelayBetweenTimeAttackRounds; }
    float GetDefaultDelayBetweenLearningRounds() const { return defaultDelayBetweenLearningRounds; }
    float GetSlowDelayBetweenLearningRounds() const { return slowDelayBetweenLearningRounds; }
    int GetMaximumTweensAllowed() const { return maximumTweensAllowed; }

    GameMode defaultGameMode = GameMode::Hiragana;
    float defaultDelayBetweenTimeAttackRounds = 0.5f;
    float slowDelayBetweenTimeAttackRounds = 0.8f;
    float defaultDelayBetweenLearningRounds = 0.5f;
    float slowDelayBetweenLearningRounds = 0.8f;
    int maximumTweensAllowed = DefaultMaximumTweensAllowed;
};

// Absent delays keep their built-in values; a mode that is none of the three, a delay outside 0 to
// MaximumDelaySeconds or a capacity that is not a whole number from 1 to MaximumTweensAllowed is refused.
void from_json(const nlohmann::json& json, GameSettings& settings);
