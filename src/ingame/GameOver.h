#pragma once

#include <memory>

#include "engine/Ref.h"
#include "game/GameScreens.h"
#include "uikit/UIScreen.h"

class EndGame;
class MissedSymbols;

// The end-of-stage screen ("GameOver"): hands its parameter to the end-of-stage panel.
class GameOver : public Com::BriskoGameStudio::UI::Screens::UIScreen {
public:
    static constexpr ScreenName Name = GameScreens::GameOver;
    explicit GameOver(EndGame& endGame);
    ~GameOver() override;

    static GameOver* GetInstance() { return _instance; }
    EndGame* GetEndGame() const { return endGame.Get(); }
    // The list of this stage's mistakes, shown below the result.
    void SetMissedSymbols(MissedSymbols& missed);
    MissedSymbols* GetMissedSymbols() const { return missedSymbols.Get(); }

    void Init() override;
    void Show(Com::BriskoGameStudio::UI::Screens::UIScreenParameterPtr parameters = nullptr) override;
    void Hide() override;
    // Next when the next stage is open, else Retry.
    engine::Selectable* GetMainAction() const override;

private:
    static inline GameOver* _instance = nullptr;
    engine::Ref<EndGame> endGame;
    engine::Ref<MissedSymbols> missedSymbols;
    // The parameter of the last show: the same one again means the player came back to this result.
    std::weak_ptr<const Com::BriskoGameStudio::UI::Screens::IUIScreenParameter> lastShown;
};
