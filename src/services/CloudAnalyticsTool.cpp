/*
 * Maps each game event to one named event of the platform's analytics service. The event methods
 * choose the name and pass their arguments to one of three helpers, according to whether the event
 * needs the play settings, the place in the game or both; the helpers build the parameter list and
 * Send hands it over. Events with an unusual list, or none, call Send directly, and exceptions
 * take a separate path to the crash recorder. Nothing is stored between calls, and the event
 * methods do not ask IsAvailable themselves, so the caller has to do that first.
 */
#include "services/CloudAnalyticsTool.h"

#include <array>
#include <initializer_list>
#include <string_view>

#include "platform/Services.h"
#include "services/CloudServicesManager.h"

using platform::AnalyticsParameter;

namespace {

// Flags travel as text with a capital first letter, so a report has to match "True" and not
// "true". Both results are string literals, so the returned view stays valid after the function
// ends.
std::string_view BoolText(bool value) {
    return value ? "True" : "False";
}

// The list is passed on as a span, which only points at the caller's parameters. They live until
// the calling statement ends, so the span must not be kept any longer. Without a second argument
// the event goes out with an empty span.
void Send(std::string_view name, std::initializer_list<AnalyticsParameter> parameters = {}) {
    platform::Services::Analytics().LogEvent(name, std::span(parameters.begin(), parameters.size()));
}

// The game mode and the two play settings.
void SendModeAndSettings(std::string_view name, const std::string& gameMode, bool playWithRomaji,
                         bool showKanjiEnabled) {
    Send(name, {{"gameMode", gameMode},
                {"playWithRomaji", BoolText(playWithRomaji)},
                {"showKanjiEnabled", BoolText(showKanjiEnabled)}});
}

// Where in the game: mode, stage mode and stage.
void SendStage(std::string_view name, const std::string& gameMode, const std::string& stageMode,
               int stageNumber) {
    // The stage is sent as text and not as a number: stage 7 goes out as "stage07".
    const std::string stageName = CloudAnalyticsTool::GetStageName(stageNumber);
    Send(name, {{"gameMode", gameMode}, {"stageMode", stageMode}, {"stageName", stageName}});
}

// Where in the game and the play settings it is played with.
void SendStageAndSettings(std::string_view name, const std::string& gameMode, const std::string& stageMode,
                          int stageNumber, bool playWithRomaji, bool showKanjiEnabled) {
    const std::string stageName = CloudAnalyticsTool::GetStageName(stageNumber);
    // These are SendStage's three parameters under the same keys, followed by the two settings, so
    // a key renamed here has to be renamed in SendStage, SendModeAndSettings and OnLevelComplete
    // as well.
    Send(name, {{"gameMode", gameMode},
                {"stageMode", stageMode},
                {"stageName", stageName},
                {"playWithRomaji", BoolText(playWithRomaji)},
                {"showKanjiEnabled", BoolText(showKanjiEnabled)}});
}

}  // namespace

// The added zero makes the names sort in number order up to 99: 9 gives "stage09" and 10 gives
// "stage10". From 100 on the text order breaks, as "stage100" sorts before "stage11".
std::string CloudAnalyticsTool::GetStageName(int stageNumber) {
    return (stageNumber <= 9 ? "stage0" : "stage") + std::to_string(stageNumber);
}

// Asks the manager afresh each time and caches nothing, so the answer turns true as soon as the
// dependency check has succeeded.
bool CloudAnalyticsTool::IsAvailable() {
    return CloudServicesManager::GetInstance().IsInitialized();
}

// The three play events carry the same parameters and differ only in their name. None of them has
// a stage.
void CloudAnalyticsTool::OnPlay(const std::string& gameMode, bool playWithRomaji, bool showKanjiEnabled) {
    SendModeAndSettings("play", gameMode, playWithRomaji, showKanjiEnabled);
}

void CloudAnalyticsTool::OnPlayLearning(const std::string& gameMode, bool playWithRomaji,
                                        bool showKanjiEnabled) {
    SendModeAndSettings("playLearning", gameMode, playWithRomaji, showKanjiEnabled);
}

void CloudAnalyticsTool::OnPlayTimeAttack(const std::string& gameMode, bool playWithRomaji,
                                          bool showKanjiEnabled) {
    SendModeAndSettings("playTimeAttack", gameMode, playWithRomaji, showKanjiEnabled);
}

void CloudAnalyticsTool::OnLevelStart(const std::string& gameMode, const std::string& stageMode,
                                      int stageNumber, bool playWithRomaji, bool showKanjiEnabled) {
    SendStageAndSettings("levelStart", gameMode, stageMode, stageNumber, playWithRomaji, showKanjiEnabled);
}

