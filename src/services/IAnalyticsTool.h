/*
 * The contract between the game's event reporting and whatever receives the events.
 * AnalyticsManager keeps its tools as a list of these, and hands each event with its context to
 * those that say they are available. Every event is pure virtual, so a new one has to be
 * implemented in each tool, test tools included.
 */
#pragma once

#include <exception>
#include <string>

// One analytics back end. The game modes and stage modes arrive as their enumeration names.
class IAnalyticsTool {
public:
    // The manager owns its tools through pointers to this type, so deleting them needs a virtual
    // destructor.
    virtual ~IAnalyticsTool() = default;

    // A tool with nothing to prepare still has to define this, if only with an empty body.
    virtual void Init() = 0;
    // Can change during a run: the cloud tool says no until its services are up.
    virtual bool IsAvailable() = 0;
    virtual void OnPlay(const std::string& gameMode, bool playWithRomaji, bool showKanjiEnabled) = 0;
    virtual void OnPlayLearning(const std::string& gameMode, bool playWithRomaji, bool showKanjiEnabled) = 0;
    virtual void OnPlayTimeAttack(const std::string& gameMode, bool playWithRomaji,
                                  bool showKanjiEnabled) = 0;
    // Events tied to playing a stage take the place in the game and both settings.
    virtual void OnLevelStart(const std::string& gameMode, const std::string& stageMode, int stageNumber,
                              bool playWithRomaji, bool showKanjiEnabled) = 0;
    virtual void OnLevelComplete(const std::string& gameMode, const std::string& stageMode, int stageNumber,
                                 int stars, float time, bool playWithRomaji, bool showKanjiEnabled) = 0;
    virtual void OnCorrectAnswer(const std::string& gameMode, const std::string& stageMode, int stageNumber,
                                 bool playWithRomaji, bool showKanjiEnabled) = 0;
    virtual void OnWrongAnswer(const std::string& gameMode, const std::string& stageMode, int stageNumber,
                               bool playWithRomaji, bool showKanjiEnabled) = 0;
    virtual void OnPlayNext(const std::string& gameMode, const std::string& stageMode, int stageNumber,
                            bool playWithRomaji, bool showKanjiEnabled) = 0;
    // Events for leaving a stage take only the place.
    virtual void OnBackToStages(const std::string& gameMode, const std::string& stageMode,
                                int stageNumber) = 0;
    virtual void OnBackToMenu(const std::string& gameMode, const std::string& stageMode, int stageNumber) = 0;
    virtual void OnRetry(const std::string& gameMode, const std::string& stageMode, int stageNumber,
                         bool playWithRomaji, bool showKanjiEnabled) = 0;
    // The in-game variants are spelled "Ingame" here but "InGame" in AnalyticsManager; an override
    // has to use this spelling.
    virtual void OnBackToStagesFromIngame(const std::string& gameMode, const std::string& stageMode,
                                          int stageNumber) = 0;
    virtual void OnBackToMenuFromIngame(const std::string& gameMode, const std::string& stageMode,
                                        int stageNumber) = 0;
    virtual void OnRetryFromIngame(const std::string& gameMode, const std::string& stageMode, int stageNumber,
                                   bool playWithRomaji, bool showKanjiEnabled) = 0;
    // A tool may ignore arguments it has no use for, as the cloud tool does with both of these.
    virtual void OnOpenLeaderboard(const std::string& gameMode, int stageNumber) = 0;
    virtual void OnOpenMoreGames() = 0;
    virtual void OnPlayMoreGames(const std::string& gameName) = 0;
    virtual void OnOpenKanaTable(const std::string& gameMode) = 0;
    virtual void OnOpenInstagram() = 0;
    virtual void OnOpenTwitter() = 0;
    virtual void OnOpenGooglePlayStore() = 0;
    virtual void OnOpenAppStore() = 0;
    virtual void OnShare() = 0;
    virtual void OnSpontaneousReview() = 0;
    // The exception is only borrowed for the call, so a tool that needs it later must copy the
    // text.
    virtual void LogException(const std::exception& exception) = 0;
};
