#pragma once

#include <memory>
#include <optional>
#include <string>

#include "stages/StageProperty.h"

// The operations of a stage list. A list owns its stages; look-ups hand out the list's own stages.
class IStageManager {
public:
    virtual ~IStageManager() = default;

    virtual StageProperty* GetStagePropertyByStageNumber(int stageNumber) const = 0;
    virtual StageProperty* GetStagePropertyByIndex(int index) const = 0;
    // Appends the stages read from a stage list JSON text.
    virtual void Import(const std::string& json) = 0;
    // The stage list JSON, compact; nothing when there is no list to write.
    virtual std::optional<std::string> Export() const = 0;
    virtual void Clear() = 0;
    virtual int GetStagesCount() const = 0;
    virtual void AddFirstStage() = 0;
    virtual void AddStage() = 0;
    virtual void AddStage(std::unique_ptr<StageProperty> stageProperty) = 0;
    virtual int IndexOf(const StageProperty* stageProperty) const = 0;
    // Replaces (and destroys) the stage at that position.
    virtual void AddStageAt(std::unique_ptr<StageProperty> stageProperty, int index) = 0;
    virtual void InsertStage(int index, std::unique_ptr<StageProperty> stageProperty) = 0;
    virtual void RemoveStage(const StageProperty* stageProperty) = 0;
    virtual void GenerateStages() = 0;
};
