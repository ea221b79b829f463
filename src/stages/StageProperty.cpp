/*
 * Finds a stage's successor through the stage manager, writes the members every kind shares, and
 * turns the success rate of the kind into stars.
 */
#include "stages/StageProperty.h"

#include "stages/StageManager.h"

bool StageProperty::HasNext() const {
    StageManager* stageManager = StageManager::GetInstance();
    // In a list of 10, stage 9 has a next one and stage 10 has none.
    return stageManager != nullptr && stageNumber < stageManager->GetStagesCount();
}

StageProperty* StageProperty::GetNext() const {
    if (!HasNext())
        return nullptr;
    // HasNext has already ruled out a null manager and a number too large to add 1 to.
    return StageManager::GetInstance()->GetStagePropertyByStageNumber(stageNumber + 1);
}

nlohmann::ordered_json StageProperty::ToJSON() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["stageNumber"] = stageNumber;
    json["minLevel"] = minLevel;
    json["maxLevel"] = maxLevel;
    return json;
}

int StageProperty::CalculateStarsRating(const IStarsRatingParameter& starsRatingParameter) const {
    const float rate = GetSuccessRate(starsRatingParameter);
    if (rate >= ThreeStarsRate)
        return 3;
    if (rate >= TwoStarsRate)
        return 2;
    // Unlike the two steps above, this one excludes its limit: a rate equal to OneStarRate gives 0
    // stars.
    if (rate > OneStarRate)
        return 1;
    return 0;
}
