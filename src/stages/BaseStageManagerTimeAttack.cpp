/*
 * Builds, imports and generates lists of TimeAttackStageProperty. GenerateStages first appends
 * numbered stages, with wave counts growing as the level window widens and times from
 * CalculateStageTime, then inserts an easy bridge wherever the highest level rises. The
 * multipliers, wave minimums and minimum time come from getters. Bridges carry number -1, so
 * NumberStagesByPosition has to run after generation.
 */
#include "stages/BaseStageManagerTimeAttack.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/Debug.h"
#include "stages/TimeAttackStageCreationParameter.h"

// Adds a warning to the base look-up; the caller still has to handle null.
StageProperty* BaseStageManagerTimeAttack::GetStagePropertyByIndex(int index) const {
    StageProperty* stage = BaseStageManager::GetStagePropertyByIndex(index);
    if (stage == nullptr) {
        engine::Debug::LogWarning(
            "[BaseStageManagerTimeAttack]: {GetStagePropertyByIndex} Não foi possível encontrar "
            "uma StageProperty no índice " +
            std::to_string(index) + ". Quantidade total de stage: " + std::to_string(GetStagesCount()) + ".");
    }
    return stage;
}

std::unique_ptr<StageProperty> BaseStageManagerTimeAttack::CreateStageProperty(
    const StageCreationParameter& parameter) const {
    const auto* timeAttack = dynamic_cast<const TimeAttackStageCreationParameter*>(&parameter);
    if (timeAttack == nullptr) {
        // Without time attack data only the number and levels are copied; waves and time keep what
        // the default constructor gives them.
        auto stage = std::make_unique<TimeAttackStageProperty>();
        stage->SetStageNumber(parameter.GetStageNumber());
        stage->SetMinLevel(parameter.GetMinLevel());
        stage->SetMaxLevel(parameter.GetMaxLevel());
        return stage;
    }
    return std::make_unique<TimeAttackStageProperty>(timeAttack->GetStageNumber(), timeAttack->GetMinLevel(),
                                                     timeAttack->GetMaxLevel(), timeAttack->GetWaveCount(),
                                                     timeAttack->GetTime());
}

std::unique_ptr<StageProperty> BaseStageManagerTimeAttack::CreateStageProperty() const {
    return std::make_unique<TimeAttackStageProperty>();
}

bool BaseStageManagerTimeAttack::IsOwnKind(const StageProperty& stageProperty) const {
    return dynamic_cast<const TimeAttackStageProperty*>(&stageProperty) != nullptr;
}

void BaseStageManagerTimeAttack::AddFirstStageAt(int index, std::unique_ptr<StageProperty> stageProperty) {
    InsertStage(index, std::move(stageProperty));
}

void BaseStageManagerTimeAttack::Import(const std::string& json) {
    // The lambda's indices follow the order of these names. Time is read as an int like the rest,
    // so 42.5 in the JSON becomes 42.
    ImportStages(json, {"stageNumber", "minLevel", "maxLevel", "wavesCount", "time"},
                 [](const std::vector<int>& v) {
                     return std::make_unique<TimeAttackStageProperty>(v[0], v[1], v[2], v[3],
                                                                      static_cast<float>(v[4]));
                 });
}

// Scales the wave count by the tier's multiplier and rounds to a multiple of 5. For example, a
// multiplier of 1.7 with 10 waves gives x = 3.4, rounded to 3, so 15 seconds; a minTime of 20
// would raise that to 20.
float BaseStageManagerTimeAttack::CalculateStageTime(int stageNumber, int wavesCount, int minTime) const {
    // Starts with the multiplier for stages above 120; the chain below replaces it for earlier
    // ones. Limits are inclusive, so stage 20 is still easy and 21 is medium.
    float multiplier = GetHard04TimerMultiplier();
    if (stageNumber <= 20) {
        multiplier = GetEasyTimerMultiplier();
    } else if (stageNumber <= 30) {
        multiplier = GetMediumTimerMultiplier();
    } else if (stageNumber <= 50) {
        multiplier = GetHard01TimerMultiplier();
    } else if (stageNumber <= 80) {
        multiplier = GetHard02TimerMultiplier();
    } else if (stageNumber <= 120) {
        multiplier = GetHard03TimerMultiplier();
    }
    const float x = multiplier * static_cast<float>(wavesCount) / 5.0f;
    // Halves go to the even neighbour: 8.5 gives 8, so 40 seconds rather than 45.
    const float time = std::nearbyint(x) * 5.0f;
    // The minimum is applied after rounding, so a minTime that is not a multiple of 5 is returned
    // as it is.
    return std::max(time, static_cast<float>(minTime));
}

void BaseStageManagerTimeAttack::GenerateStages() {
    const int levelCount = GetLevelCount();
    const int minTime = GetMinTime();
    int stageNumber = 1;
    for (int maxLevel = 1; maxLevel <= levelCount; ++maxLevel) {
        // k is how many levels the window reaches below maxLevel: for maxLevel 3 it gives 3-3, 2-3
        // and 1-3.
        for (int k = 0; k < maxLevel; ++k) {
            // A level alone gets the easy minimum. Wider windows add 5 waves per step but never go
            // below the default minimum: with minimums of 5 and 12, k = 1 gives 12 rather than 10,
            // and k = 2 gives 15.
            const int waves = k == 0 ? GetEasyMinWaveCount()
                                     : std::max(GetDefaultMinWaveCount(), GetEasyMinWaveCount() + 5 * k);
            // The tier depends on the number counted without bridges, so inserting them later does
            // not change the times.
            const float time = CalculateStageTime(stageNumber, waves, minTime);
            AddStage(CreateStageProperty(
                TimeAttackStageCreationParameter(stageNumber, maxLevel - k, maxLevel, waves, time)));
            ++stageNumber;
        }
    }

    for (int position = 1; position < GetStagesCount(); ++position) {
        const StageProperty& before = *stageProperties[position - 1];
        const StageProperty& after = *stageProperties[position];
        if (before.GetMaxLevel() >= after.GetMaxLevel())
            continue;
        // A bridge spans just the old and new highest levels, such as 2-3 between 1-2 and 3-3,
        // with the easy wave count and the minimum time.
        auto bridge =
            std::make_unique<TimeAttackStageProperty>(-1, before.GetMaxLevel(), after.GetMaxLevel(),
                                                      GetEasyMinWaveCount(), static_cast<float>(minTime));
        stageProperties.insert(stageProperties.begin() + position, std::move(bridge));
        ++position;  // skip the stage that moved behind the bridge
    }
}
