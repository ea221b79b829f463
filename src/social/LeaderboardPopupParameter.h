/*
 * Carries the stage number, fixed at construction, to the leaderboard popup through the common
 * screen parameter interface.
 */
#pragma once

#include "uikit/IUIScreenParameter.h"

// Which stage's leaderboard the popup shows.
class LeaderboardPopupParameter : public Com::BriskoGameStudio::UI::Screens::IUIScreenParameter {
public:
    explicit LeaderboardPopupParameter(int stageNumber) : stageNumber(stageNumber) {}
    int GetStageNumber() const { return stageNumber; }

private:
    int stageNumber;
};
