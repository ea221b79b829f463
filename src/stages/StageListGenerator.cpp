/*
 * Builds the four shipped lists in fresh managers and returns each as text beside its file name.
 * Nothing is written to disk here.
 */
#include "stages/StageListGenerator.h"

#include "stages/KanaStageManagerLearning.h"
#include "stages/KanaStageManagerTimeAttack.h"
#include "stages/KanjiStageManagerLearning.h"
#include "stages/KanjiStageManagerTimeAttack.h"
#include "stages/StageManager.h"

namespace {

// "Stages/KanaLearning" -> "KanaLearning": the same files the stage manager reads.
std::string FileName(const char* assetPath) {
    std::string path(assetPath);
    // Without a slash find gives npos, and npos + 1 wraps to 0, so the whole path comes back.
    return path.substr(path.find('/') + 1);
}

}  // namespace

std::string StageListGenerator::Generate(BaseStageManager& list) {
    // Emptied first, so the text holds generated stages only, whatever the caller's list held.
    list.Clear();
    list.GenerateStages();
    // Has to come before Export, which writes the numbers into the text.
    list.NumberStagesByPosition();
    // A list with nothing to export still becomes valid JSON, an empty array.
    return list.Export().value_or("[]") + "\n";
}

std::vector<StageListGenerator::GeneratedList> StageListGenerator::GenerateAll() {
    KanaStageManagerLearning kanaLearning;
    KanaStageManagerTimeAttack kanaTimeAttack;
    KanjiStageManagerLearning kanjiLearning;
    KanjiStageManagerTimeAttack kanjiTimeAttack;
    return {
        {FileName(StageManager::KanaLearningStagesPath), Generate(kanaLearning)},
        {FileName(StageManager::KanaTimeAttackStagesPath), Generate(kanaTimeAttack)},
        {FileName(StageManager::KanjiLearningStagesPath), Generate(kanjiLearning)},
        {FileName(StageManager::KanjiTimeAttackStagesPath), Generate(kanjiTimeAttack)},
    };
}
