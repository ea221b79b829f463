#pragma once

#include <functional>
#include <utility>

#include "common/GameMode.h"

// Decides which reminders to leave behind from the player's progress: the next stage to play (or the game
// mode to come back to), then a day later and a week later.
class GameNotificationController {
public:
    // The game flow sits above this layer; it hands over how to read its current game mode.
    using GameModeSource = std::function<GameMode()>;

    explicit GameNotificationController(GameModeSource game) : game(std::move(game)) {}

    void ScheduleNotifications();
    void RemoveAllNotifications();

private:
    const GameModeSource game;
};
