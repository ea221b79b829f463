#pragma once

#include <string>

#include "alphabet/IAlphabetProperty.h"
#include "common/GameMode.h"

// The table of symbols each mode plays with.
class GameModeAlphabet {
public:
    // The symbol that stands for a mode on the menu, the stage list and the end of stage: the first kana of
    // its table, or the kanji table's own icon.
    static std::string GetIcon(GameMode gameMode);
    // The symbol a romaji stands for in the mode's table, or nullptr when the table has none.
    static const IAlphabetProperty* Find(GameMode gameMode, const std::string& romaji);
};
