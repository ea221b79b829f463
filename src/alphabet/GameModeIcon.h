#pragma once

#include <string>

#include "common/GameMode.h"

// The symbol that stands for a mode on the menu, the stage list and the end of stage: the first kana of
// its table, or the kanji table's own icon.
class GameModeIcon {
public:
    static std::string GetSymbol(GameMode gameMode);
};
