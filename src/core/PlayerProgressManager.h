#pragma once

#include <cstdint>
#include <string>

#include "common/GameMode.h"
#include "common/StageMode.h"

// The player's progress in the preference store: best stars per stage, furthest stage, already played,
// first-play date.
class PlayerProgressManager {
public:
    static constexpr const char* ALREADY_PLAYED_KEY = "already_played";
    static constexpr const char* FIRST_PLAY_DATE_KEY = "firstPlayDate";

    static void SaveAsAlreadyPlayed();
    static bool HasAlreadyPlayed();

    static bool HasFirstPlayDate();
    static void SaveFirstPlayDate();
    // Local date-time as 100-nanosecond ticks since 0001-01-01; now when nothing (readable) is stored.
    static std::int64_t GetFirstPlayDate();
    static std::int64_t GetCurrentDateTicks();

    // A stored rating never falls.
    static void SetStageStars(GameMode gameMode, StageMode stageMode, int stageNumber, int stars);
    static int GetStageStars(GameMode gameMode, StageMode stageMode, int stageNumber);
    static void SetLastStageNumber(GameMode gameMode, StageMode stageMode, int stageNumber,
                                   bool forceOverwrite = false);
    static int GetLastStageNumber(GameMode gameMode, StageMode stageMode);
    // Stars of stages 1 to stagesCount (the length of the current list, which the caller knows).
    static int GetStarsByGameMode(GameMode gameMode, StageMode stageMode, int stagesCount);

    // Erases the whole preference store, settings included.
    static void Clear();

    static std::string GetStageStarsKey(GameMode gameMode, StageMode stageMode, int stageNumber);
    static std::string GetLastStageKey(GameMode gameMode, StageMode stageMode);
};
