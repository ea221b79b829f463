/*
 * Plays whole stages on the real screens with deliberate mistakes and follows those answers
 * wherever they are used. AnswerHistory holds them in memory during a stage and writes them at its
 * end. The end screen, the review picker, the statistics and the drill are then checked against
 * the same mistakes. HistorySymbols turns the texts seen on screen into the indices under which
 * answers are counted, so each mistake is noted as an asked and a picked index.
 */
#include <gtest/gtest.h>

#include "core/AnswerHistory.h"
#include "core/HistorySymbols.h"
#include "core/PlayerProgressManager.h"
#include "core/ReviewPicker.h"
#include "engine/Application.h"
#include "game/DrillParameter.h"
#include "ingame/GameOver.h"
#include "ingame/MissedSymbols.h"
#include "integration/PlayHarness.h"
#include "support/AnalyticsLog.h"
#include "ui/DrillScreen.h"
#include "ui/StatisticsScreen.h"

namespace {

class AnswerHistoryPlayTest : public sorabi::test::GamePlayTest {};

// A time-attack stage with one known mistake: the end of the stage has written every answer, the wrong
// one with what was asked and what was picked in its place.
TEST_F(AnswerHistoryPlayTest, AStageWithAKnownMistakeIsInTheHistory) {
    StartStage(GameMode::Katakana, StageMode::TimeAttack, 1);
    // The question and the picked box are read before the tap, because the next round replaces
    // both.
    std::string asked = QuestionText();
    LetterBox* wrong = FindBox(false);
    ASSERT_NE(wrong, nullptr);
    // IndexOf looks a symbol up by the form the question is written in, so the box's text is
    // converted first. The next test looks up the box's text directly with IndexOfSymbol.
    std::string picked = RomajiOf(BoxText(wrong), GameMode::Katakana);
    TapBox(wrong);
    ASSERT_TRUE(WaitForNextRound());
    EXPECT_EQ(AnswerHistory::PendingCount(), 1) << "answers wait in memory while the stage runs";
    ASSERT_TRUE(PlayToTheEnd());

    EXPECT_EQ(AnswerHistory::PendingCount(), 0) << "the end of the stage writes them";
    int askedIndex = HistorySymbols::IndexOf(GameMode::Katakana, asked);
    int pickedIndex = HistorySymbols::IndexOf(GameMode::Katakana, picked);
    // Both indices must be valid before they are used to look up counts.
    ASSERT_GE(askedIndex, 0);
    ASSERT_GE(pickedIndex, 0);
    EXPECT_EQ(AnswerHistory::GetConfusionCount(GameMode::Katakana, askedIndex, pickedIndex), 1);
    const SymbolHistory& symbol = AnswerHistory::GetSymbol(GameMode::Katakana, askedIndex);
    // The symbol may be asked again later in the stage, so the exact count is open. Asked twice
    // and missed once gives 2 answers and 1 correct, and correct stays below answers in any case.
    EXPECT_GE(symbol.answers, 1);
    EXPECT_LT(symbol.correct, symbol.answers);
    EXPECT_EQ(AnswerHistory::GetSymbol(GameMode::Hiragana, askedIndex).answers, 0) << "katakana only";
    EXPECT_GE(AnswerHistory::CountStoredAnswers(), 10);
    // Up to 10 pairs are asked for, so a single one shows that the stage recorded no other
    // confusion.
    EXPECT_EQ(AnswerHistory::GetTopConfusions(GameMode::Katakana, 10).size(), 1u);
}

// Two known mistakes in a learning stage: the end of the stage lists both with what was picked, and
// "practise these" asks exactly those until each is right twice in a row, with no stars, no leaderboard
// and none of the game's analytics events.
TEST_F(AnswerHistoryPlayTest, TheMissedSymbolsOfAStageArePractisedFromItsEnd) {
    StartStage(GameMode::Hiragana, StageMode::TimeAttack, 3);
    std::vector<std::pair<int, int>> missed;
    // The limit of 40 rounds ends the loop if the stage never does, and the check for GameOver
    // after it then fails.
    for (int i = 0; i < 40 && IsOnScreen("InGame"); ++i) {
        std::string asked = QuestionText();
        int askedIndex = HistorySymbols::IndexOf(GameMode::Hiragana, asked);
        // A symbol can come back within the stage. Missing it again would not give a second entry
        // with a different symbol, so a repeat is answered correctly.
        bool alreadyMissed =
            std::any_of(missed.begin(), missed.end(), [&](auto& m) { return m.first == askedIndex; });
        if (missed.size() < 2 && !alreadyMissed) {
            LetterBox* wrong = FindBox(false);
            ASSERT_NE(wrong, nullptr);
            missed.emplace_back(askedIndex,
                                HistorySymbols::IndexOfSymbol(GameMode::Hiragana, BoxText(wrong)));
            TapBox(wrong);
        } else {
            ASSERT_TRUE(Answer(true));
        }
        ASSERT_TRUE(WaitForNextRound());
    }
    ASSERT_TRUE(IsOnScreen("GameOver"));
    ASSERT_EQ(missed.size(), 2u);
    // Gives the end screen time to show its list.
    player->Seconds(1.0f);

    MissedSymbols* list = GameOver::GetInstance()->GetMissedSymbols();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(sorabi::test::ScriptedPlayer::IsVisible("UIManager/GameOver/EndGame/Missed"));
    ASSERT_EQ(list->GetMistakes().size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(list->GetMistakes()[i].asked, missed[i].first);
        EXPECT_EQ(list->GetMistakes()[i].picked, missed[i].second);
        // Mistakes are listed in the order they were made and chips are numbered from 1, so
        // mistake 0 is on Chip1.
        std::string chip = "UIManager/GameOver/EndGame/Missed/Chip" + std::to_string(i + 1);
        EXPECT_EQ(sorabi::test::ScriptedPlayer::TextOf(chip + "/Asked/Label"),
                  HistorySymbols::SymbolAt(GameMode::Hiragana, missed[i].first));
        EXPECT_EQ(sorabi::test::ScriptedPlayer::TextOf(chip + "/Picked/Label"),
                  "≠ " + HistorySymbols::SymbolAt(GameMode::Hiragana, missed[i].second));
    }
    EXPECT_FALSE(sorabi::test::ScriptedPlayer::IsVisible("UIManager/GameOver/EndGame/Missed/Chip3"));
    // Both come first in tomorrow's review (missed today, so due today or, once got right again, tomorrow),
    // and the statistics name what each was taken for.
    std::vector<int> queue = ReviewPicker::PickRound(GameMode::Hiragana, AnswerHistory::Today() + 1, 30);
    ASSERT_GE(queue.size(), 2u);
    EXPECT_TRUE((queue[0] == missed[0].first && queue[1] == missed[1].first) ||
                (queue[0] == missed[1].first && queue[1] == missed[0].first));
    Com::BriskoGameStudio::UI::UIManager::Show<StatisticsScreen>();
    player->Seconds(0.5f);
    // The order of the two pairs is not fixed, so both labels are joined and searched as one text.
    // The separator keeps a match from running across the two.
    std::string pairs = sorabi::test::ScriptedPlayer::TextOf("UIManager/Statistics/Confused/Pair1/Label") +
                        "|" +
                        sorabi::test::ScriptedPlayer::TextOf("UIManager/Statistics/Confused/Pair2/Label");
    for (auto [asked, picked] : missed) {
        std::string pair = HistorySymbols::SymbolAt(GameMode::Hiragana, asked) + " → " +
                           HistorySymbols::SymbolAt(GameMode::Hiragana, picked) + "   ×1";
        EXPECT_NE(pairs.find(pair), std::string::npos) << pairs;
    }
    ASSERT_TRUE(player->Tap("UIManager/Statistics/BackButton"));
    player->Seconds(0.5f);
    ASSERT_TRUE(IsOnScreen("GameOver"));
    // Stars and events are noted after the stage has ended and before the practice starts, so any
    // difference found later comes from the practice.
    int stars = PlayerProgressManager::GetStageStars(GameMode::Hiragana, StageMode::TimeAttack, 3);
    std::size_t events = sorabi::test::ReadAnalyticsEvents(engine::Application::DataPath()).size();

    ASSERT_TRUE(player->Tap("UIManager/GameOver/EndGame/Missed/PractiseButton"));
    player->Seconds(0.5f);
    ASSERT_TRUE(IsOnScreen("Drill"));
    auto* drill =
        dynamic_cast<DrillScreen*>(Com::BriskoGameStudio::UI::UIManager::GetScreenByName(DrillScreen::Name));
    EXPECT_EQ(drill->GetRound().GetTotal(), 2);
    int asked = 0;
    // The limit of 10 answers stops the loop if the drill never finishes; a drill that works needs
    // 2 symbols × 2 right answers = 4.
    while (!drill->GetRound().IsDone() && asked < 10) {
        int symbol = drill->GetRound().Current();
        EXPECT_TRUE(symbol == missed[0].first || symbol == missed[1].first);
        const auto& options = drill->GetOptionSymbols();
        // The right option's place in the list gives the button to tap: options count from 0 and
        // buttons from 1, so place 0 is Option1.
        auto right = std::find(options.begin(), options.end(), symbol) - options.begin();
        ASSERT_TRUE(player->Tap("UIManager/Drill/Options/Option" + std::to_string(right + 1)));
        // Leaves time for the drill to move on before its current symbol is read again.
        player->Seconds(0.7f);
        ++asked;
    }
    EXPECT_EQ(asked, 4) << "each of the two, right twice";
    EXPECT_EQ(PlayerProgressManager::GetStageStars(GameMode::Hiragana, StageMode::TimeAttack, 3), stars);
    EXPECT_EQ(sorabi::test::ReadAnalyticsEvents(engine::Application::DataPath()).size(), events)
        << "a practice logs none of the game's events";
    ASSERT_TRUE(player->Tap("UIManager/Drill/Done/BackButton"));
    player->Seconds(0.5f);
    // The drill was opened from the end screen, so going back must lead there, as it did from the
    // statistics.
    EXPECT_TRUE(IsOnScreen("GameOver"));
}

}  // namespace
