/*
 * Compares the last stage number in the player's stored progress with the length of the current
 * list. The mode arguments choose only the stored number; the length is that of whichever list is
 * current, or 0 without a stage manager.
 */
#include "stages/StageUtils.h"

#include "core/PlayerProgressManager.h"
#include "stages/StageManager.h"

int StageUtils::GetLastPlayedStageNumber(GameMode gameMode, StageMode stageMode) {
    return PlayerProgressManager::GetLastStageNumber(gameMode, stageMode);
}

int StageUtils::GetTotalStages() {
    StageManager* stageManager = StageManager::GetInstance();
    return stageManager ? stageManager->GetStagesCount() : 0;
}

// The stored number comes from the preference store, so adding 1 must not overflow a damaged entry.
bool StageUtils::HasNextStageToPlay(GameMode gameMode, StageMode stageMode) {
    return GetLastPlayedStageNumber(gameMode, stageMode) < GetTotalStages();
}

int StageUtils::GetNextStageNumber(GameMode gameMode, StageMode stageMode) {
    const int last = GetLastPlayedStageNumber(gameMode, stageMode);
    const int total = GetTotalStages();
    // Stays on the last stage at the end: with 10 stages, 9 gives 10 and 10 gives 10 again.
    return last < total ? last + 1 : total;
}
