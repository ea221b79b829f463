#pragma once

#include <array>

// When each symbol is due for review. A Leitner system rather than a fitted model such as FSRS: a reading
// game's answers are a tap, right or wrong, with no "hard" or "easy" grade to fit against; the state is
// two integers per symbol, kept in the history table beside its counts; and a player (or a test) can work
// out by hand why a symbol is due. Box 0 is a symbol never answered; a right answer on or after its due
// day moves it one box up (the wait doubles), a right answer before it is due leaves it where it is, so a
// stage that asks a symbol ten times in a row promotes it once; a wrong answer puts it back in box 1, due
// the same day, and a right answer on that same day only makes it due the next one.
struct LeitnerCard {
    int box = 0;
    // Local days since 1970-01-01.
    int dueDay = 0;
    // The day of the last wrong answer, or -1.
    int lapseDay = -1;

    bool operator==(const LeitnerCard&) const = default;
};

class Leitner {
public:
    static constexpr int TopBox = 7;
    // Days until the next review once a symbol has reached a box (index = box).
    static constexpr std::array<int, TopBox + 1> IntervalDays{0, 1, 2, 4, 8, 16, 32, 64};

    static LeitnerCard Next(LeitnerCard card, bool correct, int today);
    // Met at least once and its day has come.
    static bool IsDue(LeitnerCard card, int today) { return card.box > 0 && card.dueDay <= today; }
};
