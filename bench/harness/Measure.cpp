/*
 * Turns clock readings and lists of samples into the figures the benchmarks report, and provides a
 * shared main that sets up allocation counting before the benchmarks start.
 */
#include "harness/Measure.h"

#include <algorithm>

#include "harness/AllocationCounter.h"

namespace sorabi::bench {

double MillisSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double MicrosSince(Clock::time_point start) {
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

double Percentile(std::vector<double>& samples, double percent) {
    if (samples.empty())
        return 0.0;
    std::sort(samples.begin(), samples.end());
    // Truncates to an index: the 99th percentile of 200 samples is index 198, and the median of 4
    // is index 2, the upper middle. At 100 percent the index equals the size, hence the clamp
    // below.
    auto index = static_cast<std::size_t>(static_cast<double>(samples.size()) * percent / 100.0);
    return samples[std::min(index, samples.size() - 1)];
}

double Median(std::vector<double>& samples) {
    return Percentile(samples, 50.0);
}

double Iterations(const benchmark::State& state) {
    return static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
}

int RunBenchmarks(int argc, char** argv) {
    CountSdlAllocations();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace sorabi::bench
