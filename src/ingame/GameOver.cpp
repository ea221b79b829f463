#include "ingame/GameOver.h"

#include "game/GameOverParameter.h"
#include "ingame/EndGame.h"

using Com::BriskoGameStudio::UI::Screens::UIScreen;
using Com::BriskoGameStudio::UI::Screens::UIScreenParameterPtr;

GameOver::GameOver(EndGame& endGame) : endGame(endGame) {}

GameOver::~GameOver() {
    if (_instance == this)
        _instance = nullptr;
}

void GameOver::Init() {
    UIScreen::Init();
    _instance = this;
}

void GameOver::Show(UIScreenParameterPtr parameters) {
    UIScreen::Show(std::move(parameters));
    const auto* parameter = GetParametersAs<GameOverParameter>();
    if (EndGame* panel = endGame.Get())
        panel->Show(parameter != nullptr ? parameter->GetStageMode() : StageMode::Learning,
                    parameter != nullptr && parameter->IsStageComplete());
}

void GameOver::Hide() {
    UIScreen::Hide();
    if (EndGame* panel = endGame.Get())
        panel->Hide();
}
