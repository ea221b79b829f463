/*
 * Turns a symbol's answer history into a background colour for its cell. Paint finds the symbol's
 * history, For decides whether there are enough answers, and ForShare blends between three fixed
 * colours.
 */
#include "ui/AccuracyShade.h"

#include <algorithm>

#include "core/HistorySymbols.h"
#include "engine/ui/Image.h"

namespace {

// Dark enough for the tables' white symbols and grey romaji to stay readable on every shade.
constexpr engine::Color None = engine::Color::FromHex(0x7A2E2A);
constexpr engine::Color Half = engine::Color::FromHex(0x5A4610);
constexpr engine::Color All = engine::Color::FromHex(0x1F5226);

engine::Color Mix(const engine::Color& a, const engine::Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1.0f};
}

}  // namespace

std::optional<engine::Color> AccuracyShade::For(const SymbolHistory& symbol) {
    if (symbol.answers < MinimumAnswers)
        return std::nullopt;
    // The minimum of one answer checked above also keeps this from dividing by zero.
    return ForShare(static_cast<float>(symbol.correct) / static_cast<float>(symbol.answers));
}

engine::Color AccuracyShade::ForShare(float share) {
    share = std::clamp(share, 0.0f, 1.0f);
    // Each half of the range is stretched to 0..1: a share of 0.25 lands midway between None and
    // Half, 0.75 midway between Half and All. At 0.5 both formulas give Half, so there is no jump.
    return share < 0.5f ? Mix(None, Half, share * 2.0f) : Mix(Half, All, (share - 0.5f) * 2.0f);
}

void AccuracyShade::Paint(engine::GameObject& cell, GameMode gameMode, const std::string& romaji) {
    int index = HistorySymbols::IndexOf(gameMode, romaji);
    auto* image = cell.GetComponent<engine::Image>();
    if (index < 0 || image == nullptr)
        return;
    if (std::optional<engine::Color> shade = For(AnswerHistory::GetSymbol(gameMode, index)))
        image->SetColor(*shade);
}
