#include <gtest/gtest.h>

#include "core/TimeManager.h"
#include "ingame/RightAnswerReveal.h"
#include "integration/PlayHarness.h"

namespace {

class RightAnswerAfterMistakeTest : public sorabi::test::GamePlayTest {
protected:
    void TearDown() override {
        SettingsController::Reset();
        GamePlayTest::TearDown();
    }
    static constexpr const char* RevealPath = "UIManager/InGame/RightAnswer";

    // Taps a wrong box and returns what the right one held.
    std::string MissOne() {
        std::string right = ExpectedAnswer();
        LetterBox* wrong = FindBox(false);
        EXPECT_NE(wrong, nullptr);
        if (wrong != nullptr)
            TapBox(wrong);
        player->Frames(1);
        return right;
    }
};

// Off, as the game always played: a mistake shows no extra answer and the next question comes after the
// usual pause.
TEST_F(RightAnswerAfterMistakeTest, OffByDefaultTheNextQuestionComesAsBefore) {
    EXPECT_FALSE(SettingsController::IsShowRightAnswerAfterMistake());
    StartStage(GameMode::Hiragana, StageMode::TimeAttack, 2);
    MissOne();
    EXPECT_FALSE(sorabi::test::ScriptedPlayer::IsVisible(RevealPath));
    EXPECT_FLOAT_EQ(Manager().GetGame().GetRoundChangeDelay(), 0.8f);
}

// On: the right symbol and its romaji stay beside the picked one until 1.5 s have passed, the clock
// standing still the while; a tap ends it at once.
TEST_F(RightAnswerAfterMistakeTest, OnTheRightAnswerStaysUntilATapOrOneAndAHalfSeconds) {
    SettingsController::SetShowRightAnswerAfterMistake(true);
    StartStage(GameMode::Hiragana, StageMode::TimeAttack, 2);
    std::string romaji = QuestionText();
    std::string right = MissOne();
    ASSERT_TRUE(sorabi::test::ScriptedPlayer::IsVisible(RevealPath));
    EXPECT_EQ(sorabi::test::ScriptedPlayer::TextOf(std::string(RevealPath) + "/Right/Label"),
              right + "  " + romaji);
    EXPECT_TRUE(sorabi::test::ScriptedPlayer::TextOf(std::string(RevealPath) + "/Picked/Label")
                    .starts_with("You picked"));
    float remaining = TimeManager::GetInstance()->GetTime();
    player->Seconds(1.2f);
    EXPECT_TRUE(sorabi::test::ScriptedPlayer::IsVisible(RevealPath)) << "still there after the usual pause";
    EXPECT_TRUE(Manager().GetGame().IsChangingRound());
    EXPECT_FLOAT_EQ(TimeManager::GetInstance()->GetTime(), remaining) << "the clock stands still";
    ASSERT_TRUE(player->Until([] { return !GameManager::GetInstance()->GetGame().IsChangingRound(); }, 30));
    EXPECT_FALSE(sorabi::test::ScriptedPlayer::IsVisible(RevealPath));
    ASSERT_TRUE(WaitForQuestion());

    // The next mistake, ended by a tap anywhere.
    MissOne();
    ASSERT_TRUE(sorabi::test::ScriptedPlayer::IsVisible(RevealPath));
    player->Seconds(0.2f);
    ASSERT_TRUE(player->Tap("UIManager/InGame/ContinueCatcher"));
    EXPECT_FALSE(sorabi::test::ScriptedPlayer::IsVisible(RevealPath));
    ASSERT_TRUE(player->Until([] { return !GameManager::GetInstance()->GetGame().IsChangingRound(); }, 3));
}

}  // namespace
