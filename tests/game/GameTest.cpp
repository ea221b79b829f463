/*
 * Drives the Game flow with a recording screen in place of the real one: GoToGame picks a stage
 * and plays it, an answer updates score, clock and statistics and begins a round change, and
 * OnUpdate counts that wait down until the screen is told to continue or the stage ends. Time
 * moves only by the seconds passed to OnUpdate, so the delays are checked exactly. Modes must run
 * before GoToGame, because the stage list and the flow each keep their own game mode.
 */
#include <gtest/gtest.h>

#include "alphabet/AlphabetManager.h"
#include "core/PlayerProgressManager.h"
#include "core/PlayerStatistics.h"
#include "core/ScoreManager.h"
#include "core/TimeManager.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "game/Game.h"
#include "game/IPlayScreen.h"
#include "game/InGameScreenParameter.h"
#include "settings/SettingsController.h"
#include "stages/StageManager.h"
#include "support/TestEnvironment.h"
#include "uikit/UIManager.h"

namespace {

using Com::BriskoGameStudio::UI::UIManager;
using Com::BriskoGameStudio::UI::Screens::UIScreen;

// Stands in for the play screen so the flow can be watched call by call; the real screen is played in
// the integration tests.
class RecordingPlayScreen : public UIScreen, public IPlayScreen {
public:
    void PlayStage() override { ++plays; }
    void ContinueStage() override { ++continues; }
    bool IsStageComplete() const override { return complete; }

    // The counters run for the whole test, so a test that loops has to reset them itself.
    int plays = 0;
    int continues = 0;
    // Set by a test to choose what the end of a round change does: continue the stage or finish
    // it.
    bool complete = false;
};

class GameTest : public sorabi::test::EngineTest {
protected:
    // Builds the scene before the Game. The recording screen is already a child of the UIManager
    // object when the UIManager component is added, so it is in the hierarchy from the manager's
    // first moment.
    void SetUp() override {
        EngineTest::SetUp();
        stageManager = &engine::GameObject::Create("StageManager").AddComponent<StageManager>();
        engine::GameObject& manager = engine::GameObject::Create("UIManager");
        screen = &manager.CreateChild("InGame").AddComponent<RecordingPlayScreen>();
        manager.AddComponent<UIManager>();
        timer = &engine::GameObject::Create("Timer").AddComponent<TimeManager>();
        game = std::make_unique<Game>(GameSettings{});
    }
    void TearDown() override {
        // The Game goes first, while the objects it works with still exist.
        game.reset();
        EngineTest::TearDown();
    }

    // Sets the mode in both places that hold one. Changing just one would let the stage come from
    // one alphabet and the learned marks go to another.
    void Modes(GameMode gameMode, StageMode stageMode) {
        stageManager->SetStageMode(stageMode);
        stageManager->SetGameMode(gameMode);
        game->SetGameMode(gameMode);
    }

