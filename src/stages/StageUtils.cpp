#include "stages/StageUtils.h"

#include <algorithm>

#include "core/PlayerProgressManager.h"
#include "stages/StageManager.h"

int StageUtils::GetLastPlayedStageNumber(GameMode gameMode, StageMode stageMode) {
    return PlayerProgressManager::GetLastStageNumber(gameMode, stageMode);
}

int StageUtils::GetTotalStages() {
    StageManager* stageManager = StageManager::GetInstance();
    return stageManager ? stageManager->GetStagesCount() : 0;
}

bool StageUtils::HasNextStageToPlay(GameMode gameMode, StageMode stageMode) {
    return GetLastPlayedStageNumber(gameMode, stageMode) + 1 <= GetTotalStages();
}

int StageUtils::GetNextStageNumber(GameMode gameMode, StageMode stageMode) {
    return std::min(GetLastPlayedStageNumber(gameMode, stageMode) + 1, GetTotalStages());
}
