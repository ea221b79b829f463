#pragma once

#include <string>

#include "common/GameMode.h"

// The pronunciation of a symbol of a mode: kana have a clip each; kanji have none, and stay silent.
class SymbolSound {
public:
    static void Play(GameMode gameMode, const std::string& romaji);
};
