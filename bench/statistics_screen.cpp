// The statistics screen opened with 100,000 answers in the history (target: at most 16.7 ms, one frame at
// 60 Hz), timed from the call to the end of the frame that draws it, on the software renderer at
// 1080 x 1920, in English and in Japanese.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/AnswerHistory.h"
#include "core/HistorySymbols.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/LaunchOptions.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/ui/UiFrame.h"
#include "harness/Measure.h"
#include "scene/ScreenTour.h"
#include "ui/StatisticsScreen.h"
#include "uikit/UIManager.h"

namespace {

namespace fs = std::filesystem;
using Com::BriskoGameStudio::UI::UIManager;
using sorabi::bench::Clock;

constexpr int Answers = 100000;
constexpr std::int64_t DAY_MS = 86400000;

// The name is fixed, so both benchmarks find the same store, and FillHistory first clears whatever
// an earlier run left there.
fs::path DataDir() {
    return fs::temp_directory_path() / "sorabi-bench-statistics";
}

// 100,000 answers over the last 60 days in the three modes, a third of them mistakes; written once.
void FillHistory() {
    static bool filled = false;
    if (filled)
        return;
    filled = true;
    std::error_code ec;
    fs::remove_all(DataDir(), ec);
    fs::create_directories(DataDir());
    engine::PlayerPrefs::Open(DataDir());
    std::int64_t now = 1798884000000 - 60 * DAY_MS;
    // The lambda holds the local now by reference, so each Record sees the time as advanced so
    // far. The clock has to be unset before this function returns.
    AnswerHistory::SetClock([&now] { return now; });
    for (int i = 0; i < Answers; ++i) {
        GameMode mode = HistorySymbols::ModeAt(i % 3);
        int count = HistorySymbols::Count(mode);
        // i % 3 picks the mode, so i / 3 steps through that mode's symbols one by one and wraps at
        // count.
        int asked = (i / 3) % count;
        // A mistake shifts the asked index by 1 to 5, wrapping at count. For i = 9, asked is 3 and
        // picked is 3 + 1 + 4 = 8 in a mode with more than 8 symbols. A shift that is a multiple
        // of count would land back on the asked symbol.
        int picked = i % 3 == 0 ? (asked + 1 + i % 5) % count : asked;
        // 5,184,000,000 ms / 100,000 = 51,840 ms between answers, with no remainder, so the last
        // one falls exactly on the end of the 60 days.
        now += 60 * DAY_MS / Answers;
        AnswerHistory::Record(mode, AnswerStageKind::TimeAttack, 1, AnswerDirection::RomajiToSymbol,
                              HistorySymbols::RomajiAt(mode, asked), HistorySymbols::RomajiAt(mode, picked),
                              asked == picked, 1.0f);
        if (i % AnswerHistory::BatchCapacity == AnswerHistory::BatchCapacity - 1)
            AnswerHistory::Flush();
    }
    // Stores the last answers when the total is not a multiple of the batch capacity.
    AnswerHistory::Flush();
    AnswerHistory::SetClock(nullptr);
    engine::PlayerPrefs::Close();
}

// Each iteration starts the game afresh over the stored history with timing paused, so only the
// opening of the screen is measured.
void OpenStatistics(benchmark::State& state, const char* language) {
    FillHistory();
    std::vector<double> millis;
    for (auto _ : state) {
        state.PauseTiming();
        engine::Engine::Reset();
        engine::UiFrame::Reset();
        engine::Debug::SetStderrEnabled(false);
        engine::Resources::SetAssetsPath(engine::Resources::ResolveAssetsPath());
        engine::Application::SetDataPath(DataDir());
        engine::LaunchOptions::SetLanguage(std::string(language));
        engine::PlayerPrefs::Open(DataDir());
        engine::HeadlessBackend backend;
        if (!ScreenTour::StartMainScene()) {
            state.SkipWithError("the game did not reach its menu");
            return;
        }
        ScreenTour::RunSeconds(2.0f);
        // The history loads with the first stage or screen that needs it, not with this one.
        AnswerHistory::Prepare();
        state.ResumeTiming();
        auto start = Clock::now();
        UIManager::Show(StatisticsScreen::Name);
        engine::Engine::RunFrame();
        millis.push_back(sorabi::bench::MillisSince(start));
        state.PauseTiming();
        // Checked with timing paused: a history that came up short would make the opening look
        // cheaper than it is.
        if (AnswerHistory::CountStoredAnswers() < Answers)
            state.SkipWithError("the history did not hold the answers");
        engine::Engine::Reset();
        engine::PlayerPrefs::Close();
        state.ResumeTiming();
    }
    state.counters["median_ms"] = sorabi::bench::Median(millis);
    // back() is the worst time only while millis is sorted, so this line relies on the Median call
    // before it.
    state.counters["worst_ms"] = millis.empty() ? 0.0 : millis.back();
}

void BM_OpenStatisticsWith100000AnswersEnglish(benchmark::State& state) {
    OpenStatistics(state, "English");
}
// The count is fixed because the untimed restart in each iteration would not count towards a
// minimum time.
BENCHMARK(BM_OpenStatisticsWith100000AnswersEnglish)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_OpenStatisticsWith100000AnswersJapanese(benchmark::State& state) {
    OpenStatistics(state, "Japanese");
}
BENCHMARK(BM_OpenStatisticsWith100000AnswersJapanese)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    return sorabi::bench::RunBenchmarks(argc, argv);
}
