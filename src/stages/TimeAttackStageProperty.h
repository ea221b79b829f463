/*
 * Adds a wave count and a time to the common stage data, and overrides how the stage is written to
 * JSON and how its success rate is found. The setters store their values unchecked; a wave count
 * of zero or less is dealt with when the rate is computed.
 */
#pragma once

#include "stages/StageProperty.h"

class TimeAttackStageProperty : public StageProperty {
public:
    TimeAttackStageProperty() = default;
    TimeAttackStageProperty(int stageNumber, int minLevel, int maxLevel, int wavesCount, float time)
        : StageProperty(stageNumber, minLevel, maxLevel), wavesCount(wavesCount), time(time) {}

    int GetWavesCount() const { return wavesCount; }
    float GetTime() const { return time; }
    void SetWavesCount(int wavesCount) { this->wavesCount = wavesCount; }
    void SetTime(float time) { this->time = time; }

    nlohmann::ordered_json ToJSON() const override;

protected:
    // The share of waves answered right; 0 for a stage without waves or the wrong kind.
    float GetSuccessRate(const IStarsRatingParameter& starsRatingParameter) const override;

private:
    int wavesCount = 1;
    float time = 10.0f;
};
