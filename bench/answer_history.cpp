// The answer history: what recording one answer costs the frame of the tap (target: at most 20 µs and no
// heap allocation while the batch waits), and what writing a stage's batch costs at the end of the stage.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <string>

#include "core/AnswerHistory.h"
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

}  // namespace

int main(int argc, char** argv) {
    return sorabi::bench::RunBenchmarks(argc, argv);
}
