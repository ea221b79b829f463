#pragma once

#include "common/GameMode.h"
#include "uikit/IUIScreenParameter.h"

// What the kana table is shown with: which of the two kana tables. Here rather than with the table screen
// because the end of stage, below the screens, shows it too.
class KanaTableScreenParameter : public Com::BriskoGameStudio::UI::Screens::IUIScreenParameter {
public:
    explicit KanaTableScreenParameter(GameMode gameMode) : gameMode(gameMode) {}
    GameMode GetGameMode() const { return gameMode; }

private:
    const GameMode gameMode;
};
