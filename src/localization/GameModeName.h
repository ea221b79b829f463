#pragma once

#include <string>

#include "common/GameMode.h"

// The name of a game mode as the player reads it: "common.hiragana" and its kin in the current language.
class GameModeName {
public:
    static std::string GetKey(GameMode gameMode);
    static std::string GetText(GameMode gameMode);
};
