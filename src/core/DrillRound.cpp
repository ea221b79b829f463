/*
 * Builds a queue of distinct, non-negative rows and spends it answer by answer; an empty queue
 * marks the end of the round.
 */
#include "core/DrillRound.h"

#include <algorithm>

DrillRound::DrillRound(GameMode mode, AnswerStageKind roundKind, const std::vector<int>& symbols)
    : gameMode(mode),
      kind(roundKind),
      needed(roundKind == AnswerStageKind::Review ? ReviewRightInARow : PracticeRightInARow) {
    for (int symbol : symbols) {
        bool seen = std::any_of(queue.begin(), queue.end(),
                                [symbol](const Item& item) { return item.symbol == symbol; });
        if (symbol >= 0 && !seen)
            queue.push_back({symbol, 0});
    }
    total = static_cast<int>(queue.size());
}

void DrillRound::Answer(bool correct) {
    if (queue.empty())
        return;
    Item item = queue.front();
    queue.pop_front();
    // A wrong answer wipes the run: with two needed, right, wrong, right leaves 1, so the symbol
    // queues again.
    item.rightInARow = correct ? item.rightInARow + 1 : 0;
    if (item.rightInARow < needed)
        queue.push_back(item);
}
