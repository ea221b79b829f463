/*
 * Adds the wave count and the time of a time-attack stage to the common fields, set once in the
 * constructor and not checked.
 */
#pragma once

#include "stages/StageCreationParameter.h"

class TimeAttackStageCreationParameter : public StageCreationParameter {
public:
    TimeAttackStageCreationParameter(int stageNumber, int minLevel, int maxLevel, int waveCount, float time)
        : StageCreationParameter(stageNumber, minLevel, maxLevel), waveCount(waveCount), time(time) {}

    int GetWaveCount() const { return waveCount; }
    float GetTime() const { return time; }

private:
    int waveCount;
    float time;
};
