/*
 * Checks single stages apart from the lists: their default values, the stars they award, their
 * JSON form and the step to the next stage. Stars come from a rate, which is score over waves for
 * time attack and right answers needed over answers given for learning, set against three
 * thresholds. Each stage type takes its own rating parameter. Most tests need no manager; only the
 * step to the next stage depends on a live StageManager.
 */
#include <gtest/gtest.h>

#include "stages/LearningStageProperty.h"
#include "stages/LearningStarsRatingParameter.h"
#include "stages/StageManager.h"
#include "stages/TimeAttackStageProperty.h"
#include "stages/TimeAttackStarsRatingParameter.h"
#include "support/TestEnvironment.h"

namespace {

class StagePropertyTest : public sorabi::test::EngineTest {};

TEST_F(StagePropertyTest, NewStagesHaveTheirEmptyValues) {
    LearningStageProperty learning;
    EXPECT_EQ(learning.GetStageNumber(), 0);
    EXPECT_EQ(learning.GetMinLevel(), 1);
    EXPECT_EQ(learning.GetMaxLevel(), 1);
    EXPECT_EQ(learning.GetLettersAmount(), 0);
    EXPECT_EQ(learning.GetCorrectAnswersAmount(), 0);
    TimeAttackStageProperty timeAttack;
    EXPECT_EQ(timeAttack.GetWavesCount(), 1);
    EXPECT_FLOAT_EQ(timeAttack.GetTime(), 10.0f);
}

TEST_F(StagePropertyTest, TimeAttackStarsByScore) {
    TimeAttackStageProperty stage(1, 1, 1, 20, 30);
    // With 20 waves, 18 is a rate of 0.9 and earns three stars, 12 is 0.6 and earns two, and 7 is
    // 0.35 and earns one. A score of 6, exactly 0.3, earns none.
    const std::pair<int, int> cases[] = {{20, 3}, {18, 3}, {17, 2}, {12, 2}, {11, 1}, {7, 1}, {6, 0}, {0, 0}};
    for (auto [score, stars] : cases) {
        EXPECT_EQ(stage.CalculateStarsRating(TimeAttackStarsRatingParameter(score)), stars) << score;
    }
}

TEST_F(StagePropertyTest, LearningStarsAtTheThresholds) {
    // 3 letters x 3 answers: the rate is 9 over the answers given.
    LearningStageProperty stage(1, 1, 1, 3, 3);
    // More answers mean a lower rate: 9/10 is 0.9 for three stars, 9/15 is 0.6 for two, 9/29 is
    // about 0.31 for one and 9/30 is 0.3 for none.
    const std::pair<int, int> cases[] = {{9, 3},  {10, 3}, {11, 2}, {15, 2},
                                         {16, 1}, {29, 1}, {30, 0}, {90, 0}};
    for (auto [answers, stars] : cases) {
        EXPECT_EQ(stage.CalculateStarsRating(LearningStarsRatingParameter(answers)), stars) << answers;
    }
}

TEST_F(StagePropertyTest, RatesExactlyOnTheThresholds) {
    // 9/10, 6/10 and 3/10 in single precision, as the game compares them.
    TimeAttackStageProperty stage(1, 1, 1, 10, 30);
    EXPECT_EQ(stage.CalculateStarsRating(TimeAttackStarsRatingParameter(9)), 3);
    EXPECT_EQ(stage.CalculateStarsRating(TimeAttackStarsRatingParameter(6)), 2);
    // The lowest threshold differs from the other two: a rate of 0.9 or 0.6 earns its stars, but
    // 0.3 must be exceeded, so 4 of 10 is the first score with a star.
    EXPECT_EQ(stage.CalculateStarsRating(TimeAttackStarsRatingParameter(3)), 0);
    EXPECT_EQ(stage.CalculateStarsRating(TimeAttackStarsRatingParameter(4)), 1);
}

TEST_F(StagePropertyTest, NoAnswersNoWavesOrTheWrongParameterGiveNoStars) {
    // Zero answers given, or zero waves below, would be the divisor of the rate; these cases must
    // yield 0 instead of an infinite or undefined rate.
    EXPECT_EQ(LearningStageProperty(1, 1, 1, 3, 3).CalculateStarsRating(LearningStarsRatingParameter(0)), 0);
    EXPECT_EQ(LearningStageProperty(1, 1, 1, 0, 0).CalculateStarsRating(LearningStarsRatingParameter(0)), 0);
    EXPECT_EQ(TimeAttackStageProperty(1, 1, 1, 0, 30).CalculateStarsRating(TimeAttackStarsRatingParameter(5)),
              0);
    // Nine answers would earn this stage three stars, so the 0 can only come from the parameter
    // being of the wrong type. The same holds for the 10 given to the ten-wave stage below.
    EXPECT_EQ(LearningStageProperty(1, 1, 1, 3, 3).CalculateStarsRating(TimeAttackStarsRatingParameter(9)),
              0);
    EXPECT_EQ(TimeAttackStageProperty(1, 1, 1, 10, 30).CalculateStarsRating(LearningStarsRatingParameter(10)),
              0);
}

// Imported lists may carry any amounts; 100000 x 100000 answers exceeds an int (the rate here is 5).
TEST_F(StagePropertyTest, LearningRateOfHugeImportedAmounts) {
    LearningStageProperty stage(1, 1, 1, 100000, 100000);
    // The product is 10,000,000,000. Wrapped to 32 bits it would be 1,410,065,408, a rate of about
    // 0.7 and only two stars, so three stars show that the product was not wrapped.
    EXPECT_EQ(stage.CalculateStarsRating(LearningStarsRatingParameter(2000000000)), 3);
}

TEST_F(StagePropertyTest, ToJsonMembersInOrder) {
    // The dumped text is compared, so member order counts. A whole time is written without a
    // fraction.
    EXPECT_EQ(TimeAttackStageProperty(1, 1, 1, 10, 30).ToJSON().dump(),
              R"({"stageNumber":1,"minLevel":1,"maxLevel":1,"wavesCount":10,"time":30})");
    EXPECT_EQ(TimeAttackStageProperty(2, 1, 3, 20, 37.5f).ToJSON().dump(),
              R"({"stageNumber":2,"minLevel":1,"maxLevel":3,"wavesCount":20,"time":37.5})");
    // The float nearest to 0.1 must be written as 0.1, without the extra digits that widening it
    // to double would bring out.
    EXPECT_EQ(TimeAttackStageProperty(2, 1, 3, 20, 0.1f).ToJSON().dump(),
              R"({"stageNumber":2,"minLevel":1,"maxLevel":3,"wavesCount":20,"time":0.1})");
    EXPECT_EQ(LearningStageProperty(-1, 1, 2, 3, 3).ToJSON().dump(),
              R"({"stageNumber":-1,"minLevel":1,"maxLevel":2,"lettersAmount":3,"correctAnswersAmount":3})");
}

TEST_F(StagePropertyTest, HasNextAndGetNextFollowTheCurrentList) {
    EXPECT_FALSE(TimeAttackStageProperty(1, 1, 1, 10, 30).HasNext());  // no stage manager yet
    StageManager stageManager;
    ASSERT_EQ(stageManager.GetStagesCount(), 134);
    // The stages come from the manager's selected list, since the next stage is looked up there: 1
    // leads to 2, while 134 has no successor and gives null.
    StageProperty* first = stageManager.GetStagePropertyByStageNumber(1);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->HasNext());
    EXPECT_EQ(first->GetNext(), stageManager.GetStagePropertyByStageNumber(2));
    StageProperty* last = stageManager.GetStagePropertyByStageNumber(134);
    ASSERT_NE(last, nullptr);
    EXPECT_FALSE(last->HasNext());
    EXPECT_EQ(last->GetNext(), nullptr);
}

}  // namespace
