#pragma once

#include <optional>
#include <string>

#include "core/AnswerHistory.h"
#include "engine/GameObject.h"
#include "engine/ui/Color.h"

// The colour a symbol's cell takes from the share of its answers that were right: red at none, gold at
// half, green at all, each dark under white text; nothing for a symbol never answered, which keeps its
// table's own colour.
class AccuracyShade {
public:
    // Fewer answers than this say too little to colour by.
    static constexpr int MinimumAnswers = 1;

    static std::optional<engine::Color> For(const SymbolHistory& symbol);
    static engine::Color ForShare(float share);
    // Paints the cell's own image with the symbol's shade; a symbol never answered keeps the cell as built.
    static void Paint(engine::GameObject& cell, GameMode gameMode, const std::string& romaji);
};
