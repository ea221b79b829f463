#pragma once

#include "common/StageMode.h"
#include "uikit/IUIScreenParameter.h"

// What the end-of-stage screen is shown with. A stage is not complete when its time ran out.
class GameOverParameter : public Com::BriskoGameStudio::UI::Screens::IUIScreenParameter {
public:
    GameOverParameter(StageMode stageMode, bool stageComplete)
        : stageMode(stageMode), stageComplete(stageComplete) {}
    StageMode GetStageMode() const { return stageMode; }
    bool IsStageComplete() const { return stageComplete; }

private:
    const StageMode stageMode;
    const bool stageComplete;
};
