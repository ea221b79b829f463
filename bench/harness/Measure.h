#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

namespace sorabi::bench {

using Clock = std::chrono::steady_clock;

// Milliseconds, or microseconds, from start until now.
double MillisSince(Clock::time_point start);
double MicrosSince(Clock::time_point start);

// Sorts the samples and returns the one that this percent of them do not exceed (50 for the median);
// 0 when there are none, so a benchmark that skipped still reports.
double Percentile(std::vector<double>& samples, double percent);
double Median(std::vector<double>& samples);

// The iterations the benchmark ran, at least one, to divide its totals by.
double Iterations(const benchmark::State& state);

// The main of every program that counts frame allocations: SDL's allocator is routed through the counter
// before anything else runs.
int RunBenchmarks(int argc, char** argv);

}  // namespace sorabi::bench
