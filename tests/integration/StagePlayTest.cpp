/*
 * Plays whole stages and checks the rules of play: stars and stored progress, the clock and its
 * penalty, the feedback colours, what a kanji question may reveal, retry, the background, the
 * keyboard and the skip power-up. An answer starts a round change, during which the time-attack
 * clock stands still and further taps are ignored; WaitForNextRound carries a test past it.
 * Settings that shape a question are set before StartStage, and values an answer changes are read
 * before it. Game state comes from the managers and the screen, while what the player sees is read
 * from the scene by object path.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "core/PlayerProgressManager.h"
#include "core/PlayerStatistics.h"
#include "core/PowerUp.h"
#include "core/ScoreManager.h"
#include "core/TimeManager.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "ingame/EndGame.h"
#include "ingame/GameOver.h"
#include "ingame/InGameLearning.h"
#include "ingame/InGameTimeAttack.h"
#include "ingame/Star.h"
#include "integration/PlayHarness.h"
#include "localization/LocalizationManager.h"
#include "stages/LearningController.h"

namespace {

using sorabi::test::GamePlayTest;

// Length of one frame at 60 a second, used where a check has to allow for the frames a tap takes.
constexpr float Frame = 1.0f / 60.0f;

class StagePlayTest : public GamePlayTest {
protected:
    // Only for time-attack stages: in a learning stage the cast gives null, and the result is
    // dereferenced.
    InGameTimeAttack& TimeAttackView() { return *dynamic_cast<InGameTimeAttack*>(Screen().GetCurrentUI()); }
    static std::string ProgressText() {
        return sorabi::test::ScriptedPlayer::TextOf("UIManager/InGame/TimeAttack/Progress/ProgressValue");
    }
    // Needs a stage with a clock, since the instance is dereferenced unchecked.
    static TimeManager& Timer() { return *TimeManager::GetInstance(); }
};

TEST_F(StagePlayTest, HiraganaLearningStagePlayedToTheEndStoresThreeStars) {
    StartStage(GameMode::Hiragana, StageMode::Learning, 1);
    ASSERT_TRUE(PlayToTheEnd());
    EXPECT_EQ(PlayerProgressManager::GetStageStars(GameMode::Hiragana, StageMode::Learning, 1), 3);
    // Finishing the stage also moves the last stage number to 1, counted per game mode and stage
    // mode.
    EXPECT_EQ(PlayerProgressManager::GetLastStageNumber(GameMode::Hiragana, StageMode::Learning), 1);
    EXPECT_EQ(PlayerProgressManager::GetStageStars(GameMode::Katakana, StageMode::Learning, 1), 0)
        << "katakana progress is kept apart";
    EXPECT_TRUE(PlayerProgressManager::HasAlreadyPlayed());

    // The stars come one after another, 0.35 s apart, counted from the frame the screen showed.
    auto* stars =
        engine::GameObject::FindByPath("UIManager/GameOver/EndGame/Stars")->GetComponent<StarController>();
    // At 60 frames a second 0.35 s is 21 frames. After 20 frames (0.333 s) only the first star is
    // filled, and frame 21 brings the second; frame 41 (0.683 s) still shows two, and frame 42
    // (0.7 s) brings the third.
    player->Frames(20);
    EXPECT_EQ(stars->GetFilledCount(), 1);
    player->Frames(1);
    EXPECT_EQ(stars->GetFilledCount(), 2);
    player->Frames(20);
    EXPECT_EQ(stars->GetFilledCount(), 2);
    player->Frames(1);
    EXPECT_EQ(stars->GetFilledCount(), 3);
    EXPECT_TRUE(engine::GameObject::FindByPath("UIManager/GameOver/EndGame/Footer/NextButton")
                    ->GetComponent<engine::Button>()
                    ->GetInteractable());
    EXPECT_EQ(sorabi::test::ScriptedPlayer::TextOf("UIManager/GameOver/EndGame/Title"), "Stage 1");
}

// One right and one wrong answer in a stage of 20 rounds: both move the counter, from 1/20 to
// 3/20, but only the right one scores.
TEST_F(StagePlayTest, WrongAnswersInTimeAttackCostTimeButNotScore) {
    StartStage(GameMode::Katakana, StageMode::TimeAttack, 12);
    EXPECT_EQ(ProgressText(), "1/20");
    ASSERT_TRUE(Answer(true));
    ASSERT_TRUE(WaitForNextRound());
    EXPECT_EQ(ScoreManager::GetScore(), 1);
    EXPECT_EQ(ProgressText(), "2/20");

    // Both boxes are looked up before the tap, so their colours can be compared afterwards.
    LetterBox* wrong = FindBox(false);
    LetterBox* right = FindBox(true);
    ASSERT_NE(wrong, nullptr);
    float before = Timer().GetTime();
    // Kept apart from the remaining time because the penalty shortens that one only.
    float playedBefore = Timer().GetDurationInSeconds();
    // A tap takes two frames, one to press and one to release.
    TapBox(wrong);
    // The press frame still counts; the release frame answers and pauses the clock.
    EXPECT_NEAR(before - Timer().GetTime(), TimeManager::PenaltyTime + Frame, 1e-3f);
    EXPECT_NEAR(Timer().GetDurationInSeconds() - playedBefore, Frame, 1e-3f)
        << "the penalty is not time played";
    EXPECT_FALSE(Timer().IsStarted());
    EXPECT_EQ(ScoreManager::GetScore(), 1);
    EXPECT_EQ(wrong->GetColor(), LetterBox::WRONG_ANSWER_COLOR);
    EXPECT_EQ(right->GetColor(), LetterBox::CORRECT_ANSWER_COLOR);
    // The comparison adds 1 for a box that is not in the default colour. Two in all means the
    // picked box and the right one, and no other.
    int coloured = 0;
    for (LetterBox* box : Screen().GetVisibleLetterBoxesInReadingOrder())
        coloured += box->GetColor() != LetterBox::DEFAULT_COLOR;
    EXPECT_EQ(coloured, 2);

    ASSERT_TRUE(WaitForNextRound());
    EXPECT_TRUE(Timer().IsStarted());
    EXPECT_EQ(ProgressText(), "3/20");
    EXPECT_TRUE(engine::GameObject::FindByPath("UIManager/InGame/TimeAttack/TimeBar/Penalty")->IsActiveSelf())
        << "the penalty slides back when the clock runs again";
}

// The busiest the play screen gets: six boxes once the score passes 25, each with its answer animation,
// over the bars and buttons. The tween room the settings give must hold all of it.
TEST_F(StagePlayTest, TweenRoomHoldsTheBusiestBoard) {
    // Created before the stage starts, so that messages from opening it are caught too.
    engine::LogCapture log;
    StartStage(GameMode::Katakana, StageMode::TimeAttack, 40);
    int most = 0;
    std::size_t mostBoxes = 0;
    // Stops early if the stage ends before 40 answers.
    for (int i = 0; i < 40 && IsOnScreen("InGame"); ++i) {
        // Counted before the answer, while the question's boxes are up.
        mostBoxes = std::max(mostBoxes, Screen().GetVisibleLetterBoxesInReadingOrder().size());
        ASSERT_TRUE(Answer(true));
        // Advances frame by frame, because the number of running tweens peaks somewhere within the
        // feedback and one look at the end would miss it. The limit of 90 frames is 1.5 s.
        for (int f = 0; f < 90 && Manager().GetGame().IsChangingRound(); ++f) {
            player->Frames(1);
            most = std::max(most, engine::tween::GetRunningCount());
        }
        ASSERT_TRUE(WaitForNextRound());
    }
    // Proves the run got as far as the six-box board; with fewer boxes the tween check would say
    // little.
    EXPECT_EQ(mostBoxes, 6u);
    EXPECT_LT(most, engine::tween::GetCapacity());
    // The count is sampled only after a frame, so the log is checked as well for the whole run.
    EXPECT_FALSE(log.Contains("[Tween]: {Add} more than"));
}

// The first tap decides the round. The second one, on the wrong box, must neither take the point
// back nor colour the box.
TEST_F(StagePlayTest, SecondTapDuringTheFeedbackDoesNothing) {
    StartStage(GameMode::Hiragana, StageMode::TimeAttack, 3);
    LetterBox* right = FindBox(true);
    LetterBox* wrong = FindBox(false);
    TapBox(right);
    TapBox(wrong);
    EXPECT_EQ(ScoreManager::GetScore(), 1);
    EXPECT_EQ(wrong->GetColor(), LetterBox::DEFAULT_COLOR);
}

TEST_F(StagePlayTest, RunningOutOfTimeShowsTimeUpAndStoresNothing) {
    StartStage(GameMode::Hiragana, StageMode::TimeAttack, 1);
    // Earns a point first, so the 0 shown at the end differs from a score that was 0 all along.
    ASSERT_TRUE(Answer(true));
    ASSERT_TRUE(WaitForNextRound());
    ASSERT_TRUE(RunOutTheClock());
    EXPECT_TRUE(Timer().IsTimeFinished());
    EXPECT_EQ(
        sorabi::test::ScriptedPlayer::TextOf("UIManager/GameOver/EndGame/Result/TimeAttackResult/ScoreTitle"),
        "Time's up!");
    // Gives a count-up time to run, so the 0 read next is the final figure and not its first step.
    player->Seconds(1.5f);
    EXPECT_EQ(sorabi::test::ScriptedPlayer::TextOf(
                  "UIManager/GameOver/EndGame/Result/TimeAttackResult/ScoreValue/Score"),
              "0")
        << "a stage that ran out counts up to nothing";
    auto* stars =
        engine::GameObject::FindByPath("UIManager/GameOver/EndGame/Stars")->GetComponent<StarController>();
    EXPECT_EQ(stars->GetFilledCount(), 0);
    EXPECT_EQ(PlayerProgressManager::GetStageStars(GameMode::Hiragana, StageMode::TimeAttack, 1), 0);
    // The stage does not count as finished, so the last stage number stays at 0, yet the player is
    // marked as having played.
    EXPECT_EQ(PlayerProgressManager::GetLastStageNumber(GameMode::Hiragana, StageMode::TimeAttack), 0);
    EXPECT_TRUE(PlayerProgressManager::HasAlreadyPlayed());
    // With the stage not completed there is no way on to the next one, while the leaderboard stays
    // open to the player.
    EXPECT_FALSE(engine::GameObject::FindByPath("UIManager/GameOver/EndGame/Footer/NextButton")
                     ->GetComponent<engine::Button>()
                     ->GetInteractable());
    EXPECT_TRUE(sorabi::test::ScriptedPlayer::IsVisible(
        "UIManager/GameOver/EndGame/Result/TimeAttackResult/LeaderboardButton"));
}

TEST_F(StagePlayTest, PlayWithRomajiAsksTheKatakanaAndOffersRomaji) {
    SettingsController::SetPlayWithRomaji(true);
    StartStage(GameMode::Katakana, StageMode::TimeAttack, 5);
    std::string question = QuestionText();
    // An empty result means the question is not a katakana, so the setting did not turn the
    // question round.
    std::string romaji = RomajiOf(question, GameMode::Katakana);
    ASSERT_FALSE(romaji.empty()) << question << " is not a katakana";
    for (LetterBox* box : Screen().GetVisibleLetterBoxesInReadingOrder()) {
        // Checks byte by byte: a kana in UTF-8 consists of bytes outside a to z, so one left in a
        // box would fail.
        for (char c : BoxText(box))
            EXPECT_TRUE(c >= 'a' && c <= 'z') << BoxText(box);
    }
    ASSERT_TRUE(Answer(true));
    EXPECT_EQ(QuestionText(), romaji) << "the answer shows the other form";
    EXPECT_EQ(ScoreManager::GetScore(), 1);
    // The answer is recorded under the romaji even though the question showed the katakana.
    EXPECT_TRUE(PlayerStatistics::IsKatakanaRomajiLearned(romaji));
}

// The meaning always shows with a kanji question, the reading only with its setting.
TEST_F(StagePlayTest, KanjiQuestionShowsTheMeaningAndTheReadingPerSetting) {
    // Plays the stage once per value; the setting is changed before StartStage, so the new
    // question is built with it.
    for (bool reading : {true, false}) {
        SCOPED_TRACE(reading);
        SettingsController::SetShowKanjiReadingEnabled(reading);
        StartStage(GameMode::Kanji, StageMode::TimeAttack, 1);
        // Before the answer the question is the romaji, which is also the key to the kanji's data.
        // After it, the same text shows the symbol.
        std::string romaji = QuestionText();
        const KanjiProperty* kanji = Kanji::GetKanji(romaji);
        ASSERT_NE(kanji, nullptr) << romaji;
        EXPECT_TRUE(
            sorabi::test::ScriptedPlayer::IsVisible("UIManager/InGame/Question/KanjiInfo/Meaning/Label"));
        EXPECT_EQ(sorabi::test::ScriptedPlayer::TextOf("UIManager/InGame/Question/KanjiInfo/Meaning"),
                  LocalizationManager::GetText(*kanji->GetLocalizationKey()));
        EXPECT_EQ(
            sorabi::test::ScriptedPlayer::IsVisible("UIManager/InGame/Question/KanjiInfo/Reading/Label"),
            reading);
        EXPECT_FALSE(sorabi::test::ScriptedPlayer::IsVisible("UIManager/InGame/Question/PlayAudio"));
        ASSERT_TRUE(Answer(true));
        EXPECT_EQ(QuestionText(), kanji->GetSymbol());
        EXPECT_TRUE(PlayerStatistics::IsKanjiRomajiLearned(romaji));
    }
}

// Chinese writes 水 as 水: with kanji in the boxes that meaning would give the answer away.
TEST_F(StagePlayTest, MeaningThatSpellsTheAskedKanjiWaitsForTheAnswer) {
    StartStage(GameMode::Kanji, StageMode::TimeAttack, 1);
    // The language changes after the stage has opened, so the loop asks for new questions and does
    // not judge the one already shown.
    LocalizationManager::GetInstance()->SelectLanguage(Language::Chinese, false);
    const char* meaningPath = "UIManager/InGame/Question/KanjiInfo/Meaning/Label";
    bool seen = false;
    // The questions come at random: up to 30 are drawn, until one turns up whose meaning contains
    // its own kanji.
    for (int i = 0; i < 30 && !seen; ++i) {
        Screen().ShowRandomLetter();
        ASSERT_TRUE(WaitForQuestion());
        const KanjiProperty* kanji = Kanji::GetKanji(QuestionText());
        std::string meaning = LocalizationManager::GetText(*kanji->GetLocalizationKey());
        bool givesAway = meaning.find(kanji->GetSymbol()) != std::string::npos;
        // Checked both ways: a harmless meaning must show at once, and one that contains the
        // symbol must be hidden.
        EXPECT_EQ(sorabi::test::ScriptedPlayer::IsVisible(meaningPath), !givesAway) << meaning;
        if (!givesAway)
            continue;
        seen = true;
        // A wrong answer is enough to reveal the meaning, since the round is decided by then.
        ASSERT_TRUE(Answer(false));
        EXPECT_TRUE(sorabi::test::ScriptedPlayer::IsVisible(meaningPath)) << "answered: the meaning may show";
    }
    // Without this, a run that drew only harmless meanings would pass without testing the rule.
    EXPECT_TRUE(seen) << "no question of the window spelled its kanji in Chinese";
}

// Chinese writes 来る as 来 and 歌う as 唱歌: one shared kanji is enough to give the answer away. Stage 15
// asks the seven verbs of level 5, and only those two meanings share a kanji with their word.
TEST_F(StagePlayTest, MeaningThatSharesOneKanjiWithTheAskedWordWaitsForTheAnswer) {
    StartStage(GameMode::Kanji, StageMode::TimeAttack, 15);
    LocalizationManager::GetInstance()->SelectLanguage(Language::Chinese, false);
    const char* meaningPath = "UIManager/InGame/Question/KanjiInfo/Meaning/Label";
    std::set<std::string> heldBack;
    std::set<std::string> asked;
    // Draws until all seven verbs have come up, with 60 draws as the limit.
    for (int i = 0; i < 60 && asked.size() < 7; ++i) {
        Screen().ShowRandomLetter();
        ASSERT_TRUE(WaitForQuestion());
        std::string romaji = QuestionText();
        asked.insert(romaji);
        // The insert runs only when the meaning is hidden, and its second is false for a word
        // already held. A held-back word is therefore answered once, the first time it comes up,
        // and skipped after that.
        if (sorabi::test::ScriptedPlayer::IsVisible(meaningPath) || !heldBack.insert(romaji).second)
            continue;
        ASSERT_TRUE(Answer(true));
        EXPECT_TRUE(sorabi::test::ScriptedPlayer::IsVisible(meaningPath)) << romaji << " answered";
        // The answer starts a round change, which has to end before the loop asks for another
        // question.
        ASSERT_TRUE(WaitForNextRound());
    }
    // Had a verb not been asked, the set compared next could be incomplete by chance.
    EXPECT_EQ(asked.size(), 7u);
    EXPECT_EQ(heldBack, (std::set<std::string>{"kuru", "utau"}));
}

// The learning bar's star grows half again on a right answer while the bar shrinks away with an overshoot:
// at every frame of the feedback both stay on the screen.
TEST_F(StagePlayTest, TheLearningStarStaysOnTheScreenThroughTheAnswerFeedback) {
    StartStage(GameMode::Hiragana, StageMode::Learning, 1);
    engine::GameObject& bar = *engine::GameObject::FindByPath("UIManager/InGame/Learning/LearningBar");
    engine::GameObject& star = *bar.Find("Star");
    // Taken before the answer, as the measure for the growth checked at the end.
    const float rest = star.GetRectTransform().GetWorldRect().width;
    ASSERT_TRUE(Answer(true));
    float largest = 0.0f;
    // 45 frames are 0.75 s. Positions are read before the step, so the first pass sees the bar as
    // the tap left it.
    for (int frame = 0; frame < 45; ++frame) {
        for (engine::GameObject* object : {&bar, &star}) {
            engine::Rect now = object->GetRectTransform().GetWorldRect();
            // The horizontal edges only: the screen runs from 0 to 1080 across.
            EXPECT_GE(now.x, 0.0f) << object->GetName() << " at frame " << frame;
            EXPECT_LE(now.XMax(), 1080.0f) << object->GetName() << " at frame " << frame;
        }
        largest = std::max(largest, star.GetRectTransform().GetWorldRect().width);
        player->Frames(1);
    }
    // The star peaks at about 1.5 times its width at rest. The bound of 1.4 leaves room for a peak
    // that falls between two frames, and fails if the star did not grow and so was no test of the
    // edges.
    EXPECT_GT(largest, 1.4f * rest) << "the grow animation ran";
}

TEST_F(StagePlayTest, RetryMidStageStartsAFreshTimerLettersAndCycle) {
    StartStage(GameMode::Hiragana, StageMode::TimeAttack, 4);
    for (int i = 0; i < 3; ++i) {
        // Right, wrong, right: the stage has points, a penalty and three rounds behind it before
        // the retry.
        ASSERT_TRUE(Answer(i != 1));
        ASSERT_TRUE(WaitForNextRound());
    }
    player->Seconds(2.0f);
    // Makes sure the clock has visibly run down; otherwise a full clock after the retry would
    // prove nothing.
    ASSERT_LT(Timer().GetTime(), Timer().GetMaxTime() - 2.0f);
    ASSERT_TRUE(player->Tap("UIManager/InGame/Footer/RetryButton"));
    EXPECT_EQ(ScoreManager::GetScore(), 0);
    EXPECT_EQ(ProgressText(), "1/20");
    // Three frames of slack, because the tap itself takes frames during which the new clock may
    // already run.
    EXPECT_NEAR(Timer().GetTime(), Timer().GetMaxTime(), 3.0f * Frame);
    // The one picked romaji is the fresh stage's first question; what the earlier rounds had
    // picked is gone.
    EXPECT_EQ(TimeAttackView().GetRomajiPicker()->GetAlreadyPickedRomajis().size(), 1u);
    EXPECT_EQ(TimeAttackView().GetRomajiPicker()->GetRepeatCount(), 0);

    // The same for a learning stage, where the answers counted by LearningController have to go
    // back to 0 and the stage's three letters are set up again.
    StartStage(GameMode::Hiragana, StageMode::Learning, 5);
    ASSERT_TRUE(Answer(true));
    ASSERT_TRUE(WaitForNextRound());
    ASSERT_EQ(LearningController::GetInstance()->GetTotalAnswers(), 1);
    ASSERT_TRUE(player->Tap("UIManager/InGame/Footer/RetryButton"));
    EXPECT_EQ(LearningController::GetInstance()->GetTotalAnswers(), 0);
    EXPECT_EQ(LearningController::GetInstance()->GetLearningLetterCount(), 3);
}

TEST_F(StagePlayTest, StartingAStageDuringTheRoundChangeCancelsIt) {
    StartStage(GameMode::Hiragana, StageMode::TimeAttack, 2);
    // A wrong answer has the longer pause, 0.8 s. The stage is started again 0.5 s into it, with
    // 0.3 s still to go.
    ASSERT_TRUE(Answer(false));
    ASSERT_TRUE(Manager().GetGame().IsChangingRound());
    player->Seconds(0.5f);
    Manager().GoToGame(2);
    std::string question = QuestionText();
    // Well past the moment at which the old round change would have ended.
    player->Seconds(1.0f);
    EXPECT_EQ(ProgressText(), "1/" + std::to_string(TimeAttackView().GetTotalRounds()))
        << "the cancelled round change must not advance the fresh stage";
    EXPECT_EQ(QuestionText(), question);
    EXPECT_FALSE(Manager().GetGame().IsChangingRound());
    EXPECT_TRUE(Timer().IsStarted());
}

TEST_F(StagePlayTest, GoingToTheBackgroundTouchesNeitherTimerNorRoundChange) {
    StartStage(GameMode::Hiragana, StageMode::TimeAttack, 2);
    ASSERT_TRUE(Answer(true));
    ASSERT_TRUE(Manager().GetGame().IsChangingRound());
    // The clock already stands still for the feedback, so this value has to survive the switch to
    // the background and back.
    float paused = Timer().GetTime();
    engine::Engine::SetApplicationPause(true);
    player->Frames(3);
    engine::Engine::SetApplicationPause(false);
    player->Frames(3);
    EXPECT_FLOAT_EQ(Timer().GetTime(), paused);
    EXPECT_FALSE(Timer().IsStarted());
    // The pause after a right answer still ends on time: 0.5 s from the tap.
    ASSERT_TRUE(Manager().GetGame().IsChangingRound());
    // Steps exactly what is left of the 0.5 s: a round change that had stopped or restarted in the
    // background would still be running afterwards.
    player->Seconds(0.5f - Manager().GetGame().GetRoundChangeElapsedTime());
    EXPECT_FALSE(Manager().GetGame().IsChangingRound());
    EXPECT_EQ(ProgressText(), "2/" + std::to_string(TimeAttackView().GetTotalRounds()));

    // Now the same with a question open and the clock running.
    ASSERT_TRUE(WaitForQuestion());
    float running = Timer().GetTime();
    engine::Engine::SetApplicationPause(true);
    player->Frames(6);
    engine::Engine::SetApplicationPause(false);
    // The six frames spent in the background, 0.1 s, are taken off the clock as in the foreground.
    EXPECT_NEAR(running - Timer().GetTime(), 6.0f * Frame, 1e-3f) << "the clock counts as before";
    EXPECT_TRUE(Timer().IsStarted());
}

TEST_F(StagePlayTest, UnknownStageNumberTakesTheFallback) {
    // With stage 6 stored as the last one, the fallback for the unknown 999 is the stage after it,
    // 7.
    PlayerProgressManager::SetLastStageNumber(GameMode::Hiragana, StageMode::Learning, 6, true);
    engine::LogCapture log;
    StartStage(GameMode::Hiragana, StageMode::Learning, 999);
    EXPECT_TRUE(log.Contains("para o stage com número 999. Acionando fallback com stage número 7."));
    EXPECT_EQ(sorabi::test::ScriptedPlayer::TextOf("UIManager/InGame/Title"), "Stage 7");
}

TEST_F(StagePlayTest, KeysTapTheBoxesInReadingOrderAndShowTheirHints) {
    StartStage(GameMode::Hiragana, StageMode::TimeAttack, 30);
    auto boxes = Screen().GetVisibleLetterBoxesInReadingOrder();
    ASSERT_GE(boxes.size(), 2u);
    for (LetterBox* box : boxes)
        EXPECT_FALSE(box->GetGameObject().Find("KeyHint")->IsActiveSelf())
            << "no hints before the keyboard is used";
    // Escape is the back key, which the play screen leaves alone.
    player->PressBack();
    EXPECT_TRUE(IsOnScreen("InGame"));
    EXPECT_TRUE(Timer().IsStarted());

    LetterBox* right = FindBox(true);
    int index = 0;
    // Ends because the right box is one of the visible ones in the list.
    while (boxes[static_cast<std::size_t>(index)] != right)
        ++index;
    // The box keys follow one another in reading order: the third box has index 2, key FirstBoxKey
    // + 2 and the hint 3.
    player->PressKey(InGameScreen::FirstBoxKey + index);
    EXPECT_EQ(ScoreManager::GetScore(), 1);
    EXPECT_EQ(right->GetColor(), LetterBox::CORRECT_ANSWER_COLOR);
    ASSERT_TRUE(WaitForNextRound());
    // Fetched again, since the new round may show other boxes than the last one.
    boxes = Screen().GetVisibleLetterBoxesInReadingOrder();
    for (std::size_t i = 0; i < boxes.size(); ++i)
        EXPECT_EQ(BoxText(boxes[i]).empty(), false);
    // The key press above has switched the hints on; they count from 1, the list from 0.
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        engine::GameObject* hint = boxes[i]->GetGameObject().Find("KeyHint");
        EXPECT_TRUE(hint->IsActiveSelf());
        EXPECT_EQ(hint->GetComponent<engine::Text>()->GetText(), std::to_string(i + 1));
    }
    // Reading order: the top line left to right, then the bottom line.
    for (std::size_t i = 1; i < boxes.size(); ++i) {
        engine::Rect a = boxes[i - 1]->GetRectTransform().GetWorldRect();
        engine::Rect b = boxes[i]->GetRectTransform().GetWorldRect();
        // World y grows upwards. The next box is either on a lower line, or on the same line
        // (within 1 unit) and further right.
        EXPECT_TRUE(b.y < a.y - 1.0f || (std::abs(b.y - a.y) < 1.0f && b.x > a.x));
    }
}

TEST_F(StagePlayTest, SkipKeyReplacesTheQuestionWithoutCountingARound) {
    StartStage(GameMode::Hiragana, StageMode::TimeAttack, 30);
    PowerUp* skip = PowerUpManager::GetPowerUpByType(PowerUpType::Skip);
    // Pressed right after the start, before the power-up has charged: the question must stay as it
    // is.
    player->PressKey(InGameScreen::SkipKey);
    EXPECT_FALSE(skip->IsReadyToUse());
    EXPECT_EQ(TimeAttackView().GetRomajiPicker()->GetAlreadyPickedRomajis().size(), 1u)
        << "not ready: nothing";
    // Ready after 25 s on the play screen.
    for (int i = 0; i < 260 && !skip->IsReadyToUse(); ++i)
        sorabi::test::StepFrames(1, engine::Time::MAX_DELTA_TIME);
    ASSERT_TRUE(skip->IsReadyToUse());
    player->PressKey(InGameScreen::SkipKey);
    EXPECT_FALSE(skip->IsReadyToUse());
    // Two questions have been asked by now. The second is either a new romaji (2 picked, 0
    // repeats) or the same set used again (1 picked, 1 repeat), so the sum is 2 either way.
    EXPECT_EQ(TimeAttackView().GetRomajiPicker()->GetAlreadyPickedRomajis().size() +
                  static_cast<std::size_t>(TimeAttackView().GetRomajiPicker()->GetRepeatCount()),
              2u);
    // Skipping swaps the question within the same round: the counter stays at 1, no point is given
    // and no pause begins.
    EXPECT_EQ(ProgressText(), "1/20");
    EXPECT_EQ(ScoreManager::GetScore(), 0);
    EXPECT_FALSE(Manager().GetGame().IsChangingRound());
}

}  // namespace
