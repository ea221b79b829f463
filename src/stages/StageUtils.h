#pragma once

#include "common/GameMode.h"
#include "common/StageMode.h"

// Stored progress against the stage manager's current list (callers pass the current modes).
class StageUtils {
public:
    static int GetLastPlayedStageNumber(GameMode gameMode, StageMode stageMode);
    static int GetTotalStages();
    static bool HasNextStageToPlay(GameMode gameMode, StageMode stageMode);
    static int GetNextStageNumber(GameMode gameMode, StageMode stageMode);
};
