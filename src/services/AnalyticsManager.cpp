/*
 * Passes each game event on to the analytics tools that are available at that moment. The tools
 * and an optional source for the game mode live in one shared state, created on first use. Events
 * about play first read the current mode, stage or display settings and then hand the same values
 * to each tool; events such as opening a shop page carry no such context. Init() has to be called
 * before events are expected to arrive, and again after Reset(). Nothing here takes a lock, so the
 * calls belong on one thread.
 */
#include "services/AnalyticsManager.h"

#include <utility>

#include "common/StageMode.h"
#include "services/CloudAnalyticsTool.h"
#include "settings/SettingsController.h"
#include "stages/StageManager.h"
#include "stages/StageProperty.h"

namespace {

struct AnalyticsState {
    std::vector<std::unique_ptr<IAnalyticsTool>> tools;
    AnalyticsManager::GameModeSource gameModeSource;

    // A fresh state already holds the cloud tool, which is constructed here but not initialised.
    AnalyticsState() { tools.push_back(std::make_unique<CloudAnalyticsTool>()); }
};

AnalyticsState& State() {
    // Built on the first call, so code that runs during static initialisation can use it too.
    static AnalyticsState state;
    return state;
}

}  // namespace

// The source is kept and called again whenever an event needs the game mode, so what it refers to
// must live until it is replaced or Reset() is called. An empty source brings back the stage
// manager's mode.
void AnalyticsManager::SetGameModeSource(GameModeSource source) {
    State().gameModeSource = std::move(source);
}

// Hands out the live list, so changes take effect with the next event. It must not be altered from
// within a tool's callback, as the loop over it would be invalidated.
std::vector<std::unique_ptr<IAnalyticsTool>>& AnalyticsManager::GetTools() {
    return State().tools;
}

// Destroys the present tools and drops the game mode source. References to old tools are dangling
// afterwards.
void AnalyticsManager::Reset() {
    State() = AnalyticsState{};
}

// Availability is asked anew for each event, so a tool that becomes ready later starts with the
// next one; nothing is queued for it. Exceptions are not caught, so a tool that throws keeps the
// event from those after it.
template <class Call>
void AnalyticsManager::ForEachAvailable(Call call) {
    for (auto& tool : State().tools) {
        if (tool && tool->IsAvailable())
            call(*tool);
    }
}

// An installed source wins over the stage manager, and without either the mode is reported as
// Hiragana.
std::string AnalyticsManager::CurrentGameMode() {
    const auto& source = State().gameModeSource;
    if (source)
        return GameModeExtension::GetName(source());
    const StageManager* stageManager = StageManager::GetInstance();
    return GameModeExtension::GetName(stageManager ? stageManager->GetGameMode() : GameMode::Hiragana);
}

// The game mode source has no say here; without a stage manager the answer is Learning.
std::string AnalyticsManager::CurrentStageMode() {
    const StageManager* stageManager = StageManager::GetInstance();
    return StageModeExtension::GetName(stageManager ? stageManager->GetStageMode() : StageMode::Learning);
}

// Gives 0 when there is no stage manager or no current stage.
int AnalyticsManager::CurrentStageNumber() {
    const StageManager* stageManager = StageManager::GetInstance();
    const StageProperty* stage = stageManager ? stageManager->GetCurrentStageProperty() : nullptr;
    return stage ? stage->GetStageNumber() : 0;
}

AnalyticsManager::Context AnalyticsManager::ReadContext() {
    // The values are matched to the fields by position. Swapping the two modes or the two flags
    // would still compile and report them under the wrong names.
    return Context{CurrentGameMode(), CurrentStageMode(), CurrentStageNumber(),
                   SettingsController::IsPlayWithRomaji(), SettingsController::IsShowKanjiReadingEnabled()};
}

// Does not ask for availability, unlike the events, so a tool that only becomes available through
// its Init() still gets the call.
void AnalyticsManager::Init() {
    for (auto& tool : State().tools) {
        if (tool)
            tool->Init();
    }
}

void AnalyticsManager::OnLevelStart() {
    // Read once before the loop, so that all tools report the same values.
    const Context c = ReadContext();
    ForEachAvailable([&](IAnalyticsTool& tool) {
        tool.OnLevelStart(c.gameMode, c.stageMode, c.stageNumber, c.playWithRomaji, c.showKanji);
    });
}

void AnalyticsManager::OnPlay() {
    const Context c = ReadContext();
    ForEachAvailable([&](IAnalyticsTool& tool) { tool.OnPlay(c.gameMode, c.playWithRomaji, c.showKanji); });
}

void AnalyticsManager::OnPlayLearning() {
    const Context c = ReadContext();
    ForEachAvailable(
        [&](IAnalyticsTool& tool) { tool.OnPlayLearning(c.gameMode, c.playWithRomaji, c.showKanji); });
}

void AnalyticsManager::OnPlayTimeAttack() {
    const Context c = ReadContext();
    ForEachAvailable(
        [&](IAnalyticsTool& tool) { tool.OnPlayTimeAttack(c.gameMode, c.playWithRomaji, c.showKanji); });
}

