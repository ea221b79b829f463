/*
 * Shows or hides a whole set of boxes in one call, skipping references that no longer resolve to a
 * box.
 */
#include "ingame/LetterBoxCombination.h"

void LetterBoxCombination::ShowLetterBoxes() const {
    for (const auto& box : letterBoxes) {
        if (LetterBox* letterBox = box.Get())
            letterBox->Show();
    }
}

void LetterBoxCombination::HideLetterBoxes() const {
    for (const auto& box : letterBoxes) {
        if (LetterBox* letterBox = box.Get())
            letterBox->Hide();
    }
}
