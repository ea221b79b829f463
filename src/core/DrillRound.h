#pragma once

#include <deque>
#include <vector>

#include "common/GameMode.h"
#include "core/AnswerHistory.h"

// A round beside the stages, on a list of symbols: a practice of the ones missed in a stage (each until
// it is answered right twice in a row) or a review of the ones due (each until it is answered right once).
// No clock, no score, no stars. Symbols are rows of the mode's table; each answered one goes to the back
// of the queue, so the same symbol is never asked twice in a row while another is left.
class DrillRound {
public:
    static constexpr int PracticeRightInARow = 2;
    static constexpr int ReviewRightInARow = 1;

    DrillRound() = default;
    DrillRound(GameMode gameMode, AnswerStageKind kind, const std::vector<int>& symbols);

    GameMode GetGameMode() const { return gameMode; }
    AnswerStageKind GetKind() const { return kind; }
    // The symbol to ask now; -1 once the round is done.
    int Current() const { return queue.empty() ? -1 : queue.front().symbol; }
    // Counts the answer to the current symbol and moves on.
    void Answer(bool correct);
    bool IsDone() const { return queue.empty(); }
    // Symbols not yet answered right often enough.
    int Remaining() const { return static_cast<int>(queue.size()); }
    int GetTotal() const { return total; }
    int GetRightInARowNeeded() const { return needed; }

private:
    struct Item {
        int symbol;
        int rightInARow;
    };
    GameMode gameMode = GameMode::Hiragana;
    AnswerStageKind kind = AnswerStageKind::Practice;
    std::deque<Item> queue;
    int total = 0;
    int needed = PracticeRightInARow;
};
