#include "core/Leitner.h"

#include <algorithm>

LeitnerCard Leitner::Next(LeitnerCard card, bool correct, int today) {
    if (!correct)
        return {1, today, today};
    if (card.box > 0 && card.dueDay > today)
        return card;
    // Missed today and then got right: known again, but not yet for longer than a day.
    if (card.lapseDay == today)
        return {1, today + 1, today};
    int box = std::min(card.box + 1, TopBox);
    return {box, today + IntervalDays[static_cast<std::size_t>(box)], card.lapseDay};
}