    StageManager* stageManager = nullptr;
    RecordingPlayScreen* screen = nullptr;
    TimeManager* timer = nullptr;
    std::unique_ptr<Game> game;
};

TEST_F(GameTest, StartingAStageShowsThePlayScreenWithTheStageModeAndPlaysIt) {
    Modes(GameMode::Katakana, StageMode::TimeAttack);
    game->GoToGame(12);
    ASSERT_NE(stageManager->GetCurrentStageProperty(), nullptr);
    EXPECT_EQ(stageManager->GetCurrentStageProperty()->GetStageNumber(), 12);
    EXPECT_TRUE(screen->IsVisible());
    ASSERT_NE(screen->GetParametersAs<InGameScreenParameter>(), nullptr);
    EXPECT_EQ(screen->GetParametersAs<InGameScreenParameter>()->GetStageMode(), StageMode::TimeAttack);
    EXPECT_EQ(screen->plays, 1);
    // Starting the stage must also have filled the alphabet, or there would be no romaji to ask
    // for.
    EXPECT_EQ(AlphabetManager::GetInstance().GetAvailableRomajisCount() > 0, true);
}

// The fallback is the next stage to play, or the last one played when the list is done.
TEST_F(GameTest, UnknownStageNumberStartsTheFallbackStage) {
    struct Case {
        int stored;
        int fallback;
    };
    // With nothing stored the fallback is stage 1, after stage 40 it is 41, and after 134, the end
    // of the list, it stays 134. The order matters, since stored progress carries over from one
    // case to the next and the empty case must come first.
    for (Case c : {Case{0, 1}, Case{40, 41}, Case{134, 134}}) {
        SCOPED_TRACE(c.stored);
        Modes(GameMode::Hiragana, StageMode::Learning);
        if (c.stored > 0)
            PlayerProgressManager::SetLastStageNumber(GameMode::Hiragana, StageMode::Learning, c.stored,
                                                      true);
        engine::LogCapture log;
        game->GoToGame(999);
        EXPECT_TRUE(log.Contains(
            "[Game]: {GoToGame} Não foi possível obter StageProperty para o stage com número 999. "
            "Acionando fallback com stage número " +
            std::to_string(c.fallback) + "."));
        ASSERT_NE(stageManager->GetCurrentStageProperty(), nullptr);
        EXPECT_EQ(stageManager->GetCurrentStageProperty()->GetStageNumber(), c.fallback);
    }
}

TEST_F(GameTest, UnknownFallbackLeavesTheScreenAsItIs) {
    Modes(GameMode::Hiragana, StageMode::Learning);
    // With the list emptied, both the lookup of stage 3 and the fallback lookup fail. The message
    // then names stage 0, and the flow stops before it touches the screen.
    stageManager->Clear();
    engine::LogCapture log;
    game->GoToGame(3);
    EXPECT_TRUE(
        log.Contains("[Game]: {GoToGame} Não foi possível obter StageProperty de fallback a partir do stage "
                     "com número 0."));
    EXPECT_FALSE(screen->IsVisible());
    EXPECT_EQ(screen->plays, 0);
}

TEST_F(GameTest, WrongAnswerCostsAPointOnlyInLearningAndTimeInBoth) {
    Modes(GameMode::Hiragana, StageMode::Learning);
    game->GoToGame(1);
    // The score is still 0 here, so the lost point has nothing to take.
    game->OnWrongAnswer("a");
    EXPECT_EQ(ScoreManager::GetScore(), 0) << "never below 0";
    game->OnCorrectAnswer("a");
    game->OnCorrectAnswer("i");
    // Two correct answers and one wrong one give 1 + 1 - 1 = 1.
    game->OnWrongAnswer("u");
    EXPECT_EQ(ScoreManager::GetScore(), 1);

    Modes(GameMode::Hiragana, StageMode::TimeAttack);
    // Starting a stage also clears the score. The 1 expected below comes from the single correct
    // answer; had the earlier point survived, it would be 2.
    game->GoToGame(1);
    // The clock has to be running first, or the final IsStarted check would pass without any
    // pause.
    timer->StartTimer(30.0f);
    game->OnCorrectAnswer("a");
    game->OnWrongAnswer("i");
    EXPECT_EQ(ScoreManager::GetScore(), 1);
    EXPECT_FLOAT_EQ(timer->GetTime(), 63.5f);
    EXPECT_FALSE(timer->IsStarted()) << "the answer pauses the clock";
}

TEST_F(GameTest, CorrectAnswerMarksTheRomajiLearnedInTheFlowsModeOnly) {
    Modes(GameMode::Katakana, StageMode::TimeAttack);
    game->GoToGame(1);
    game->OnCorrectAnswer("ka");
    EXPECT_TRUE(PlayerStatistics::IsKatakanaRomajiLearned("ka"));
    EXPECT_FALSE(PlayerStatistics::IsHiraganaRomajiLearned("ka"));
    // The stage manager stays on Katakana. The mark landing under Kanji shows that the flow's own
    // mode decides where a learned romaji is recorded.
    game->SetGameMode(GameMode::Kanji);
    game->OnCorrectAnswer("kyu");
    EXPECT_TRUE(PlayerStatistics::IsKanjiRomajiLearned("kyu"));
}

TEST_F(GameTest, RoundChangeWaitsTheDelayOfItsModeAndAnswer) {
    struct Case {
        StageMode mode;
        bool correct;
        float delay;
    };
    // Four different delays, so a mix-up of mode or answer shows as a wrong number.
    GameSettings settings;
    settings.defaultDelayBetweenTimeAttackRounds = 0.4f;
    settings.slowDelayBetweenTimeAttackRounds = 0.9f;
    settings.defaultDelayBetweenLearningRounds = 0.6f;
    settings.slowDelayBetweenLearningRounds = 1.1f;
    game = std::make_unique<Game>(settings);
    for (Case c : {Case{StageMode::TimeAttack, true, 0.4f}, Case{StageMode::TimeAttack, false, 0.9f},
                   Case{StageMode::Learning, true, 0.6f}, Case{StageMode::Learning, false, 1.1f}}) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.mode) << " " << c.correct);
        Modes(GameMode::Hiragana, c.mode);
        game->GoToGame(1);
        // Clears what the previous case counted, so the 0 and 1 below belong to this case.
        screen->continues = 0;
        c.correct ? game->OnCorrectAnswer("a") : game->OnWrongAnswer("a");
        EXPECT_FLOAT_EQ(game->GetRoundChangeDelay(), c.delay);
        // Stops 0.05 s short of the delay, then adds the rest. For 0.4 s that is 0.35 s with no
        // continue, then 0.05 s that triggers it.
        game->OnUpdate(c.delay - 0.05f);
        EXPECT_EQ(screen->continues, 0);
        EXPECT_TRUE(game->IsChangingRound());
        game->OnUpdate(0.05f);
        EXPECT_EQ(screen->continues, 1);
        EXPECT_FALSE(game->IsChangingRound());
        EXPECT_FLOAT_EQ(game->GetRoundChangeElapsedTime(), 0.0f);
    }
}

