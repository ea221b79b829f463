/*
 * Pins the stage lists that the learning and time-attack managers generate, mostly through
 * selected rows instead of all 134 stages. A row ties a 1-based position to the stage number,
 * level window and amounts expected there. Position and number drift apart because bridge stages,
 * marked -1, sit between the numbered ones. Kana and kanji are generated side by side: their
 * learning lists export identically, while their time-attack rows share the waves and differ in
 * seconds. The last tests cover generating into a filled list and renumbering by position.
 */
#include <gtest/gtest.h>

#include "engine/Debug.h"
#include "stages/KanaStageManagerLearning.h"
#include "stages/KanaStageManagerTimeAttack.h"
#include "stages/KanjiStageManagerLearning.h"
#include "stages/KanjiStageManagerTimeAttack.h"
#include "support/TestEnvironment.h"

namespace {

class StageGenerationTest : public sorabi::test::EngineTest {};

// Takes a 1-based position, as the tables do, which must lie within the list. The cast to a
// reference throws std::bad_cast if the stage is of another kind.
const LearningStageProperty& LearningAt(const BaseStageManager& list, int position) {
    return dynamic_cast<const LearningStageProperty&>(*list.GetStagePropertyByIndex(position - 1));
}

// Follows the same rules as LearningAt, for time-attack stages.
const TimeAttackStageProperty& TimeAttackAt(const BaseStageManager& list, int position) {
    return dynamic_cast<const TimeAttackStageProperty&>(*list.GetStagePropertyByIndex(position - 1));
}

TEST_F(StageGenerationTest, LearningTellingRows) {
    KanaStageManagerLearning list;
    list.GenerateStages();
    // 120 numbered stages plus 14 bridges. It is an assertion because the rows below index up to
    // 134.
    ASSERT_EQ(list.GetStagesCount(), 134);
    struct Row {
        int position, number, minLevel, maxLevel, letters, answers;
    };
    // Each new level L adds a bridge L-1..L, then the windows L..L, L-1..L and so on down to 1..L.
    // Level 4 fills positions 9 to 13: bridge 3..4, then 4..4, 3..4, 2..4 and 1..4 with numbers 7
    // to 10. Bridges and single-level windows use 3 letters; wider ones follow the maximum level.
    const Row rows[] = {
        {1, 1, 1, 1, 3, 3},        {2, -1, 1, 2, 3, 3},      {3, 2, 2, 2, 3, 3},
        {4, 3, 1, 2, 3, 3},        {5, -1, 2, 3, 3, 5},      {6, 4, 3, 3, 3, 5},
        {7, 5, 2, 3, 4, 5},        {8, 6, 1, 3, 4, 5},       {9, -1, 3, 4, 3, 5},
        {10, 7, 4, 4, 3, 5},       {11, 8, 3, 4, 4, 5},      {13, 10, 1, 4, 4, 5},
        {20, -1, 5, 6, 3, 7},      {21, 16, 6, 6, 3, 7},     {22, 17, 5, 6, 5, 7},
        {26, 21, 1, 6, 5, 7},      {119, -1, 14, 15, 3, 10}, {120, 106, 15, 15, 3, 10},
        {121, 107, 14, 15, 8, 10}, {134, 120, 1, 15, 8, 10},
    };
    for (const Row& row : rows) {
        const auto& stage = LearningAt(list, row.position);
        EXPECT_EQ(stage.GetStageNumber(), row.number) << row.position;
        EXPECT_EQ(stage.GetMinLevel(), row.minLevel) << row.position;
        EXPECT_EQ(stage.GetMaxLevel(), row.maxLevel) << row.position;
        EXPECT_EQ(stage.GetLettersAmount(), row.letters) << row.position;
        EXPECT_EQ(stage.GetCorrectAnswersAmount(), row.answers) << row.position;
    }
    int bridges = 0;
    // The comparison adds 1 for a bridge and 0 otherwise. Fifteen levels have 14 neighbouring
    // pairs, one bridge each.
    for (int i = 0; i < list.GetStagesCount(); ++i)
        bridges += list.GetStagePropertyByIndex(i)->GetStageNumber() == -1;
    EXPECT_EQ(bridges, 14);

    KanjiStageManagerLearning kanji;
    kanji.GenerateStages();
    EXPECT_EQ(kanji.Export(), list.Export());
}

TEST_F(StageGenerationTest, LearningAmountsByMaxLevel) {
    // Entry level - 1 belongs to a level. Answers rise at levels 3, 6 and 8, letters at 3, 6, 8,
    // 11 and 13, so the two tables do not step together.
    const int answers[] = {3, 3, 5, 5, 5, 7, 7, 10, 10, 10, 10, 10, 10, 10, 10};
    const int letters[] = {3, 3, 4, 4, 4, 5, 5, 6, 6, 6, 7, 7, 8, 8, 8};
    for (int level = 1; level <= 15; ++level) {
        EXPECT_EQ(BaseStageManagerLearning::GetCorrectAnswersAmountByMaxLevel(level), answers[level - 1])
            << level;
        EXPECT_EQ(BaseStageManagerLearning::GetLettersAmountByMaxLevel(level), letters[level - 1]) << level;
    }
}

TEST_F(StageGenerationTest, TimeAttackTellingRows) {
    KanaStageManagerTimeAttack kana;
    KanjiStageManagerTimeAttack kanji;
    kana.GenerateStages();
    kanji.GenerateStages();
    ASSERT_EQ(kana.GetStagesCount(), 134);
    ASSERT_EQ(kanji.GetStagesCount(), 134);
    struct Row {
        int position, number, minLevel, maxLevel, waves, kanaSeconds, kanjiSeconds;
    };
    // Waves are shared and only the time depends on the alphabet: window 1..15 has 80 waves, with
    // 110 seconds for kana and 210 for kanji.
    const Row rows[] = {
        {1, 1, 1, 1, 10, 30, 40},       {2, -1, 1, 2, 10, 30, 40},       {3, 2, 2, 2, 10, 30, 40},
        {4, 3, 1, 2, 20, 35, 60},       {13, 10, 1, 4, 25, 40, 75},      {19, 15, 1, 5, 30, 50, 90},
        {26, 21, 1, 6, 35, 55, 100},    {34, 28, 1, 7, 40, 65, 115},     {43, 36, 1, 8, 45, 70, 125},
        {64, 55, 1, 10, 55, 80, 150},   {119, -1, 14, 15, 10, 30, 40},   {120, 106, 15, 15, 10, 30, 40},
        {121, 107, 14, 15, 20, 30, 50}, {134, 120, 1, 15, 80, 110, 210},
    };
    for (const Row& row : rows) {
        const auto& k = TimeAttackAt(kana, row.position);
        const auto& j = TimeAttackAt(kanji, row.position);
        EXPECT_EQ(k.GetStageNumber(), row.number) << row.position;
        EXPECT_EQ(k.GetMinLevel(), row.minLevel) << row.position;
        EXPECT_EQ(k.GetMaxLevel(), row.maxLevel) << row.position;
        EXPECT_EQ(k.GetWavesCount(), row.waves) << row.position;
        EXPECT_EQ(j.GetWavesCount(), row.waves) << row.position;
        EXPECT_EQ(k.GetTime(), static_cast<float>(row.kanaSeconds)) << row.position;
        EXPECT_EQ(j.GetTime(), static_cast<float>(row.kanjiSeconds)) << row.position;
    }
}

TEST_F(StageGenerationTest, TimeAttackTimesAreMultiplesOfFiveAndBridgesAreEasy) {
    KanaStageManagerTimeAttack kana;
    KanjiStageManagerTimeAttack kanji;
    kana.GenerateStages();
    kanji.GenerateStages();
    // The casts give both entries one pointer type, which the braced list needs to deduce its
    // element type.
    for (BaseStageManagerTimeAttack* list : {static_cast<BaseStageManagerTimeAttack*>(&kana),
                                             static_cast<BaseStageManagerTimeAttack*>(&kanji)}) {
        for (int position = 1; position <= list->GetStagesCount(); ++position) {
            const auto& stage = TimeAttackAt(*list, position);
            EXPECT_EQ(static_cast<int>(stage.GetTime()) % 5, 0) << position;
            EXPECT_GE(stage.GetTime(), static_cast<float>(list->GetMinTime())) << position;
            if (stage.GetStageNumber() == -1) {
                // A bridge stays at the easiest settings wherever it stands, so even 14..15 has
                // the minimum waves and time.
                EXPECT_EQ(stage.GetWavesCount(), list->GetEasyMinWaveCount());
                EXPECT_EQ(stage.GetTime(), static_cast<float>(list->GetMinTime()));
            }
        }
    }
    // Kana stages 21..30 use 1.6 s a wave: 20 waves give 6.4, so 30 seconds.
    const auto& stage22 = TimeAttackAt(kana, 28);  // first-pass number 22, window 7..7
    EXPECT_EQ(stage22.GetStageNumber(), 22);
    EXPECT_EQ(stage22.GetWavesCount(), 10);
    // Position 27 is the bridge 6..7 and 28 is 7..7, so this is the window 6..7. Its 20 waves take
    // 32 seconds, 6.4 steps of five, which rounds to 6 steps or 30 seconds. That is also the kana
    // minimum.
    const auto& stage23 = TimeAttackAt(kana, 29);
    EXPECT_EQ(stage23.GetStageNumber(), 23);
    EXPECT_EQ(stage23.GetWavesCount(), 20);
    EXPECT_EQ(stage23.GetTime(), 30.0f);
}

TEST_F(StageGenerationTest, GeneratingIntoAFilledListAppendsAndBridgesAcrossTheJoin) {
    KanaStageManagerLearning list;
    list.AddStage(std::make_unique<LearningStageProperty>(7, 1, 1, 3, 3));
    list.AddStage(std::make_unique<LearningStageProperty>(8, 2, 2, 3, 3));
    list.GenerateStages();
    // The old 2..2 is followed by the new 1..1: no bridge there; the new list follows unchanged.
    ASSERT_EQ(list.GetStagesCount(), 2 + 134 + 1);
    EXPECT_EQ(LearningAt(list, 1).GetStageNumber(), 7);
    EXPECT_EQ(LearningAt(list, 2).GetStageNumber(), -1);
    EXPECT_EQ(LearningAt(list, 3).GetStageNumber(), 8);
    EXPECT_EQ(LearningAt(list, 4).GetStageNumber(), 1);
}

TEST_F(StageGenerationTest, NumberingByPositionAndTheWindowThatAppearsTwice) {
    KanaStageManagerLearning list;
    list.GenerateStages();
    // Overwrites every number, bridges included, so no -1 is left and number and position agree.
    list.NumberStagesByPosition();
    int windowOneTwo = 0;
    for (int i = 0; i < list.GetStagesCount(); ++i) {
        const StageProperty& stage = *list.GetStagePropertyByIndex(i);
        EXPECT_EQ(stage.GetStageNumber(), i + 1);
        windowOneTwo += stage.GetMinLevel() == 1 && stage.GetMaxLevel() == 2;
    }
    // Window 1..2 stands at position 2 as a bridge and at position 4 as a regular stage. A level
    // window alone therefore does not identify a stage.
    EXPECT_EQ(windowOneTwo, 2);
}

}  // namespace
