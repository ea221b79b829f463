// From the splash to the menu with the local leaderboard service up, on the real clock: the splash's own
// 2.1 s (logo fade and pause) plus what loading the main scene and the start-up services add. The target is
// at most 0.3 s over the splash. The service runs in this process on 127.0.0.1; its config endpoint answers
// the remote switch.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/Application.h"
#include "engine/Config.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "engine/headless/HeadlessBackend.h"
#include "persistence/PersistenceManager.h"
#include "platform/HttpRemoteConfigService.h"
#include "platform/Services.h"
#include "scene/Scenes.h"
#include "scene/SplashScene.h"
#include "server/LeaderboardServer.h"
#include "server/LeaderboardStore.h"
#include "server/ServiceSettings.h"
#include "services/AnalyticsManager.h"
#include "services/CloudServicesManager.h"
#include "services/RemoteConfigManager.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// In milliseconds, and subtracted from each run: with a splash of 2100 ms, a menu that shows after
// 2350 ms is recorded as 250.
constexpr double SplashMillis = (1.5 + SplashScene::SceneDelay) * 1000.0;

// The lookup gives null until the main scene has built its menu, and a built menu counts only once
// its parents are active too.
bool MenuShows() {
    engine::GameObject* menu = engine::GameObject::FindByPath("UIManager/Menu");
    return menu != nullptr && menu->IsActiveInHierarchy();
}

// One service serves all the runs, while the engine, the prefs and the data directory are set up
// anew for each, so no run finds what an earlier one saved.
void BM_StartToMenuWithTheServiceUp(benchmark::State& state) {
    const fs::path dir = fs::temp_directory_path() / ("sorabi-bench-startup-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);

    server::ServiceSettings settings;
    settings.apiKey = std::string(40, 'k');
    settings.apiSecret = std::string(40, 's');
    settings.remoteConfig = {{"ftue_enabled", "false"}};
    server::LeaderboardServer service(
        settings, server::LeaderboardStore::Open("sqlite:" + (dir / "board.sqlite3").string()));
    // Port 0 lets the system pick a free port. Binding comes before the thread starts because the
    // config text below needs the real number.
    const int port = service.Bind("127.0.0.1:0");
    std::thread serving([&] { service.Run(); });
    std::string error;
    engine::Config::LoadText(
        "{\"leaderboard\": {\"BASE_URI\": \"http://127.0.0.1:" + std::to_string(port) + "/\"}}", "bench",
        error);

    std::vector<double> overSplash;
    for (auto _ : state) {
        state.PauseTiming();
        // The count of finished runs names the directory: run-0, run-1 and so on.
        const fs::path data = dir / ("run-" + std::to_string(overSplash.size()));
        fs::create_directories(data);
        engine::Engine::Reset();
        engine::Resources::SetAssetsPath(engine::Resources::ResolveAssetsPath());
        engine::Application::SetDataPath(data);
        engine::PlayerPrefs::Open(data);
        Com::BriskoGameStudio::Persistence::PersistenceManager::Setup(
            Com::BriskoGameStudio::Persistence::PersistenceMode::Local);
        auto backend = std::make_unique<engine::HeadlessBackend>();
        engine::Engine::SetFixedDeltaTime(0.0f);
        state.ResumeTiming();

        const auto start = Clock::now();
        Scenes::StartGame();
        // The menu is checked between frames, so the time includes the whole frame that brought it
        // up. The 20 s limit keeps a failed start from looping forever.
        while (!MenuShows() && Clock::now() - start < std::chrono::seconds(20))
            engine::Engine::RunFrame();
        const double millis = std::chrono::duration<double, std::milli>(Clock::now() - start).count();

        state.PauseTiming();
        if (!MenuShows()) {
            // Leaving by break, not return, still reaches the Stop and join below; destroying a
            // thread that was not joined would terminate the program.
            state.SkipWithError("the menu never showed");
            break;
        }
        overSplash.push_back(millis - SplashMillis);
        // The singletons outlive an iteration, so they are reset here for the next start to bring
        // the services up again.
        platform::Services::Shutdown();
        AnalyticsManager::Reset();
        CloudServicesManager::Reset();
        RemoteConfigManager::Reset();
        engine::Engine::Reset();
        backend.reset();
        engine::PlayerPrefs::Close();
        state.ResumeTiming();
    }
    // Stop comes first: join waits until Run returns.
    service.Stop();
    serving.join();
    engine::Config::Reset();
    fs::remove_all(dir);
    // Sorted, five runs give the median at index 2 and the worst at the back.
    std::sort(overSplash.begin(), overSplash.end());
    if (!overSplash.empty()) {
        state.counters["median_over_splash_ms"] = overSplash[overSplash.size() / 2];
        state.counters["worst_over_splash_ms"] = overSplash.back();
    }
}
BENCHMARK(BM_StartToMenuWithTheServiceUp)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