TEST_F(GameTest, StartingAStageDuringTheRoundChangeCancelsItAndTheNextWaitsInFull) {
    Modes(GameMode::Hiragana, StageMode::Learning);
    game->GoToGame(1);
    game->OnWrongAnswer("a");
    // A wrong answer in Learning waits 0.8 s, so after 0.7 s the change is still pending when the
    // stage is restarted.
    game->OnUpdate(0.7f);
    game->GoToGame(1);
    EXPECT_FALSE(game->IsChangingRound());
    EXPECT_FLOAT_EQ(game->GetRoundChangeElapsedTime(), 0.0f);
    game->OnUpdate(1.0f);
    EXPECT_EQ(screen->continues, 0) << "no round change is pending any more";

    game->OnCorrectAnswer("a");
    // A correct answer waits 0.5 s, reached as 0.2 + 0.3. Had the old 0.7 s been kept, the first
    // step would already make 0.9 s and continue too early.
    game->OnUpdate(0.2f);
    EXPECT_EQ(screen->continues, 0) << "the 0.7 s waited before the retry do not count";
    game->OnUpdate(0.3f);
    EXPECT_EQ(screen->continues, 1);
}

TEST_F(GameTest, CompleteStageEndsAtTheRoundChangeAndIsRecordedAsPlayed) {
    Modes(GameMode::Hiragana, StageMode::TimeAttack);
    game->GoToGame(1);
    timer->StartTimer(30.0f);
    // Set before the answer, so the round change finds the stage complete when its 0.8 s wait
    // ends. It then finishes the stage and never calls ContinueStage.
    screen->complete = true;
    EXPECT_FALSE(PlayerProgressManager::HasAlreadyPlayed());
    game->OnWrongAnswer("a");
    game->OnUpdate(0.8f);
    EXPECT_EQ(screen->continues, 0);
    EXPECT_TRUE(PlayerProgressManager::HasAlreadyPlayed());
    EXPECT_FALSE(timer->IsStarted()) << "a finished stage leaves the clock paused";
}

TEST_F(GameTest, GameModeSwitchesTheAlphabetHandler) {
    game->SetGameMode(GameMode::Kanji);
    // Init fills the handler chosen by the last SetGameMode, so it is called again after the
    // switch below; "ichi" is available under Kanji and gone under Katakana.
    AlphabetManager::GetInstance().Init(1, 1);
    EXPECT_TRUE(AlphabetManager::GetInstance().IsRomajiAvailable("ichi"));
    game->SetGameMode(GameMode::Katakana);
    AlphabetManager::GetInstance().Init(1, 1);
    EXPECT_TRUE(AlphabetManager::GetInstance().IsRomajiAvailable("a"));
    EXPECT_FALSE(AlphabetManager::GetInstance().IsRomajiAvailable("ichi"));
}

TEST_F(GameTest, CreatingTheGameStoresTheFirstPlayDateOnce) {
    // SetUp has already created a Game, so the date exists before this test does anything. The
    // second Game must find it and leave it alone.
    ASSERT_TRUE(PlayerProgressManager::HasFirstPlayDate());
    std::int64_t first = PlayerProgressManager::GetFirstPlayDate();
    game = std::make_unique<Game>(GameSettings{});
    EXPECT_EQ(PlayerProgressManager::GetFirstPlayDate(), first);
}

}  // namespace
