/*
 * Holds the tier tables that size learning stages by their highest level and declares the
 * operations that use them. A subclass supplies GetLevelCount, and GenerateStages turns it into
 * stages through the two static look-ups. Storage and edits come from BaseStageManager.
 */
#pragma once

#include "stages/BaseStageManager.h"
#include "stages/LearningStageProperty.h"

// A learning stage list and its generation: each level alone, then ever wider windows back to level 1,
// with a bridge stage between two levels.
class BaseStageManagerLearning : public BaseStageManager {
public:
    // Each threshold is the highest maxLevel still inside its tier: 5 is Medium, 6 is already
    // Hard01.
    static constexpr int EasyLevelsThreshold = 2;
    static constexpr int MediumLevelsThreshold = 5;
    static constexpr int Hard01LevelsThreshold = 7;
    static constexpr int Hard02LevelsThreshold = 10;
    static constexpr int Hard03LevelsThreshold = 12;
    static constexpr int EasyCorrectAnswersCount = 3;
    static constexpr int MediumCorrectAnswersCount = 5;
    static constexpr int Hard01CorrectAnswersCount = 7;
    static constexpr int Hard02CorrectAnswersCount = 10;
    // Applies to maxLevel above 10, with the same value as the tier before.
    static constexpr int Hard03CorrectAnswersCount = 10;
    static constexpr int EasyLevelsLetterAmount = 3;
    static constexpr int MediumLevelsLetterAmount = 4;
    static constexpr int Hard01LevelsLetterAmount = 5;
    static constexpr int Hard02LevelsLetterAmount = 6;
    static constexpr int Hard03LevelsLetterAmount = 7;
    // Used for maxLevel above Hard03LevelsThreshold, so it needs no threshold of its own.
    static constexpr int Hard04LevelsLetterAmount = 8;

    // Highest level to generate. With n levels an empty list receives n(n+1)/2 stages and n-1
    // bridges, so 3 gives 6 and 2; zero gives none.
    virtual int GetLevelCount() const = 0;

    std::unique_ptr<StageProperty> CreateStageProperty(
        const StageCreationParameter& parameter) const override;
    std::unique_ptr<StageProperty> CreateStageProperty() const override;
    void Import(const std::string& json) override;
    void GenerateStages() override;
    // The same as InsertStage.
    void AddFirstStageAt(int index, std::unique_ptr<StageProperty> stageProperty);

    static int GetCorrectAnswersAmountByMaxLevel(int maxLevel);
    static int GetLettersAmountByMaxLevel(int maxLevel);

protected:
    const char* GetName() const override { return "BaseStageManagerLearning"; }
    bool IsOwnKind(const StageProperty& stageProperty) const override;
};
