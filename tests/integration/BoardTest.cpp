#include <gtest/gtest.h>

#include <set>

#include "alphabet/AlphabetManager.h"
#include "core/ScoreManager.h"
#include "engine/Debug.h"
#include "integration/PlayHarness.h"

namespace {

using sorabi::test::GamePlayTest;

class BoardTest : public GamePlayTest {
protected:
    static std::string HiraganaOf(const std::string& romaji) { return SymbolOf(romaji, GameMode::Hiragana); }
};

// The board holds combinations of 2, 3, 4 and 6 boxes; the score picks one, the window caps it.
TEST_F(BoardTest, ScoreAndWindowChooseTheCombination) {
    StartStage(GameMode::Hiragana, StageMode::TimeAttack, 1);
    struct Case {
        int score;
        int minLevel;
        int maxLevel;
        int boxes;
    };
    const Case cases[] = {
        {0, 1, 3, 2},
        {4, 1, 3, 2},
        {5, 1, 3, 3},
        {14, 1, 3, 3},
        {15, 1, 3, 4},
        {25, 1, 3, 6},
        {400, 1, 3, 6},
        // Level 1 holds five romaji: six boxes do not fit, four do.
        {40, 1, 1, 4},
        // Level 15 alone holds three.
        {40, 15, 15, 3},
        {0, 15, 15, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "score " << c.score << ", levels " << c.minLevel << "-" << c.maxLevel);
        AlphabetManager::GetInstance().Init(c.minLevel, c.maxLevel);
        while (ScoreManager::GetScore() < c.score)
            ScoreManager::IncreaseScore();
        while (ScoreManager::GetScore() > c.score)
            ScoreManager::DecreaseScore();
        int index = Screen().GetCurrentCombinationIndex();
        EXPECT_EQ(Screen().GetLetterBoxCombinationByIndex(index)->GetSize(), c.boxes);
        // A question shows exactly those boxes, distinct options, one of them right.
        Screen().ShowRandomLetter();
        ASSERT_TRUE(WaitForQuestion());
        auto boxes = Screen().GetVisibleLetterBoxesInReadingOrder();
        EXPECT_EQ(static_cast<int>(boxes.size()), c.boxes);
        std::set<std::string> shown;
        int right = 0;
        for (LetterBox* box : boxes) {
            shown.insert(BoxText(box));
            right += box->IsCorrectAnswer();
        }
        EXPECT_EQ(shown.size(), boxes.size());
        EXPECT_EQ(right, 1);
        // A board of one line sits in the middle; with a second line the first moves up.
        auto* top = engine::GameObject::FindByPath("UIManager/InGame/Board/TopLine");
        bool bottomShown =
            engine::GameObject::FindByPath("UIManager/InGame/Board/BottomLine")->IsActiveSelf();
        EXPECT_EQ(bottomShown, c.boxes >= 4);
        EXPECT_FLOAT_EQ(top->GetRectTransform().GetAnchoredPosition().y,
                        bottomShown ? LetterBoxTopLine::TopPositionY : LetterBoxTopLine::CenterPositionY);
    }
}

TEST_F(BoardTest, AnIndexOffTheBoardFallsBackToTheFirstCombination) {
    StartStage(GameMode::Hiragana, StageMode::TimeAttack, 1);
    for (int index : {-1, 4, 99}) {
        engine::LogCapture log;
        const LetterBoxCombination* combination = Screen().GetLetterBoxCombinationByIndex(index);
        ASSERT_NE(combination, nullptr);
        EXPECT_EQ(combination->GetSize(), 2);
        EXPECT_TRUE(
            log.Contains("[InGameScreen]: {GetLetterBoxCombinationByIndex} Não foi possível obter "
                         "LetterBoxCombination para o índice " +
                         std::to_string(index) +
                         ". Quantidade de combnações disponíveis: 4. Um LetterBoxCombination de fallback "
                         "será utilizado."));
    }
}

// A symbol never answered right gets its answer alone in a learning stage, whatever the score.
TEST_F(BoardTest, ANewSymbolIsOfferedAloneWhileLearning) {
    SettingsController::SetShowSingleOptionWhileSymbolIsNotLearned(true);
    StartStage(GameMode::Hiragana, StageMode::Learning, 1);
    for (int i = 0; i < 30; ++i)
        ScoreManager::IncreaseScore();
    Screen().ShowRandomLetter();
    ASSERT_TRUE(WaitForQuestion());
    EXPECT_EQ(Screen().GetVisibleLetterBoxesInReadingOrder().size(), 1u);
    ASSERT_TRUE(Answer(true));
    std::string learned = QuestionText();  // the symbol, now that it is answered
    ASSERT_TRUE(WaitForNextRound());
    // Once learned the same letter gets the board of the score.
    for (int i = 0; i < 40 && HiraganaOf(QuestionText()) != learned; ++i) {
        Screen().ShowRandomLetter();
        ASSERT_TRUE(WaitForQuestion());
    }
    ASSERT_EQ(HiraganaOf(QuestionText()), learned);
    EXPECT_GT(Screen().GetVisibleLetterBoxesInReadingOrder().size(), 1u);
}

}  // namespace
