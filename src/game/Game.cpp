/*
 * Carries play from choosing a stage to its end screen. An answer never advances the round at
 * once: OnCorrectAnswer and OnWrongAnswer book it and meet in OnAnswer, which picks a delay,
 * raises changingRound and pauses the timer. OnUpdate, called once a frame, then counts
 * roundChangeElapsedTime up to roundChangeDelay, and ChangeRound either asks the play screen for
 * the next question or ends the stage. Without those frame calls a pause would not end. GoToGame
 * clears the leftovers of the previous stage before it starts another.
 */
#include "game/Game.h"

#include <algorithm>
#include <memory>

#include "alphabet/AlphabetManager.h"
#include "alphabet/SoundManager.h"
#include "common/PoolManager.h"
#include "core/AnswerHistory.h"
#include "core/PlayerProgressManager.h"
#include "core/PlayerStatistics.h"
#include "core/ScoreManager.h"
#include "core/TimeManager.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "game/GameOverParameter.h"
#include "game/GameScreens.h"
#include "game/IPlayScreen.h"
#include "game/InGameScreenParameter.h"
#include "persistence/BriskoLogger.h"
#include "persistence/PersistenceManager.h"
#include "services/AnalyticsManager.h"
#include "services/RateManager.h"
#include "services/SorabiRemoteConfigData.h"
#include "settings/SettingsController.h"
#include "stages/StageManager.h"
#include "stages/StageUtils.h"
#include "uikit/UIManager.h"

using Com::BriskoGameStudio::Logger::BriskoLogger;
using Com::BriskoGameStudio::Persistence::PersistenceManager;
using Com::BriskoGameStudio::Persistence::PersistenceMode;
using Com::BriskoGameStudio::UI::UIManager;

Game::Game(const GameSettings& settings) : gameSettings(settings) {
    changingRound = false;
    engine::tween::Init(gameSettings.GetMaximumTweensAllowed());
    SetGameMode(gameSettings.GetDefaultGameMode());
    if (!PlayerProgressManager::HasFirstPlayDate())
        PlayerProgressManager::SaveFirstPlayDate();
    PersistenceManager::Setup(PersistenceMode::Local);
    SettingsController::Init();
    AnalyticsManager::Init();
    // The controller gets a callback instead of a value, so it reads the mode as it stands when it
    // asks, after any later SetGameMode. The callback holds this object's address, so the Game
    // must not be moved or copied while the controller is in use.
    notificationController = std::make_unique<GameNotificationController>([this] { return gameMode; });
}

void Game::Init() {
    PoolManager* pool = PoolManager::GetInstance();
    if (pool != nullptr && !pool->IsInitialized())
        pool->Init();
}

void Game::Play() {
    const SorabiRemoteConfigData* remote = SorabiRemoteConfigData::FromManager();
    // A new player skips the menu and lands in stage 1, but only when the remote data is there and
    // has the flag on. GoToGameOver saves the already-played mark, at the end of a stage and not
    // at its start.
    if (remote && remote->IsFTUEEnabled() && !PlayerProgressManager::HasAlreadyPlayed()) {
        GoToGame(1);
        return;
    }
    GoToMenu();
}

void Game::OnUpdate() {
    OnUpdate(engine::Time::GetDeltaTime());
}

void Game::OnUpdate(float deltaTime) {
    if (changingRound) {
        // The pause between rounds is counted here, while the board may stand still.
        engine::Engine::KeepAwake();
        OnRoundChangeUpdate(deltaTime);
    }
}

void Game::SetGameMode(GameMode mode) {
    gameMode = mode;
    // Whatever is not one of the two kana modes is treated as kanji, the same split IsKanji makes.
    if (mode == GameMode::Hiragana || mode == GameMode::Katakana)
        AlphabetManager::GetInstance().SwitchToKanaMode();
    else
        AlphabetManager::GetInstance().SwitchToKanjiMode();
}

