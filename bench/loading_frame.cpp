// The loading screen as the player sees it while start-up waits on a slow step: the main scene, software
// rendered at 1080 x 1920, the dots counting and the chain waiting each frame. Reports the median frame time
// and heap allocations per frame, split into frames where the dots changed and frames where nothing did
// (which must allocate nothing).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "game/GameSettings.h"
#include "game/SystemInitializationChain.h"
#include "game/SystemInitializer.h"
#include "harness/AllocationCounter.h"
#include "harness/Measure.h"
#include "harness/WatchedFrames.h"
#include "scene/MainScene.h"
#include "scene/Scenes.h"
#include "uikit/UIManager.h"

namespace {

constexpr int WARM_UP_FRAMES = 60;

// A step whose platform never answers, so the chain waits until it gives the step up.
class NeverAnswers : public SystemInitializationHandler {
public:
    NeverAnswers() : SystemInitializationHandler("NeverAnswers", false) {}
    engine::Routine Initialize() override { co_await engine::NextFrame{}; }
};

void BM_LoadingFrame(benchmark::State& state) {
    std::filesystem::path data = std::filesystem::temp_directory_path() / "sorabi-bench-loading";
    std::filesystem::create_directories(data);
    engine::Engine::Reset();
    engine::Resources::SetAssetsPath(engine::Resources::ResolveAssetsPath());
    engine::PlayerPrefs::Open(data);
    engine::HeadlessBackend backend;
    Scenes::Register();
    engine::SceneManager::LoadScene(MainScene::Name);
    // The scene's own game manager would run the real start-up, which finishes at once here and leaves for
    // the menu; one that waits on the silent step takes its place before it starts.
    engine::GameObject* sceneManager = engine::GameObject::FindByPath("GameManager");
    if (sceneManager == nullptr) {
        state.SkipWithError("the main scene has no GameManager");
        return;
    }
    engine::GameObject::Destroy(*sceneManager);
    SystemInitializer::Steps steps;
    steps.push_back(std::make_unique<NeverAnswers>());
    engine::GameObject::Create("GameManager")
        .AddComponent<GameManager>(GameSettings::Load(),
                                   std::make_unique<SystemInitializer>(std::move(steps)));
    backend.RunFrames(WARM_UP_FRAMES);
    auto* text =
        engine::GameObject::FindByPath("UIManager/Loading/LoadingText")->GetComponent<engine::Text>();
    if (!text->GetGameObject().IsActiveInHierarchy()) {
        state.SkipWithError("the loading screen is not showing");
        return;
    }

    sorabi::bench::WatchedFrames frames(*text, static_cast<std::size_t>(state.max_iterations));
    for (auto _ : state)
        frames.RunFrame();
    if (!text->GetGameObject().IsActiveInHierarchy())
        state.SkipWithError("the loading screen went away before the end");
    state.counters["median_ms"] = sorabi::bench::Median(frames.GetMillis());
    state.counters["allocs_per_idle_frame"] = frames.QuietAllocationsPerFrame();
    state.counters["allocs_per_dots_frame"] = frames.ChangedAllocationsPerFrame();
    engine::Engine::Reset();
    engine::PlayerPrefs::Close();
    std::filesystem::remove_all(data);
}

// The chain gives a silent step up after its time limit and leaves for the menu: every frame measured lies
// before that.
constexpr int MEASURED_FRAMES =
    static_cast<int>(SystemInitializationChain::StepTimeLimit * 60.0f) - WARM_UP_FRAMES - 60;
BENCHMARK(BM_LoadingFrame)->Unit(benchmark::kMillisecond)->Iterations(MEASURED_FRAMES);

}  // namespace

int main(int argc, char** argv) {
    return sorabi::bench::RunBenchmarks(argc, argv);
}
