#pragma once

// What a generator hands to a stage list's factory; the created stage copies every field.
class StageCreationParameter {
public:
    virtual ~StageCreationParameter() = default;

    int GetStageNumber() const { return stageNumber; }
    int GetMinLevel() const { return minLevel; }
    int GetMaxLevel() const { return maxLevel; }

protected:
    StageCreationParameter(int stageNumber, int minLevel, int maxLevel)
        : stageNumber(stageNumber), minLevel(minLevel), maxLevel(maxLevel) {}

private:
    int stageNumber;
    int minLevel;
    int maxLevel;
};