void Game::GoToGame(int stageNumber) {
    // The reset comes before the lookups, so a call that then fails has still zeroed the score,
    // stopped the sound and dropped a running pause, while the current screen stays up.
    ResetGame();
    StageManager* stageManager = StageManager::GetInstance();
    if (stageManager == nullptr) {
        engine::Debug::LogError("[Game]: {GoToGame} StageManager não encontrado na cena.");
        return;
    }
    StageProperty* stage = stageManager->GetStagePropertyByStageNumber(stageNumber);
    StageMode stageMode = stageManager->GetStageMode();
    // An unknown number does not stop play: the next stage still to be played is taken, or the
    // last played one when none is left. If 99 has no stage and the next to play is 7, stage 7
    // opens. The search uses the stage manager's own mode, not this object's gameMode, so the two
    // should agree before the call.
    if (stage == nullptr) {
        GameMode listMode = stageManager->GetGameMode();
        int fallback = StageUtils::HasNextStageToPlay(listMode, stageMode)
                           ? StageUtils::GetNextStageNumber(listMode, stageMode)
                           : StageUtils::GetLastPlayedStageNumber(listMode, stageMode);
        engine::Debug::LogWarning(
            "[Game]: {GoToGame} Não foi possível obter StageProperty para o stage com número " +
            std::to_string(stageNumber) + ". Acionando fallback com stage número " +
            std::to_string(fallback) + ".");
        stage = stageManager->GetStagePropertyByStageNumber(fallback);
        if (stage == nullptr) {
            engine::Debug::LogError(
                "[Game]: {GoToGame} Não foi possível obter StageProperty de fallback a partir do stage com "
                "número " +
                std::to_string(fallback) + ".");
            return;
        }
    }
    // Selection, answer history and the letters of the stage's level range are all set up before
    // PlayStage below puts up the first question.
    stageManager->Select(stage);
    AnswerHistory::Prepare();
    AnswerHistory::BeginStage();
    AlphabetManager::GetInstance().Init(stage->GetMinLevel(), stage->GetMaxLevel());
    AnalyticsManager::OnLevelStart();
    AnalyticsManager::OnPlay();
    if (stageMode == StageMode::TimeAttack)
        AnalyticsManager::OnPlayTimeAttack();
    else
        AnalyticsManager::OnPlayLearning();
    UIManager::Show(GameScreens::InGame, std::make_shared<InGameScreenParameter>(stageMode));
    // Looked up only after Show; when no screen of that name offers IPlayScreen, the stage is not
    // started.
    if (IPlayScreen* playScreen = GetPlayScreen())
        playScreen->PlayStage();
}

void Game::OnCorrectAnswer(const std::string& romaji) {
    AnalyticsManager::OnCorrectAnswer();
    // Each mark is a durable write in the frame of the tap; a romaji already learned needs none.
    if (gameMode == GameMode::Katakana) {
        if (!PlayerStatistics::IsKatakanaRomajiLearned(romaji))
            PlayerStatistics::SetKatakanaRomajiAsLearned(romaji);
    } else if (gameMode == GameMode::Hiragana) {
        if (!PlayerStatistics::IsHiraganaRomajiLearned(romaji))
            PlayerStatistics::SetHiraganaRomajiAsLearned(romaji);
    } else if (!PlayerStatistics::IsKanjiRomajiLearned(romaji)) {
        PlayerStatistics::SetKanjiRomajiAsLearned(romaji);
    }
    ScoreManager::IncreaseScore();
    OnAnswer(true);
}

void Game::OnWrongAnswer(const std::string& letter) {
    (void)letter;
    StageManager* stageManager = StageManager::GetInstance();
    bool timeAttack = stageManager != nullptr && stageManager->GetStageMode() == StageMode::TimeAttack;
    AnalyticsManager::OnWrongAnswer();
    // In time attack a mistake leaves the score alone. The time penalty is asked for in both
    // modes, wherever a timer exists.
    if (!timeAttack)
        ScoreManager::DecreaseScore();
    if (TimeManager* timer = TimeManager::GetInstance())
        timer->ApplyTimePenalty();
    OnAnswer(false);
}

void Game::OnAnswer(bool isCorrectAnswer) {
    StageManager* stageManager = StageManager::GetInstance();
    bool timeAttack = stageManager != nullptr && stageManager->GetStageMode() == StageMode::TimeAttack;
    // With the built-in settings a right answer pauses 0.5 s and a wrong one 0.8 s, in both modes.
    // Without a stage manager the learning delays apply. The elapsed time is not cleared here: it
    // is already zero from the end of the last pause or from ResetGame.
    if (timeAttack)
        roundChangeDelay = isCorrectAnswer ? gameSettings.GetDefaultDelayBetweenTimeAttackRounds()
                                           : gameSettings.GetSlowDelayBetweenTimeAttackRounds();
    else
        roundChangeDelay = isCorrectAnswer ? gameSettings.GetDefaultDelayBetweenLearningRounds()
                                           : gameSettings.GetSlowDelayBetweenLearningRounds();
    changingRound = true;
    if (TimeManager* timer = TimeManager::GetInstance())
        timer->Pause();
}

