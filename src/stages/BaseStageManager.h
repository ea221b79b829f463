#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "stages/IStageManager.h"
#include "stages/StageCreationParameter.h"
#include "stages/StageProperty.h"

// Common base of the four stage lists: storage, look-ups, edits and the JSON form.
class BaseStageManager : public IStageManager {
public:
    // The shipped lists are about 12 KB; a list past this is refused whole rather than parsed for a minute.
    static constexpr std::size_t MAX_LIST_BYTES = 1 << 20;

    StageProperty* GetStagePropertyByStageNumber(int stageNumber) const override;
    StageProperty* GetStagePropertyByIndex(int index) const override;
    std::optional<std::string> Export() const override;
    void Clear() override { stageProperties.clear(); }
    int GetStagesCount() const override { return static_cast<int>(stageProperties.size()); }
    void AddFirstStage() override;
    void AddStage() override;
    void AddStage(std::unique_ptr<StageProperty> stageProperty) override;
    int IndexOf(const StageProperty* stageProperty) const override;
    void AddStageAt(std::unique_ptr<StageProperty> stageProperty, int index) override;
    void InsertStage(int index, std::unique_ptr<StageProperty> stageProperty) override;
    void RemoveStage(const StageProperty* stageProperty) override;

    virtual std::unique_ptr<StageProperty> CreateStageProperty(
        const StageCreationParameter& parameter) const = 0;
    virtual std::unique_ptr<StageProperty> CreateStageProperty() const = 0;

    // Exchanges the stages at two positions; nothing when either is outside the list.
    void SwapStages(int indexA, int indexB);
    // Gives every stage its position counted from 1, which play relies on; generation alone does not.
    void NumberStagesByPosition();

protected:
    // Origin of this list's messages, "[<name>]".
    virtual const char* GetName() const = 0;
    virtual bool IsOwnKind(const StageProperty& stageProperty) const = 0;

    // Reads the stage list JSON: each element's members (missing read as 0, fractions dropped) go to the
    // factory, which makes the stage to append. What cannot be read is skipped and reported in one error.
    using StageFromMembers = std::function<std::unique_ptr<StageProperty>(const std::vector<int>& values)>;
    void ImportStages(const std::string& json, const std::vector<const char*>& members,
                      const StageFromMembers& makeStage);

    std::vector<std::unique_ptr<StageProperty>> stageProperties;

private:
    bool Accept(const StageProperty* stageProperty, const char* method) const;
};
