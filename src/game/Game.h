#pragma once

#include <memory>
#include <string>

#include "common/GameMode.h"
#include "game/GameSettings.h"
#include "services/GameNotificationController.h"

class IPlayScreen;

// The game flow: the current mode, starting a stage, reacting to answers, the pause between rounds, the
// end of a stage and the way between the main screens. Owned by GameManager for the whole run.
class Game {
public:
    explicit Game(const GameSettings& gameSettings);

    void Init();
    void Play();
    void OnUpdate();
    void OnUpdate(float deltaTime);

    void SetGameMode(GameMode gameMode);
    GameMode GetGameMode() const { return gameMode; }
    bool IsHiragana() const { return gameMode == GameMode::Hiragana; }
    bool IsKatakana() const { return gameMode == GameMode::Katakana; }
    // Defined as neither of the kana modes, just as SetGameMode chooses the alphabet.
    bool IsKanji() const { return !IsHiragana() && !IsKatakana(); }

    void GoToGame(int stageNumber);
    void OnCorrectAnswer(const std::string& romaji);
    void OnWrongAnswer(const std::string& letter);
    void OnGameOver(bool stageComplete);
    void GoToGameOver(bool stageComplete);
    void ResetGame();
    void GoToMenu();
    void GoToMain() { GoToMenu(); }
    void GoToStages();
    void OnLeaveApplication();
    void OnResumeApplication();

    // Keeps the pause after an answer going for at least this long (the right answer on show); the clock
    // stays stopped the while.
    void HoldRound(float seconds);
    // Ends the pause after an answer at the next frame.
    void EndRoundPause();

    bool IsChangingRound() const { return changingRound; }
    float GetRoundChangeElapsedTime() const { return roundChangeElapsedTime; }
    float GetRoundChangeDelay() const { return roundChangeDelay; }
    const GameSettings& GetGameSettings() const { return gameSettings; }

private:
    void OnAnswer(bool isCorrectAnswer);
    void OnRoundChangeUpdate(float deltaTime);
    void ChangeRound();
    static IPlayScreen* GetPlayScreen();

    // A copy, so the object passed to the constructor need not outlive the Game.
    GameSettings gameSettings;
    std::unique_ptr<GameNotificationController> notificationController;
    GameMode gameMode = GameMode::Hiragana;
    bool changingRound = false;
    // Seconds of the current pause already counted; stays at 0 outside a pause.
    float roundChangeElapsedTime = 0.0f;
    float roundChangeDelay = 0.0f;
};