void CloudAnalyticsTool::OnLevelComplete(const std::string& gameMode, const std::string& stageMode,
                                         int stageNumber, int stars, float time, bool playWithRomaji,
                                         bool showKanjiEnabled) {
    // This list is written out here because stars and time belong to no other event. Both go as
    // numbers, stars widened to 64 bits and time to double, while the two flags go as text.
    const std::string stageName = GetStageName(stageNumber);
    Send("levelComplete", {{"gameMode", gameMode},
                           {"stageMode", stageMode},
                           {"stageName", stageName},
                           {"stars", std::int64_t{stars}},
                           {"time", static_cast<double>(time)},
                           {"playWithRomaji", BoolText(playWithRomaji)},
                           {"showKanjiEnabled", BoolText(showKanjiEnabled)}});
}

void CloudAnalyticsTool::OnCorrectAnswer(const std::string& gameMode, const std::string& stageMode,
                                         int stageNumber, bool playWithRomaji, bool showKanjiEnabled) {
    // The event name carries the reports' historical spelling.
    SendStageAndSettings("correctAswer", gameMode, stageMode, stageNumber, playWithRomaji, showKanjiEnabled);
}

// Carries the same parameters as a correct answer, so the two events can be compared stage by
// stage and setting by setting.
void CloudAnalyticsTool::OnWrongAnswer(const std::string& gameMode, const std::string& stageMode,
                                       int stageNumber, bool playWithRomaji, bool showKanjiEnabled) {
    SendStageAndSettings("wrongAnswer", gameMode, stageMode, stageNumber, playWithRomaji, showKanjiEnabled);
}

void CloudAnalyticsTool::OnPlayNext(const std::string& gameMode, const std::string& stageMode,
                                    int stageNumber, bool playWithRomaji, bool showKanjiEnabled) {
    SendStageAndSettings("playNext", gameMode, stageMode, stageNumber, playWithRomaji, showKanjiEnabled);
}

// The ways back to the stages or the menu report only the place that was left, without the play
// settings.
void CloudAnalyticsTool::OnBackToStages(const std::string& gameMode, const std::string& stageMode,
                                        int stageNumber) {
    SendStage("backToStages", gameMode, stageMode, stageNumber);
}

void CloudAnalyticsTool::OnBackToMenu(const std::string& gameMode, const std::string& stageMode,
                                      int stageNumber) {
    SendStage("backToMenu", gameMode, stageMode, stageNumber);
}

// Unlike the ways back, a retry also carries the play settings, with the same parameters as
// levelStart.
void CloudAnalyticsTool::OnRetry(const std::string& gameMode, const std::string& stageMode, int stageNumber,
                                 bool playWithRomaji, bool showKanjiEnabled) {
    SendStageAndSettings("retry", gameMode, stageMode, stageNumber, playWithRomaji, showKanjiEnabled);
}

void CloudAnalyticsTool::OnBackToStagesFromIngame(const std::string& gameMode, const std::string& stageMode,
                                                  int stageNumber) {
    SendStage("backToStagesFromInGame", gameMode, stageMode, stageNumber);
}

void CloudAnalyticsTool::OnBackToMenuFromIngame(const std::string& gameMode, const std::string& stageMode,
                                                int stageNumber) {
    SendStage("backToMenuFromInGame", gameMode, stageMode, stageNumber);
}

// The event is named "retryInGame", without the "From" that the other two in-game events have, so
// search the reports for that spelling.
void CloudAnalyticsTool::OnRetryFromIngame(const std::string& gameMode, const std::string& stageMode,
                                           int stageNumber, bool playWithRomaji, bool showKanjiEnabled) {
    SendStageAndSettings("retryInGame", gameMode, stageMode, stageNumber, playWithRomaji, showKanjiEnabled);
}

// The game mode and stage reach this tool but the event is sent bare; the reports count openings only.
void CloudAnalyticsTool::OnOpenLeaderboard(const std::string&, int) {
    Send("openLeaderboard");
}

void CloudAnalyticsTool::OnOpenMoreGames() {
    Send("openMoreGames");
}

// The name is sent exactly as the caller gives it; it is not checked against the GameName values.
void CloudAnalyticsTool::OnPlayMoreGames(const std::string& gameName) {
    Send("playMoreGames", {{"gameName", gameName}});
}

// The interface supplies the game mode, but it is left out of the event.
void CloudAnalyticsTool::OnOpenKanaTable(const std::string&) {
    Send("openKanaTable");
}

void CloudAnalyticsTool::OnOpenInstagram() {
    Send("openInstagram");
}

void CloudAnalyticsTool::OnOpenTwitter() {
    Send("openTwitter");
}

void CloudAnalyticsTool::OnOpenGooglePlayStore() {
    Send("openGooglePlayStore");
}

void CloudAnalyticsTool::OnOpenAppStore() {
    Send("openAppStore");
}

void CloudAnalyticsTool::OnShare() {
    Send("share");
}

void CloudAnalyticsTool::OnSpontaneousReview() {
    Send("spontaneousReview");
}

// Goes to the service's exception record and not through Send, so it is no named event. Only the
// text of what() is passed on; the exception's type is lost unless that text mentions it.
void CloudAnalyticsTool::LogException(const std::exception& exception) {
    platform::Services::Analytics().RecordException(exception.what());
}