void Game::HoldRound(float seconds) {
    // Can lengthen a pause but not shorten it, counted from the pause's start: with a delay of
    // 0.8, a call with 2 gives 2.0 and a call with 0.3 changes nothing. It must follow OnAnswer,
    // which overwrites the delay.
    if (changingRound)
        roundChangeDelay = std::max(roundChangeDelay, seconds);
}

void Game::EndRoundPause() {
    // Only moves the count to its end, so the round changes in the next OnUpdate and not inside
    // the caller. A longer HoldRound after this would stretch the pause again.
    if (changingRound)
        roundChangeElapsedTime = std::max(roundChangeElapsedTime, roundChangeDelay);
}

void Game::OnRoundChangeUpdate(float deltaTime) {
    roundChangeElapsedTime += deltaTime;
    // With a delay of 0.5 and frames of 0.2 s the count runs 0.2, 0.4, 0.6 and the third frame
    // ends the pause; the extra 0.1 is dropped. The count is zeroed so the next pause starts from
    // nothing.
    if (roundChangeDelay <= roundChangeElapsedTime) {
        roundChangeElapsedTime = 0.0f;
        ChangeRound();
    }
}

void Game::ChangeRound() {
    changingRound = false;
    IPlayScreen* playScreen = GetPlayScreen();
    if (playScreen == nullptr)
        return;
    // Checked before the timer resumes, so a completed stage goes to its end screen with the clock
    // still stopped.
    if (playScreen->IsStageComplete()) {
        OnGameOver(true);
        return;
    }
    if (TimeManager* timer = TimeManager::GetInstance())
        timer->Resume();
    playScreen->ContinueStage();
}

void Game::OnGameOver(bool stageComplete) {
    GoToGameOver(stageComplete);
}

void Game::GoToGameOver(bool stageComplete) {
    // The stage's answers reach the file in one write, before anything of the end screen can stall.
    AnswerHistory::Flush();
    if (!PlayerProgressManager::HasAlreadyPlayed())
        PlayerProgressManager::SaveAsAlreadyPlayed();
    if (RateManager* rateManager = RateManager::GetInstance())
        rateManager->IncreasePlayCountToRate();
    StageManager* stageManager = StageManager::GetInstance();
    // Without a stage manager the end screen is told time attack, whereas OnAnswer falls back to
    // the learning delays.
    StageMode stageMode = stageManager != nullptr ? stageManager->GetStageMode() : StageMode::TimeAttack;
    UIManager::Show(GameScreens::GameOver, std::make_shared<GameOverParameter>(stageMode, stageComplete));
}

void Game::ResetGame() {
    // Otherwise the old pause would run out in the new stage and skip its first question.
    // roundChangeDelay may keep its old value, since OnAnswer sets it before it is used again.
    changingRound = false;
    // A stage started during the pause after an answer must wait its own full pause.
    roundChangeElapsedTime = 0.0f;
    ScoreManager::Reset();
    if (SoundManager* sounds = SoundManager::GetInstance())
        sounds->Stop();
}

void Game::GoToMenu() {
    UIManager::Show(GameScreens::Menu);
}

void Game::GoToStages() {
    UIManager::Show(GameScreens::Stages);
}

void Game::OnLeaveApplication() {
    BriskoLogger::LogDebug(
        "[Game]: {OnLeaveApplication} Aplicação está entrando em background e perdendo o foco.");
    // A system may end a background app without further notice, so answers still held in memory
    // are written now.
    AnswerHistory::Flush();
    // Old reminders go first, so leaving repeatedly does not pile up duplicates.
    notificationController->RemoveAllNotifications();
    notificationController->ScheduleNotifications();
}

void Game::OnResumeApplication() {
    BriskoLogger::LogDebug(
        "[Game]: {OnResumeApplication} Aplicação está saindo do background e voltando a ter foco.");
    notificationController->RemoveAllNotifications();
}

IPlayScreen* Game::GetPlayScreen() {
    // The cast gives null both for a missing screen and for one that is not a play screen, so
    // callers check a single case.
    return dynamic_cast<IPlayScreen*>(UIManager::GetScreenByName(GameScreens::InGame));
}
