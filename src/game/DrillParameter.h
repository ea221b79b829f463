#pragma once

#include <utility>
#include <vector>

#include "common/GameMode.h"
#include "core/AnswerHistory.h"
#include "uikit/IUIScreenParameter.h"

// What a practice or review round is shown with: the mode, the kind of round and its symbols (rows of the
// mode's table), in the order they are first asked.
class DrillParameter : public Com::BriskoGameStudio::UI::Screens::IUIScreenParameter {
public:
    DrillParameter(GameMode gameMode, AnswerStageKind kind, std::vector<int> symbols)
        : gameMode(gameMode), kind(kind), symbols(std::move(symbols)) {}
    GameMode GetGameMode() const { return gameMode; }
    AnswerStageKind GetKind() const { return kind; }
    const std::vector<int>& GetSymbols() const { return symbols; }

private:
    const GameMode gameMode;
    const AnswerStageKind kind;
    const std::vector<int> symbols;
};
