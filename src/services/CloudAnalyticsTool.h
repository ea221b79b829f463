/*
 * The cloud back end behind IAnalyticsTool. It has no fields: readiness is read from
 * CloudServicesManager and events go straight to the platform service, so an instance can be
 * dropped and made anew without losing anything. Callers ask IsAvailable before they send, since
 * the event methods do not check it.
 */
#pragma once

#include "services/IAnalyticsTool.h"

// Turns each game event into an event of the analytics service, under the fixed event and parameter names
// the reports are built on.
class CloudAnalyticsTool : public IAnalyticsTool {
public:
    // "stage0" and the number up to 9, "stage" and the number from 10.
    static std::string GetStageName(int stageNumber);

    // Nothing to set up here, because CloudServicesManager brings the service up.
    void Init() override {}
    // False before the dependency check has answered and after it has failed.
    bool IsAvailable() override;
    // The three play events send the mode and both settings but no stage.
    void OnPlay(const std::string& gameMode, bool playWithRomaji, bool showKanjiEnabled) override;
    void OnPlayLearning(const std::string& gameMode, bool playWithRomaji, bool showKanjiEnabled) override;
    void OnPlayTimeAttack(const std::string& gameMode, bool playWithRomaji, bool showKanjiEnabled) override;
    void OnLevelStart(const std::string& gameMode, const std::string& stageMode, int stageNumber,
                      bool playWithRomaji, bool showKanjiEnabled) override;
    // The only event with numeric parameters, stars and time.
    void OnLevelComplete(const std::string& gameMode, const std::string& stageMode, int stageNumber,
                         int stars, float time, bool playWithRomaji, bool showKanjiEnabled) override;
    void OnCorrectAnswer(const std::string& gameMode, const std::string& stageMode, int stageNumber,
                         bool playWithRomaji, bool showKanjiEnabled) override;
    void OnWrongAnswer(const std::string& gameMode, const std::string& stageMode, int stageNumber,
                       bool playWithRomaji, bool showKanjiEnabled) override;
    void OnPlayNext(const std::string& gameMode, const std::string& stageMode, int stageNumber,
                    bool playWithRomaji, bool showKanjiEnabled) override;
    // The four ways back, from in-game or not, send mode, stage mode and stage name, and no
    // settings.
    void OnBackToStages(const std::string& gameMode, const std::string& stageMode, int stageNumber) override;
    void OnBackToMenu(const std::string& gameMode, const std::string& stageMode, int stageNumber) override;
    void OnRetry(const std::string& gameMode, const std::string& stageMode, int stageNumber,
                 bool playWithRomaji, bool showKanjiEnabled) override;
    void OnBackToStagesFromIngame(const std::string& gameMode, const std::string& stageMode,
                                  int stageNumber) override;
    void OnBackToMenuFromIngame(const std::string& gameMode, const std::string& stageMode,
                                int stageNumber) override;
    // Sent as "retryInGame", a name that differs from the method's.
    void OnRetryFromIngame(const std::string& gameMode, const std::string& stageMode, int stageNumber,
                           bool playWithRomaji, bool showKanjiEnabled) override;
    // Both arguments are ignored and the event goes out without parameters.
    void OnOpenLeaderboard(const std::string& gameMode, int stageNumber) override;
    void OnOpenMoreGames() override;
    void OnPlayMoreGames(const std::string& gameName) override;
    // The game mode is ignored here too.
    void OnOpenKanaTable(const std::string& gameMode) override;
    void OnOpenInstagram() override;
    void OnOpenTwitter() override;
    void OnOpenGooglePlayStore() override;
    void OnOpenAppStore() override;
    void OnShare() override;
    void OnSpontaneousReview() override;
    // Records the exception's message, not the exception object.
    void LogException(const std::exception& exception) override;
};
