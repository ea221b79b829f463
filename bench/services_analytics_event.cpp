// What one analytics event costs the frame that raises it: formatting the line and handing it to the
// writer thread. Reported per event as median, 99th percentile and worst case; the target is 50 µs at
// worst. The second benchmark is the whole path of a correct answer: context, fan-out, the tool, the file.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "harness/Measure.h"
#include "platform/JsonLinesAnalytics.h"
#include "platform/Services.h"
#include "services/AnalyticsManager.h"
#include "services/CloudServicesManager.h"
#include "stages/StageManager.h"

namespace {

namespace fs = std::filesystem;
using sorabi::bench::Clock;

// What a correct answer sends.
const platform::AnalyticsParameter CorrectAnswerParameters[] = {{"gameMode", "Hiragana"},
                                                                {"stageMode", "TimeAttack"},
                                                                {"stageName", "stage12"},
                                                                {"playWithRomaji", "True"},
                                                                {"showKanjiEnabled", "False"}};

void Report(benchmark::State& state, std::vector<double>& micros) {
    if (micros.empty())
        return;
    state.counters["median_us"] = sorabi::bench::Median(micros);
    state.counters["p99_us"] = sorabi::bench::Percentile(micros, 99.0);
    state.counters["p999_us"] = sorabi::bench::Percentile(micros, 99.9);
    state.counters["max_us"] = micros.back();
    // A shared machine preempts now and then; how often an event went past the budget says more than the
    // single worst one.
    state.counters["over_50us"] =
        static_cast<double>(micros.end() - std::upper_bound(micros.begin(), micros.end(), 50.0));
}

fs::path FreshDirectory(const char* name) {
    fs::path dir = fs::temp_directory_path() / (std::string(name) + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

void BM_AnalyticsEventLine(benchmark::State& state) {
    const fs::path dir = FreshDirectory("sorabi-bench-analytics");
    std::vector<double> micros;
    micros.reserve(static_cast<std::size_t>(state.max_iterations) + 1);
    {
        platform::JsonLinesAnalytics::Options options;
        options.directory = dir;
        platform::JsonLinesAnalytics analytics(options);
        for (auto _ : state) {
            auto start = Clock::now();
            analytics.LogEvent("correctAswer", CorrectAnswerParameters);
            micros.push_back(sorabi::bench::MicrosSince(start));
        }
    }
    Report(state, micros);
    fs::remove_all(dir);
}
BENCHMARK(BM_AnalyticsEventLine)->Iterations(200000);

// Only the formatting, into a buffer nobody writes out: no thread, no file. How often this machine alone
// stalls a thread past the budget over as many events.
void BM_FormattingAlone(benchmark::State& state) {
    std::vector<double> micros;
    micros.reserve(static_cast<std::size_t>(state.max_iterations) + 1);
    std::string line;
    line.reserve(1024);
    for (auto _ : state) {
        auto start = Clock::now();
        line.clear();
        platform::JsonLinesAnalytics::FormatLine(line, std::chrono::system_clock::now(), "correctAswer",
                                                 CorrectAnswerParameters);
        benchmark::DoNotOptimize(line.data());
        micros.push_back(sorabi::bench::MicrosSince(start));
    }
    Report(state, micros);
}
BENCHMARK(BM_FormattingAlone)->Iterations(200000);

void BM_AnalyticsCorrectAnswer(benchmark::State& state) {
    const fs::path dir = FreshDirectory("sorabi-bench-analytics-game");
    engine::Engine::Reset();
    engine::Resources::SetAssetsPath(engine::Resources::ResolveAssetsPath());
    engine::Application::SetDataPath(dir);
    engine::PlayerPrefs::Open(dir);
    auto& stages = engine::GameObject::Create("StageManager").AddComponent<StageManager>();
    stages.Select(stages.GetStagePropertyByStageNumber(12));
    CloudServicesManager::GetInstance().Init(nullptr);
    engine::Engine::Step(1.0f / 60.0f);
    engine::Engine::Step(1.0f / 60.0f);
    if (!CloudServicesManager::GetInstance().IsInitialized()) {
        state.SkipWithError("the analytics service did not come up");
        return;
    }
    std::vector<double> micros;
    micros.reserve(static_cast<std::size_t>(state.max_iterations) + 1);
    for (auto _ : state) {
        auto start = Clock::now();
        AnalyticsManager::OnCorrectAnswer();
        micros.push_back(sorabi::bench::MicrosSince(start));
    }
    Report(state, micros);
    platform::Services::Shutdown();
    CloudServicesManager::Reset();
    engine::Engine::Reset();
    engine::PlayerPrefs::Close();
    fs::remove_all(dir);
}
BENCHMARK(BM_AnalyticsCorrectAnswer)->Iterations(200000);

}  // namespace

BENCHMARK_MAIN();
