#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "localization/LocalizationText.h"

namespace {

// A value of N lines that open a placeholder and never close it, then one real placeholder: the look-up
// must grow with N, not with N squared (a broken file of 40,000 such lines once took 20 s per look-up).
void BM_PlaceholderAfterUnclosedLines(benchmark::State& state) {
    std::string text;
    for (int64_t i = 0; i < state.range(0); ++i)
        text += "{{ never closed\n";
    text += "Stage {{stage}}";
    const std::vector<std::string> replaces{"7"};
    for (auto _ : state) {
        std::string shown = text;
        LocalizationText::ReplacePlaceholders(shown, replaces);
        benchmark::DoNotOptimize(shown);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PlaceholderAfterUnclosedLines)->RangeMultiplier(4)->Range(1 << 10, 1 << 16)->Complexity();

}  // namespace

BENCHMARK_MAIN();
