#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/GameMode.h"
#include "services/IAnalyticsTool.h"

// The one place the game reports what the player does. Each call gathers the moment's context (game mode,
// stage mode, stage number, two settings) and hands the event to every available tool; while the cloud
// services are not up, events are dropped.
class AnalyticsManager {
public:
    // The game flow lives above this layer, so it tells us how to read its game mode. Until it does, the
    // stage manager's game mode stands in (the menu keeps the two equal).
    using GameModeSource = std::function<GameMode()>;
    static void SetGameModeSource(GameModeSource source);

    static void Init();

    static void OnLevelStart();
    static void OnPlay();
    static void OnPlayLearning();
    static void OnPlayTimeAttack();
    static void OnLevelComplete(int stars, float time);
    static void OnCorrectAnswer();
    static void OnWrongAnswer();
    static void OnPlayNext();
    static void OnBackToMenu();
    static void OnBackToStages();
    static void OnRetry();
    static void OnBackToMenuFromInGame();
    static void OnBackToStagesFromInGame();
    static void OnRetryFromInGame();
    static void OnOpenLeaderboard();
    static void OnOpenMoreGames();
    static void OnPlayMoreGames(const std::string& gameName);
    static void OnOpenKanaTable();
    static void OnOpenInstagram();
    static void OnOpenTwitter();
    static void OnOpenGooglePlayStore();
    static void OnOpenAppStore();
    static void OnShare();
    static void OnSpontaneousReview();
    static void LogException(const std::exception& exception);

    // Tests put their own tools in; Reset goes back to the one cloud tool.
    static std::vector<std::unique_ptr<IAnalyticsTool>>& GetTools();
    static void Reset();

private:
    // The context of the moment, read once per event: the game mode, stage mode and stage number, and the
    // two play settings; each event sends the part of it that it needs.
    struct Context {
        std::string gameMode;
        std::string stageMode;
        int stageNumber = 0;
        bool playWithRomaji = false;
        bool showKanji = false;
    };
    static Context ReadContext();

    template <class Call>
    static void ForEachAvailable(Call call);
    static std::string CurrentGameMode();
    static std::string CurrentStageMode();
    static int CurrentStageNumber();
};
