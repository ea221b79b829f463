#pragma once

#include <vector>

#include "engine/Ref.h"
#include "ingame/LetterBox.h"

// A set of boxes shown together for one question, drawn from either line.
class LetterBoxCombination {
public:
    LetterBoxCombination() = default;
    explicit LetterBoxCombination(std::vector<engine::Ref<LetterBox>> letterBoxes)
        : letterBoxes(std::move(letterBoxes)) {}

    void ShowLetterBoxes() const;
    void HideLetterBoxes() const;
    const std::vector<engine::Ref<LetterBox>>& GetLetterBoxes() const { return letterBoxes; }
    int GetSize() const { return static_cast<int>(letterBoxes.size()); }

private:
    std::vector<engine::Ref<LetterBox>> letterBoxes;
};
