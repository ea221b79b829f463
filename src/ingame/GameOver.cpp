/*
 * Links the UI screen to the end-of-stage panel: Show takes the stage mode and completion out of
 * its parameter and passes them to EndGame, which does the rating and display. Init registers the
 * instance and the destructor clears it. The panels are held by refs and skipped when gone.
 */
#include "ingame/GameOver.h"

#include "game/GameOverParameter.h"
#include "ingame/EndGame.h"
#include "ingame/MissedSymbols.h"

using Com::BriskoGameStudio::UI::Screens::UIScreen;
using Com::BriskoGameStudio::UI::Screens::UIScreenParameterPtr;

GameOver::GameOver(EndGame& endGame) : endGame(endGame) {}

GameOver::~GameOver() {
    // A screen that is no longer the registered one must not clear its successor.
    if (_instance == this)
        _instance = nullptr;
}

void GameOver::SetMissedSymbols(MissedSymbols& missed) {
    missedSymbols.Reset(&missed);
}

void GameOver::Init() {
    UIScreen::Init();
    _instance = this;
}

// Going back from the symbol table shows this screen again with the very parameter it had; each finished
// stage brings a new one.
void GameOver::Show(UIScreenParameterPtr parameters) {
    // Compared before lastShown is overwritten. The null test matters: an expired lastShown locks
    // to null, and a show without a parameter would otherwise pass for a return.
    bool returning = parameters != nullptr && parameters == lastShown.lock();
    lastShown = parameters;
    UIScreen::Show(std::move(parameters));
    const auto* parameter = GetParametersAs<GameOverParameter>();
    if (EndGame* panel = endGame.Get())
        panel->Show(parameter != nullptr ? parameter->GetStageMode() : StageMode::Learning,
                    parameter != nullptr && parameter->IsStageComplete(), returning);
    if (MissedSymbols* missed = missedSymbols.Get())
        missed->Show();
}

engine::Selectable* GameOver::GetMainAction() const {
    EndGame* panel = endGame.Get();
    return panel != nullptr ? panel->GetMainAction() : nullptr;
}

void GameOver::Hide() {
    UIScreen::Hide();
    if (EndGame* panel = endGame.Get())
        panel->Hide();
}
