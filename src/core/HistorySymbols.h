#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/GameMode.h"

// The symbols of each mode as the answer history counts them: a fixed index per symbol (its row in the
// mode's table), so per-symbol counts live in plain arrays and recording an answer allocates nothing.
class HistorySymbols {
public:
    static constexpr int ModeCount = 3;
    // The largest table (kanji); kana tables have 71 rows.
    static constexpr int MaxSymbols = 80;

    // 0, 1, 2 for hiragana, katakana and anything else (kanji).
    static int ModeIndex(GameMode gameMode);
    static GameMode ModeAt(int modeIndex);
    static int Count(GameMode gameMode);
    // The row of a romaji in the mode's table, or -1.
    static int IndexOf(GameMode gameMode, std::string_view romaji);
    // The row whose written symbol this is, or -1.
    static int IndexOfSymbol(GameMode gameMode, std::string_view symbol);
    static const std::string& RomajiAt(GameMode gameMode, int index);
    static const std::string& SymbolAt(GameMode gameMode, int index);
};
