#include <gtest/gtest.h>

#include "core/AnswerHistory.h"
#include "core/HistorySymbols.h"
#include "integration/PlayHarness.h"

namespace {

class AnswerHistoryPlayTest : public sorabi::test::GamePlayTest {};

// A time-attack stage with one known mistake: the end of the stage has written every answer, the wrong
// one with what was asked and what was picked in its place.
TEST_F(AnswerHistoryPlayTest, AStageWithAKnownMistakeIsInTheHistory) {
    StartStage(GameMode::Katakana, StageMode::TimeAttack, 1);
    std::string asked = QuestionText();
    LetterBox* wrong = FindBox(false);
    ASSERT_NE(wrong, nullptr);
    std::string picked = RomajiOf(BoxText(wrong), GameMode::Katakana);
    TapBox(wrong);
    ASSERT_TRUE(WaitForNextRound());
    EXPECT_EQ(AnswerHistory::PendingCount(), 1) << "answers wait in memory while the stage runs";
    ASSERT_TRUE(PlayToTheEnd());

    EXPECT_EQ(AnswerHistory::PendingCount(), 0) << "the end of the stage writes them";
    int askedIndex = HistorySymbols::IndexOf(GameMode::Katakana, asked);
    int pickedIndex = HistorySymbols::IndexOf(GameMode::Katakana, picked);
    ASSERT_GE(askedIndex, 0);
    ASSERT_GE(pickedIndex, 0);
    EXPECT_EQ(AnswerHistory::GetConfusionCount(GameMode::Katakana, askedIndex, pickedIndex), 1);
    const SymbolHistory& symbol = AnswerHistory::GetSymbol(GameMode::Katakana, askedIndex);
    EXPECT_GE(symbol.answers, 1);
    EXPECT_LT(symbol.correct, symbol.answers);
    EXPECT_EQ(AnswerHistory::GetSymbol(GameMode::Hiragana, askedIndex).answers, 0) << "katakana only";
    EXPECT_GE(AnswerHistory::CountStoredAnswers(), 10);
    EXPECT_EQ(AnswerHistory::GetTopConfusions(GameMode::Katakana, 10).size(), 1u);
}

}  // namespace
