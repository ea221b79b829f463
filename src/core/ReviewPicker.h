#pragma once

#include <vector>

#include "common/GameMode.h"

// Which symbols a review round asks, and which wrong options stand beside each: symbols are rows of the
// mode's table (HistorySymbols).
class ReviewPicker {
public:
    // The symbols due today, weakest first: the lowest box, then the lowest share of right answers, then
    // the longest overdue. At most `limit`.
    static std::vector<int> PickRound(GameMode gameMode, int today, int limit);
    // `count` wrong options for a symbol: the ones this player has picked for it before (most often first),
    // then symbols that look like it, then any others at random; never the symbol itself, never twice.
    static std::vector<int> PickDistractors(GameMode gameMode, int symbol, int count);
    // The symbols drawn so like this one that readers mix them up (さ/ち, シ/ツ, ソ/ン, ...).
    static std::vector<int> LookAlikes(GameMode gameMode, int symbol);
};
