#pragma once

#include <memory>
#include <optional>
#include <string>

#include "common/GameMode.h"
#include "common/StageMode.h"
#include "engine/SceneSingleton.h"
#include "game/Game.h"
#include "game/GameSettings.h"
#include "game/SystemInitializer.h"

// The entry object of the main scene: builds the game flow, runs start-up, drives the round change every
// frame and forwards the flow's operations to its Game.
class GameManager : public engine::SceneSingleton<GameManager> {
public:
    // A stage to open once start-up is done, instead of the first screen (testers, screenshots).
    struct DirectStart {
        GameMode gameMode = GameMode::Hiragana;
        StageMode stageMode = StageMode::Learning;
        int stageNumber = 1;
    };

    GameManager();
    GameManager(GameSettings gameSettings, std::unique_ptr<SystemInitializer> systemInitializer);
    ~GameManager() override;

    static void SetDirectStart(std::optional<DirectStart> start) { directStart = start; }
    static const std::optional<DirectStart>& GetDirectStart() { return directStart; }

    Game& GetGame() { return *game; }
    SystemInitializer* GetSystemInitializer() const { return systemInitializer.get(); }

    void GoToMenu() { game->GoToMenu(); }
    void GoToStages() { game->GoToStages(); }
    void GoToGame(int stageNumber) { game->GoToGame(stageNumber); }
    void GoToGameOver(bool stageComplete) { game->GoToGameOver(stageComplete); }
    void GoToMain() { game->GoToMenu(); }
    void OnCorrectAnswer(const std::string& letter) { game->OnCorrectAnswer(letter); }
    void OnWrongAnswer(const std::string& letter) { game->OnWrongAnswer(letter); }
    void SetGameMode(GameMode gameMode) { game->SetGameMode(gameMode); }
    GameMode GetGameMode() const { return game->GetGameMode(); }
    bool IsHiragana() const { return game->IsHiragana(); }
    bool IsKatakana() const { return game->IsKatakana(); }
    bool IsKanjiNumbers() const { return game->GetGameMode() == GameMode::Kanji; }
    void OnGameOver(bool stageComplete) { game->OnGameOver(stageComplete); }
    void ResetGame() { game->ResetGame(); }

    // Start-up is over: the first screen, or the stage asked for on the command line (once the splash,
    // if one covers the scene, has left).
    void OnAllSystemsInitializationProcessCompleted();
    // Started up and waiting for the splash to leave.
    bool IsReadyToPlay() const { return readyToPlay; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    engine::Routine ReactToPause(bool paused);
    void SubscribeToTimer();
    void UnsubscribeFromTimer();
    void ShowFirstScreen();

    static inline std::optional<DirectStart> directStart;

    GameSettings gameSettings;
    std::unique_ptr<SystemInitializer> systemInitializer;
    std::unique_ptr<Game> game;
    int timerSubscription = 0;
    bool readyToPlay = false;
};
