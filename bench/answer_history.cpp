// The answer history: what recording one answer costs the frame of the tap (target: at most 20 µs and no
// heap allocation while the batch waits), and what writing a stage's batch costs at the end of the stage.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <string>

#include "core/AnswerHistory.h"
#include "core/HistorySymbols.h"
#include "core/ReviewPicker.h"
#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "harness/AllocationCounter.h"
#include "harness/Measure.h"

namespace {

namespace fs = std::filesystem;
using engine::PlayerPrefs;

struct DataDir {
    fs::path path = fs::temp_directory_path() / ("sorabi-bench-history-" + std::to_string(::getpid()));
    DataDir() {
        engine::Debug::SetStderrEnabled(false);
        fs::create_directories(path);
        PlayerPrefs::Open(path);
        AnswerHistory::Prepare();
    }
    ~DataDir() {
        PlayerPrefs::Close();
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

constexpr std::array<const char*, 6> ASKED{"sa", "chi", "shi", "tsu", "so", "n"};

void BM_RecordAnswer(benchmark::State& state) {
    DataDir data;
    std::size_t allocations = 0;
    int i = 0;
    for (auto _ : state) {
        if (AnswerHistory::PendingCount() + 1 >= AnswerHistory::BatchCapacity) {
            state.PauseTiming();
            AnswerHistory::Flush();
            state.ResumeTiming();
        }
        std::size_t before = sorabi::bench::HeapAllocations();
        const char* asked = ASKED[static_cast<std::size_t>(i % 6)];
        const char* picked = ASKED[static_cast<std::size_t>((i + i / 6) % 6)];
        AnswerHistory::Record(GameMode::Hiragana, AnswerStageKind::TimeAttack, 12,
                              AnswerDirection::RomajiToSymbol, asked, picked, asked == picked, 0.8f);
        allocations += sorabi::bench::HeapAllocations() - before;
        ++i;
    }
    state.counters["allocations_per_answer"] =
        static_cast<double>(allocations) / sorabi::bench::Iterations(state);
}
BENCHMARK(BM_RecordAnswer)->Unit(benchmark::kMicrosecond);

// A long stage's answers in one transaction, as the end of the stage writes them.
void BM_FlushStageOf60Answers(benchmark::State& state) {
    DataDir data;
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < 60; ++i)
            AnswerHistory::Record(GameMode::Katakana, AnswerStageKind::Learning, 3,
                                  AnswerDirection::RomajiToSymbol, ASKED[static_cast<std::size_t>(i % 6)],
                                  "so", i % 6 == 4, 1.2f);
        state.ResumeTiming();
        AnswerHistory::Flush();
    }
}
BENCHMARK(BM_FlushStageOf60Answers)->Unit(benchmark::kMillisecond);

// A review round over every symbol of the three modes (231), all due: the round in order of weakness and
// the wrong options of each question, as the review screen picks them.
void BM_PickReviewRoundOver231Symbols(benchmark::State& state) {
    DataDir data;
    constexpr std::int64_t DAY_MS = 86400000;
    std::int64_t now = 1798884000000 - 40 * DAY_MS;
    AnswerHistory::SetClock([&now] { return now; });
    for (int m = 0; m < HistorySymbols::ModeCount; ++m) {
        GameMode mode = HistorySymbols::ModeAt(m);
        for (int i = 0; i < HistorySymbols::Count(mode); ++i) {
            const std::string& romaji = HistorySymbols::RomajiAt(mode, i);
            const std::string& other = HistorySymbols::RomajiAt(mode, (i + 1) % HistorySymbols::Count(mode));
            AnswerHistory::Record(mode, AnswerStageKind::Learning, 1, AnswerDirection::RomajiToSymbol, romaji,
                                  i % 3 ? romaji : other, i % 3 != 0, 1.0f);
        }
    }
    now += 40 * DAY_MS;
    std::size_t asked = 0;
    for (auto _ : state) {
        for (int m = 0; m < HistorySymbols::ModeCount; ++m) {
            GameMode mode = HistorySymbols::ModeAt(m);
            std::vector<int> round = ReviewPicker::PickRound(mode, AnswerHistory::Today(), 1000);
            for (int symbol : round)
                benchmark::DoNotOptimize(ReviewPicker::PickDistractors(mode, symbol, 3));
            asked += round.size();
        }
    }
    state.counters["symbols_per_round"] = static_cast<double>(asked) / sorabi::bench::Iterations(state);
    AnswerHistory::SetClock(nullptr);
}
BENCHMARK(BM_PickReviewRoundOver231Symbols)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return sorabi::bench::RunBenchmarks(argc, argv);
}
