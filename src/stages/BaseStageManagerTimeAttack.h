#pragma once

#include "stages/BaseStageManager.h"
#include "stages/TimeAttackStageProperty.h"

// A time-attack stage list and its generation: the shape of the learning lists, with waves that grow with
// the window and seconds per wave that shrink as the stages go on.
class BaseStageManagerTimeAttack : public BaseStageManager {
public:
    virtual int GetLevelCount() const = 0;
    virtual int GetEasyMinWaveCount() const = 0;
    virtual int GetDefaultMinWaveCount() const = 0;
    virtual int GetMinTime() const = 0;
    virtual float GetEasyTimerMultiplier() const = 0;
    virtual float GetMediumTimerMultiplier() const = 0;
    virtual float GetHard01TimerMultiplier() const = 0;
    virtual float GetHard02TimerMultiplier() const = 0;
    virtual float GetHard03TimerMultiplier() const = 0;
    virtual float GetHard04TimerMultiplier() const = 0;

    // Outside the list it yields nothing and says so in the engine log.
    StageProperty* GetStagePropertyByIndex(int index) const override;
    std::unique_ptr<StageProperty> CreateStageProperty(
        const StageCreationParameter& parameter) const override;
    std::unique_ptr<StageProperty> CreateStageProperty() const override;
    void Import(const std::string& json) override;
    void GenerateStages() override;
    // The same as InsertStage.
    void AddFirstStageAt(int index, std::unique_ptr<StageProperty> stageProperty);

protected:
    const char* GetName() const override { return "BaseStageManagerTimeAttack"; }
    bool IsOwnKind(const StageProperty& stageProperty) const override;

private:
    float CalculateStageTime(int stageNumber, int wavesCount, int minTime) const;
};
