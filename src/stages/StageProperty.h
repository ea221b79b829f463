#pragma once

#include <nlohmann/json.hpp>

#include "stages/IStarsRatingParameter.h"

// One playable stage: a window of symbol levels and, in the kinds, what the stage asks of the player.
class StageProperty {
public:
    static constexpr float ThreeStarsRate = 0.9f;
    static constexpr float TwoStarsRate = 0.6f;
    static constexpr float OneStarRate = 0.3f;

    virtual ~StageProperty() = default;

    int GetStageNumber() const { return stageNumber; }
    int GetMinLevel() const { return minLevel; }
    int GetMaxLevel() const { return maxLevel; }
    void SetStageNumber(int levelNumber) { stageNumber = levelNumber; }
    void SetMinLevel(int minLevel) { this->minLevel = minLevel; }
    void SetMaxLevel(int maxLevel) { this->maxLevel = maxLevel; }

    // Against the stage manager's current list, whose numbers are positions counted from 1.
    bool HasNext() const;
    StageProperty* GetNext() const;

    // Members in order: stageNumber, minLevel, maxLevel, then those of the kind.
    virtual nlohmann::ordered_json ToJSON() const;
    int CalculateStarsRating(const IStarsRatingParameter& starsRatingParameter) const;

protected:
    StageProperty() = default;
    StageProperty(int stageNumber, int minLevel, int maxLevel)
        : stageNumber(stageNumber), minLevel(minLevel), maxLevel(maxLevel) {}

    virtual float GetSuccessRate(const IStarsRatingParameter& starsRatingParameter) const = 0;

private:
    int stageNumber = 0;
    int minLevel = 1;
    int maxLevel = 1;
};
