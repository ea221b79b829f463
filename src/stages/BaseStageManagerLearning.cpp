/*
 * Builds, imports and generates lists of LearningStageProperty. GenerateStages works in two
 * passes: the first appends numbered stages level by level, sized by the two tier look-ups, and
 * the second puts a bridge wherever the highest level rises. Bridges carry number -1 and shift the
 * stages behind them, so NumberStagesByPosition has to run afterwards.
 */
#include "stages/BaseStageManagerLearning.h"

#include <algorithm>
#include <utility>

#include "stages/LearningStageCreationParameter.h"

std::unique_ptr<StageProperty> BaseStageManagerLearning::CreateStageProperty(
    const StageCreationParameter& parameter) const {
    // A parameter of another kind has no letters or answers to offer, so such a stage gets 0 for
    // both.
    const auto* learning = dynamic_cast<const LearningStageCreationParameter*>(&parameter);
    if (learning == nullptr) {
        return std::make_unique<LearningStageProperty>(parameter.GetStageNumber(), parameter.GetMinLevel(),
                                                       parameter.GetMaxLevel(), 0, 0);
    }
    return std::make_unique<LearningStageProperty>(learning->GetStageNumber(), learning->GetMinLevel(),
                                                   learning->GetMaxLevel(), learning->GetLettersAmount(),
                                                   learning->GetCorrectAnswersAmount());
}

std::unique_ptr<StageProperty> BaseStageManagerLearning::CreateStageProperty() const {
    return std::make_unique<LearningStageProperty>();
}

bool BaseStageManagerLearning::IsOwnKind(const StageProperty& stageProperty) const {
    return dynamic_cast<const LearningStageProperty*>(&stageProperty) != nullptr;
}

void BaseStageManagerLearning::AddFirstStageAt(int index, std::unique_ptr<StageProperty> stageProperty) {
    InsertStage(index, std::move(stageProperty));
}

void BaseStageManagerLearning::Import(const std::string& json) {
    // The order of the names fixes the indices used in the lambda: v[3] is lettersAmount because
    // it is the fourth name. Change both together.
    ImportStages(json, {"stageNumber", "minLevel", "maxLevel", "lettersAmount", "correctAnswersAmount"},
                 [](const std::vector<int>& v) {
                     return std::make_unique<LearningStageProperty>(v[0], v[1], v[2], v[3], v[4]);
                 });
}

// Tests the limits in ascending order, so the first one that fits decides: maxLevel 6 is above 5
// but within 7 and gives 7 answers.
int BaseStageManagerLearning::GetCorrectAnswersAmountByMaxLevel(int maxLevel) {
    if (maxLevel <= EasyLevelsThreshold)
        return EasyCorrectAnswersCount;
    if (maxLevel <= MediumLevelsThreshold)
        return MediumCorrectAnswersCount;
    if (maxLevel <= Hard01LevelsThreshold)
        return Hard01CorrectAnswersCount;
    if (maxLevel <= Hard02LevelsThreshold)
        return Hard02CorrectAnswersCount;
    return Hard03CorrectAnswersCount;
}

// Has one tier more than the answer count: levels 11 and 12 give 7 letters, 13 and above give 8.
int BaseStageManagerLearning::GetLettersAmountByMaxLevel(int maxLevel) {
    if (maxLevel <= EasyLevelsThreshold)
        return EasyLevelsLetterAmount;
    if (maxLevel <= MediumLevelsThreshold)
        return MediumLevelsLetterAmount;
    if (maxLevel <= Hard01LevelsThreshold)
        return Hard01LevelsLetterAmount;
    if (maxLevel <= Hard02LevelsThreshold)
        return Hard02LevelsLetterAmount;
    if (maxLevel <= Hard03LevelsThreshold)
        return Hard03LevelsLetterAmount;
    return Hard04LevelsLetterAmount;
}

// Three levels give the windows 1-1, 2-2, 1-2, 3-3, 2-3 and 1-3, numbered 1 to 6. Stages are
// appended and the bridge pass covers the whole list, so call Clear first when a fresh list is
// wanted.
void BaseStageManagerLearning::GenerateStages() {
    const int levelCount = GetLevelCount();
    int stageNumber = 1;
    for (int maxLevel = 1; maxLevel <= levelCount; ++maxLevel) {
        const int correctAnswers = GetCorrectAnswersAmountByMaxLevel(maxLevel);
        // A new level is first taught alone, always with three letters.
        AddStage(CreateStageProperty(LearningStageCreationParameter(stageNumber++, maxLevel, maxLevel,
                                                                    EasyLevelsLetterAmount, correctAnswers)));
        for (int minLevel = maxLevel - 1; minLevel >= 1; --minLevel) {
            AddStage(CreateStageProperty(LearningStageCreationParameter(
                stageNumber++, minLevel, maxLevel, GetLettersAmountByMaxLevel(maxLevel), correctAnswers)));
        }
    }

    // Bridges wait for this second pass so that they don't use up stage numbers in the first.
    for (int position = 1; position < GetStagesCount(); ++position) {
        // The cast relies on the list holding only learning stages, which Accept and the factories
        // here ensure.
        const auto& before = static_cast<const LearningStageProperty&>(*stageProperties[position - 1]);
        const auto& after = static_cast<const LearningStageProperty&>(*stageProperties[position]);
        if (before.GetMaxLevel() >= after.GetMaxLevel())
            continue;
        // Takes the fewer letters and the more answers of its neighbours. Between 1-5 (4 letters,
        // 5 answers) and 6-6 (3 letters, 7 answers) comes 5-6 with 3 letters and 7 answers.
        auto bridge = std::make_unique<LearningStageProperty>(
            -1, before.GetMaxLevel(), after.GetMaxLevel(),
            std::min(before.GetLettersAmount(), after.GetLettersAmount()),
            std::max(before.GetCorrectAnswersAmount(), after.GetCorrectAnswersAmount()));
        stageProperties.insert(stageProperties.begin() + position, std::move(bridge));
        ++position;  // skip the stage that moved behind the bridge
    }
}
