#include "core/Leitner.h"

#include <algorithm>

LeitnerCard Leitner::Next(LeitnerCard card, bool correct, int today) {
    if (!correct)
        return {1, today};
    if (card.box > 0 && card.dueDay > today)
        return card;
    int box = std::min(card.box + 1, TopBox);
    return {box, today + IntervalDays[static_cast<std::size_t>(box)]};
}
