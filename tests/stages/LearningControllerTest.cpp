/*
 * Checks how LearningController draws the letters of a stage and how LearningLetter counts answers
 * towards its goal. AlphabetManager is a shared singleton: the fixture switches it to kana, and
 * Init sets the window that Play draws from, so Init has to come before Play. The controller
 * passes each answer to the letter with that text and derives its progress and totals from its
 * letters. Two tests drive a LearningLetter alone to pin its limits and rounding.
 */
#include <gtest/gtest.h>

#include <set>

#include "alphabet/AlphabetManager.h"
#include "stages/LearningController.h"
#include "support/TestEnvironment.h"

namespace {

class LearningControllerTest : public sorabi::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        AlphabetManager::GetInstance().SwitchToKanaMode();
    }
};

TEST_F(LearningControllerTest, PlayDrawsDistinctLettersFromTheWindow) {
    AlphabetManager::GetInstance().Init(1, 3);
    LearningController controller;
    // Constructing a controller makes it the current instance; no separate registration is needed.
    EXPECT_EQ(LearningController::GetInstance(), &controller);
    // The first number is how many letters to draw, the second how many correct answers each
    // needs.
    controller.Play(6, 5);
    ASSERT_EQ(controller.GetLearningLetterCount(), 6);
    std::set<std::string> seen;
    for (const auto& letter : controller.GetLearningLetters()) {
        EXPECT_TRUE(AlphabetManager::GetInstance().IsRomajiAvailable(letter->GetLetter()));
        EXPECT_TRUE(controller.IsLetterAvailable(letter->GetLetter()));
        EXPECT_EQ(letter->GetCorrectAnswersToComplete(), 5);
        seen.insert(letter->GetLetter());
    }
    // The set drops repeats, so six entries prove that no letter was drawn twice.
    EXPECT_EQ(seen.size(), 6u);
    EXPECT_FALSE(controller.IsComplete());
}

TEST_F(LearningControllerTest, AskingForMoreLettersThanTheWindowHoldsTakesThemAll) {
    // The window 13..13 holds only three letters, so a request for five yields three.
    AlphabetManager::GetInstance().Init(13, 13);
    LearningController controller;
    controller.Play(5, 3);
    EXPECT_EQ(controller.GetLearningLetterCount(), 3);
    // The minimum lies above the maximum, so the window is empty. The second Play replaces the
    // three earlier letters with none; such a stage counts as complete, yet its progress is 0.
    AlphabetManager::GetInstance().Init(3, 2);
    controller.Play(5, 3);
    EXPECT_EQ(controller.GetLearningLetterCount(), 0);
    EXPECT_TRUE(controller.IsComplete());
    EXPECT_EQ(controller.GetProgress(), 0.0f);
}

TEST_F(LearningControllerTest, AnswersMoveTheLetterWithinItsGoal) {
    LearningLetter letter("ka");
    letter.SetCorrectAnswersAmountToComplete(3);
    letter.OnWrongAnswer();  // at 0 it stays at 0 but counts
    EXPECT_EQ(letter.GetLearningProgress(), 0);
    EXPECT_EQ(letter.GetWrongAnswersCount(), 1);
    // With a goal of 3 the progress runs 1, 2, 1, 2, 3. That makes four correct answers and, with
    // the earlier one, two wrong ones, six in total.
    for (bool right : {true, true, false, true, true})
        right ? letter.OnCorrectAnswer() : letter.OnWrongAnswer();
    EXPECT_TRUE(letter.IsComplete());
    EXPECT_EQ(letter.GetCorrectAnswersCount(), 4);
    EXPECT_EQ(letter.GetWrongAnswersCount(), 2);
    EXPECT_EQ(letter.GetTotalAnswers(), 6);
    letter.OnCorrectAnswer();  // complete: not counted
    EXPECT_EQ(letter.GetCorrectAnswersCount(), 4);
    EXPECT_EQ(letter.GetLearningProgress(), 3);
    // A finished letter can be lost again: progress falls below the goal of 3.
    letter.OnWrongAnswer();
    EXPECT_FALSE(letter.IsComplete());
}

TEST_F(LearningControllerTest, SuccessRatesRoundHalvesToEven) {
    struct Case {
        int right, wrong;
        float rate;
        int rounded;
    };
    // 1 of 8 is 12.5 and goes down to 12, 3 of 8 is 37.5 and goes up to 38; both land on the even
    // neighbour. With no answers the rate is 0.
    for (const Case& c : {Case{1, 7, 12.5f, 12}, Case{3, 5, 37.5f, 38}, Case{0, 0, 0.0f, 0},
                          Case{2, 1, 200.0f / 3, 67}, Case{1, 0, 100.0f, 100}}) {
        LearningLetter letter("a");
        // Far above the answers given below, because a completed letter stops counting correct
        // ones.
        letter.SetCorrectAnswersAmountToComplete(100);
        for (int i = 0; i < c.right; ++i)
            letter.OnCorrectAnswer();
        for (int i = 0; i < c.wrong; ++i)
            letter.OnWrongAnswer();
        EXPECT_FLOAT_EQ(letter.GetSuccessRate(), c.rate);
        EXPECT_EQ(letter.GetSuccessRateAsInt(), c.rounded);
    }
}

TEST_F(LearningControllerTest, ProgressAndTotalsOverTheStage) {
    AlphabetManager::GetInstance().Init(1, 1);
    LearningController controller;
    controller.Play(3, 3);
    const auto& letters = controller.GetLearningLetters();
    ASSERT_EQ(letters.size(), 3u);
    const std::string first = letters[0]->GetLetter();
    const std::string second = letters[1]->GetLetter();
    for (int i = 0; i < 3; ++i)
        controller.OnCorrectAnswer(first);
    controller.OnCorrectAnswer(second);
    controller.OnWrongAnswer(letters[2]->GetLetter());
    controller.OnCorrectAnswer("zz");  // not a letter of this stage
    // The mean of each letter's share of its goal: 3/3, 1/3 and 0/3 give 4/9. The wrong answer
    // leaves its letter at 0 but counts in the total of 3 + 1 + 1 = 5, while "zz" counts nowhere.
    EXPECT_NEAR(controller.GetProgress(), (1.0f + 1.0f / 3.0f + 0.0f) / 3.0f, 1e-6);
    EXPECT_EQ(controller.GetTotalAnswers(), 5);
    EXPECT_FALSE(controller.IsComplete());
    EXPECT_EQ(controller.GetLearningLetter("zz"), nullptr);
    EXPECT_EQ(controller.GetLearningLetter(first)->GetLearningProgress(), 3);
}

}  // namespace
