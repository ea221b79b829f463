// The game's screens at 1080 x 1920 on the software renderer (the headless backend, as tests and
// screenshots draw it):
// - scrolling the stage list of 134 stages, after one pass over the whole list so every number has been
//   drawn: median frame, worst frame, text rasters and heap allocations (C++ and SDL) per frame;
// - a screen switch, timed from the call to the end of the next drawn frame: menu to stages, stages to a
//   stage, and the first opening of the kanji table in Japanese.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "core/PlayerProgressManager.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/LaunchOptions.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiFrame.h"
#include "game/GameManager.h"
#include "harness/AllocationCounter.h"
#include "harness/Measure.h"
#include "localization/LocalizationManager.h"
#include "scene/ScreenTour.h"
#include "stages/StageManager.h"
#include "ui/KanjiTableScreen.h"
#include "uikit/UIManager.h"

namespace {

using Com::BriskoGameStudio::UI::UIManager;
using sorabi::bench::Clock;

void Fresh(const char* language) {
    engine::Engine::Reset();
    engine::UiFrame::Reset();
    engine::Debug::SetStderrEnabled(false);
    engine::Resources::SetAssetsPath(engine::Resources::ResolveAssetsPath());
    static std::string data = (std::filesystem::temp_directory_path() / "sorabi-bench-screens").string();
    std::filesystem::create_directories(data);
    engine::Application::SetDataPath(data);
    engine::LaunchOptions::SetLanguage(std::string(language));
}

void OpenStages() {
    StageManager::GetInstance()->SetStageMode(StageMode::Learning);
    StageManager::GetInstance()->SetGameMode(GameMode::Hiragana);
    GameManager::GetInstance()->SetGameMode(GameMode::Hiragana);
    GameManager::GetInstance()->GoToStages();
}

void BM_StageListScroll(benchmark::State& state) {
    Fresh("English");
    engine::HeadlessBackend backend;
    if (!ScreenTour::StartMainScene()) {
        state.SkipWithError("the game did not reach its menu");
        return;
    }
    // Every stage played, so every button shows its number and stars rather than a lock.
    for (int stage = 1; stage <= 134; ++stage)
        PlayerProgressManager::SetStageStars(GameMode::Hiragana, StageMode::Learning, stage, 1 + stage % 3);
    PlayerProgressManager::SetLastStageNumber(GameMode::Hiragana, StageMode::Learning, 134);
    OpenStages();
    ScreenTour::RunSeconds(1.0f);
    auto* scroll =
        engine::GameObject::FindByPath("UIManager/Stages/ScrollView")->GetComponent<engine::ScrollRect>();
    // A player's slow drag: a little further every frame, down to the end and back up.
    constexpr float step = 1.0f / 900.0f;
    float position = 1.0f;
    float direction = -1.0f;
    auto scrollOneFrame = [&] {
        position += direction * step;
        if (position <= 0.0f || position >= 1.0f) {
            direction = -direction;
            position = std::clamp(position, 0.0f, 1.0f);
        }
        scroll->SetVerticalNormalizedPosition(position);
        engine::Engine::RunFrame();
    };
    for (int i = 0; i < 1800; ++i)
        scrollOneFrame();

    std::vector<double> frameMillis;
    frameMillis.reserve(20000);
    int rastersBefore = backend.GetRenderer().GetTextRasterCount();
    std::size_t allocationsBefore = sorabi::bench::HeapAllocations();
    for (auto _ : state) {
        auto start = Clock::now();
        scrollOneFrame();
        frameMillis.push_back(sorabi::bench::MillisSince(start));
    }
    std::size_t allocations = sorabi::bench::HeapAllocations() - allocationsBefore;
    double frames = sorabi::bench::Iterations(state);
    state.counters["median_ms"] = sorabi::bench::Median(frameMillis);
    state.counters["worst_ms"] = frameMillis.back();
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
    state.counters["text_rasters_per_frame"] =
        static_cast<double>(backend.GetRenderer().GetTextRasterCount() - rastersBefore) / frames;
    engine::Engine::Reset();
}
BENCHMARK(BM_StageListScroll)->Unit(benchmark::kMillisecond)->Iterations(3000);

// One switch per iteration: from the menu to the given screen, the call and the frame that draws it.
template <class Prepare, class Switch>
void SwitchBench(benchmark::State& state, const char* language, Prepare prepare, Switch doSwitch) {
    std::vector<double> switchMillis;
    for (auto _ : state) {
        state.PauseTiming();
        Fresh(language);
        engine::HeadlessBackend backend;
        if (!ScreenTour::StartMainScene()) {
            state.SkipWithError("the game did not reach its menu");
            return;
        }
        ScreenTour::RunSeconds(2.0f);
        prepare();
        state.ResumeTiming();
        auto start = Clock::now();
        doSwitch();
        engine::Engine::RunFrame();
        switchMillis.push_back(sorabi::bench::MillisSince(start));
        state.PauseTiming();
        engine::Engine::Reset();
        state.ResumeTiming();
    }
    state.counters["median_ms"] = sorabi::bench::Median(switchMillis);
    state.counters["worst_ms"] = switchMillis.back();
}

void BM_SwitchMenuToStages(benchmark::State& state) {
    SwitchBench(
        state, "English", [] {}, [] { OpenStages(); });
}
BENCHMARK(BM_SwitchMenuToStages)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_SwitchStagesToPlay(benchmark::State& state) {
    SwitchBench(
        state, "English",
        [] {
            OpenStages();
            ScreenTour::RunSeconds(0.5f);
        },
        [] { GameManager::GetInstance()->GoToGame(1); });
}
BENCHMARK(BM_SwitchStagesToPlay)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_FirstKanjiTableInJapanese(benchmark::State& state) {
    SwitchBench(
        state, "Japanese", [] {}, [] { UIManager::Show(KanjiTableScreen::Name); });
}
BENCHMARK(BM_FirstKanjiTableInJapanese)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
    int result = sorabi::bench::RunBenchmarks(argc, argv);
    engine::PlayerPrefs::Close();
    return result;
}
