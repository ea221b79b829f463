#pragma once

#include "common/StageMode.h"
#include "uikit/IUIScreenParameter.h"

// What the play screen is shown with: the mode of the stage it is about to play.
class InGameScreenParameter : public Com::BriskoGameStudio::UI::Screens::IUIScreenParameter {
public:
    explicit InGameScreenParameter(StageMode stageMode) : stageMode(stageMode) {}
    StageMode GetStageMode() const { return stageMode; }

private:
    const StageMode stageMode;
};
