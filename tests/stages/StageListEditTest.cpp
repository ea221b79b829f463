/*
 * Checks manual edits and look-ups on stage lists. Stages are told apart by their numbers, which
 * the edits leave alone, so the sequence of numbers shows where a call inserted, replaced or
 * removed something. Refused edits show as an unchanged sequence plus warnings in the log. Stages
 * go in as unique_ptr, while look-ups hand back raw pointers, which also serve to find or remove a
 * stage.
 */
#include <gtest/gtest.h>

#include "engine/Debug.h"
#include "stages/KanaStageManagerLearning.h"
#include "stages/KanaStageManagerTimeAttack.h"
#include "support/TestEnvironment.h"

namespace {

class StageListEditTest : public sorabi::test::EngineTest {
protected:
    // Window and amounts are fixed, so the number is the only thing that differs between these
    // stages.
    static std::unique_ptr<StageProperty> Learning(int number) {
        return std::make_unique<LearningStageProperty>(number, 1, 1, 3, 3);
    }
    static std::vector<int> Numbers(const BaseStageManager& list) {
        std::vector<int> numbers;
        for (int i = 0; i < list.GetStagesCount(); ++i)
            numbers.push_back(list.GetStagePropertyByIndex(i)->GetStageNumber());
        return numbers;
    }
};

TEST_F(StageListEditTest, EditsNeverRenumber) {
    KanaStageManagerLearning list;
    list.AddStage(Learning(1));
    list.AddStage(Learning(2));
    // Puts a default stage, which has number 0, in front of the others.
    list.AddFirstStage();
    EXPECT_EQ(Numbers(list), (std::vector<int>{0, 1, 2}));
    list.InsertStage(1, Learning(9));
    // Index 4 equals the current count, so the stage goes to the end.
    list.AddFirstStageAt(4, Learning(5));
    EXPECT_EQ(Numbers(list), (std::vector<int>{0, 9, 1, 2, 5}));
    // Replaces the stage at the index, unlike InsertStage, which shifts the rest: 0 becomes 7 and
    // the count stays 5.
    list.AddStageAt(Learning(7), 0);
    EXPECT_EQ(Numbers(list), (std::vector<int>{7, 9, 1, 2, 5}));
    StageProperty* two = list.GetStagePropertyByIndex(3);
    EXPECT_EQ(list.IndexOf(two), 3);
    list.RemoveStage(two);
    EXPECT_EQ(Numbers(list), (std::vector<int>{7, 9, 1, 5}));
    list.AddStage();
    EXPECT_EQ(Numbers(list), (std::vector<int>{7, 9, 1, 5, 0}));
}

TEST_F(StageListEditTest, ForeignStagesAndBadPositionsChangeNothing) {
    KanaStageManagerLearning list;
    list.AddStage(Learning(1));
    LearningStageProperty stranger(5, 1, 1, 3, 3);
    EXPECT_EQ(list.IndexOf(&stranger), -1);
    list.RemoveStage(&stranger);
    list.RemoveStage(nullptr);
    // Starts after the calls with foreign and null pointers, so the count below covers only the
    // five refused additions.
    engine::LogCapture log;
    // AddStageAt needs an existing stage to replace. In a list of one, index 1 is refused and not
    // taken as an append.
    list.AddStageAt(Learning(2), 1);
    list.AddStageAt(Learning(2), -1);
    list.InsertStage(3, Learning(2));
    // A learning list accepts neither a stage of the other kind nor null.
    list.AddStage(std::make_unique<TimeAttackStageProperty>());
    list.AddStage(nullptr);
    EXPECT_EQ(Numbers(list), (std::vector<int>{1}));
    EXPECT_EQ(log.Count(engine::LogType::Warning), 5);
}

TEST_F(StageListEditTest, IndexLookUpsOutsideTheList) {
    KanaStageManagerLearning learning;
    learning.AddStage(Learning(1));
    KanaStageManagerTimeAttack timeAttack;
    timeAttack.AddStage();
    engine::LogCapture log;
    EXPECT_EQ(learning.GetStagePropertyByIndex(-1), nullptr);
    EXPECT_EQ(learning.GetStagePropertyByIndex(1), nullptr);
    // The learning list returns null silently, whereas the time-attack list below logs a warning
    // for each failed look-up.
    EXPECT_TRUE(log.Entries().empty());

    EXPECT_NE(timeAttack.GetStagePropertyByIndex(0), nullptr);
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(timeAttack.GetStagePropertyByIndex(1), nullptr);
    EXPECT_EQ(timeAttack.GetStagePropertyByIndex(-1), nullptr);
    ASSERT_EQ(log.Entries().size(), 2u);
    EXPECT_EQ(log.Entries()[0].type, engine::LogType::Warning);
    EXPECT_EQ(log.Entries()[0].message,
              "[BaseStageManagerTimeAttack]: {GetStagePropertyByIndex} Não foi possível encontrar uma "
              "StageProperty "
              "no índice 1. Quantidade total de stage: 1.");
    EXPECT_EQ(log.Entries()[1].message,
              "[BaseStageManagerTimeAttack]: {GetStagePropertyByIndex} Não foi possível encontrar uma "
              "StageProperty "
              "no índice -1. Quantidade total de stage: 1.");
}

TEST_F(StageListEditTest, NumberLookUpFindsTheFirstOfDuplicates) {
    KanaStageManagerLearning list;
    list.AddStage(Learning(4));
    list.AddStage(Learning(4));
    // The first match wins, so the second stage with number 4 can be reached by index only.
    EXPECT_EQ(list.GetStagePropertyByStageNumber(4), list.GetStagePropertyByIndex(0));
    EXPECT_EQ(list.GetStagePropertyByStageNumber(5), nullptr);
}

}  // namespace
