#include "stages/StageListGenerator.h"

#include "stages/KanaStageManagerLearning.h"
#include "stages/KanaStageManagerTimeAttack.h"
#include "stages/KanjiStageManagerLearning.h"
#include "stages/KanjiStageManagerTimeAttack.h"

std::string StageListGenerator::Generate(BaseStageManager& list) {
    list.Clear();
    list.GenerateStages();
    list.NumberStagesByPosition();
    return list.Export().value_or("[]") + "\n";
}

std::vector<StageListGenerator::GeneratedList> StageListGenerator::GenerateAll() {
    KanaStageManagerLearning kanaLearning;
    KanaStageManagerTimeAttack kanaTimeAttack;
    KanjiStageManagerLearning kanjiLearning;
    KanjiStageManagerTimeAttack kanjiTimeAttack;
    return {
        {"KanaLearning", Generate(kanaLearning)},
        {"KanaTimeAttack", Generate(kanaTimeAttack)},
        {"KanjiLearning", Generate(kanjiLearning)},
        {"KanjiTimeAttack", Generate(kanjiTimeAttack)},
    };
}