void AnalyticsManager::OnCorrectAnswer() {
    const Context c = ReadContext();
    ForEachAvailable([&](IAnalyticsTool& tool) {
        tool.OnCorrectAnswer(c.gameMode, c.stageMode, c.stageNumber, c.playWithRomaji, c.showKanji);
    });
}

void AnalyticsManager::OnWrongAnswer() {
    const Context c = ReadContext();
    ForEachAvailable([&](IAnalyticsTool& tool) {
        tool.OnWrongAnswer(c.gameMode, c.stageMode, c.stageNumber, c.playWithRomaji, c.showKanji);
    });
}

// The stage reported is the one current at the time of the call, so calling this before or after
// the switch decides which stage is meant.
void AnalyticsManager::OnPlayNext() {
    const Context c = ReadContext();
    ForEachAvailable([&](IAnalyticsTool& tool) {
        tool.OnPlayNext(c.gameMode, c.stageMode, c.stageNumber, c.playWithRomaji, c.showKanji);
    });
}

void AnalyticsManager::OnBackToMenu() {
    const Context c = ReadContext();
    ForEachAvailable(
        [&](IAnalyticsTool& tool) { tool.OnBackToMenu(c.gameMode, c.stageMode, c.stageNumber); });
}

void AnalyticsManager::OnBackToStages() {
    const Context c = ReadContext();
    ForEachAvailable(
        [&](IAnalyticsTool& tool) { tool.OnBackToStages(c.gameMode, c.stageMode, c.stageNumber); });
}

void AnalyticsManager::OnRetry() {
    const Context c = ReadContext();
    ForEachAvailable([&](IAnalyticsTool& tool) {
        tool.OnRetry(c.gameMode, c.stageMode, c.stageNumber, c.playWithRomaji, c.showKanji);
    });
}

// The tool interface spells this group of methods Ingame, while the manager writes InGame.
void AnalyticsManager::OnBackToMenuFromInGame() {
    const Context c = ReadContext();
    ForEachAvailable(
        [&](IAnalyticsTool& tool) { tool.OnBackToMenuFromIngame(c.gameMode, c.stageMode, c.stageNumber); });
}

void AnalyticsManager::OnBackToStagesFromInGame() {
    const Context c = ReadContext();
    ForEachAvailable(
        [&](IAnalyticsTool& tool) { tool.OnBackToStagesFromIngame(c.gameMode, c.stageMode, c.stageNumber); });
}

void AnalyticsManager::OnRetryFromInGame() {
    const Context c = ReadContext();
    ForEachAvailable([&](IAnalyticsTool& tool) {
        tool.OnRetryFromIngame(c.gameMode, c.stageMode, c.stageNumber, c.playWithRomaji, c.showKanji);
    });
}

// Stars and time are passed on unchanged, but the stage is looked up now, so this must run before
// another stage becomes current.
void AnalyticsManager::OnLevelComplete(int stars, float time) {
    const Context c = ReadContext();
    ForEachAvailable([&](IAnalyticsTool& tool) {
        tool.OnLevelComplete(c.gameMode, c.stageMode, c.stageNumber, stars, time, c.playWithRomaji,
                             c.showKanji);
    });
}
// Opened outside a stage, the board is reported with stage number 0.
void AnalyticsManager::OnOpenLeaderboard() {
    const Context c = ReadContext();
    ForEachAvailable([&](IAnalyticsTool& tool) { tool.OnOpenLeaderboard(c.gameMode, c.stageNumber); });
}
void AnalyticsManager::OnOpenKanaTable() {
    // Needs the game mode alone, so the stage and the settings are not consulted.
    const std::string gameMode = CurrentGameMode();
    ForEachAvailable([&](IAnalyticsTool& tool) { tool.OnOpenKanaTable(gameMode); });
}
void AnalyticsManager::OnPlayMoreGames(const std::string& gameName) {
    ForEachAvailable([&](IAnalyticsTool& tool) { tool.OnPlayMoreGames(gameName); });
}

void AnalyticsManager::OnOpenMoreGames() {
    ForEachAvailable([](IAnalyticsTool& tool) { tool.OnOpenMoreGames(); });
}

void AnalyticsManager::OnOpenInstagram() {
    ForEachAvailable([](IAnalyticsTool& tool) { tool.OnOpenInstagram(); });
}

void AnalyticsManager::OnOpenTwitter() {
    ForEachAvailable([](IAnalyticsTool& tool) { tool.OnOpenTwitter(); });
}

void AnalyticsManager::OnOpenGooglePlayStore() {
    ForEachAvailable([](IAnalyticsTool& tool) { tool.OnOpenGooglePlayStore(); });
}

void AnalyticsManager::OnOpenAppStore() {
    ForEachAvailable([](IAnalyticsTool& tool) { tool.OnOpenAppStore(); });
}

void AnalyticsManager::OnShare() {
    ForEachAvailable([](IAnalyticsTool& tool) { tool.OnShare(); });
}

void AnalyticsManager::OnSpontaneousReview() {
    ForEachAvailable([](IAnalyticsTool& tool) { tool.OnSpontaneousReview(); });
}

// The tools get a reference to the caller's exception, so one that reports later has to copy what
// it needs during the call.
void AnalyticsManager::LogException(const std::exception& exception) {
    ForEachAvailable([&](IAnalyticsTool& tool) { tool.LogException(exception); });
}
