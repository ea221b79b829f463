// Process start to the first presented frame: runs `sorabi --headless --frames 1`, which builds the gallery,
// draws and presents one frame, then exits. The figure includes the exit, so it bounds the real one from
// above.
#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "harness/Measure.h"

namespace {

namespace fs = std::filesystem;

fs::path Program() {
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "sorabi";
}

double RunOnce(const fs::path& program, const fs::path& dataDir) {
    auto start = sorabi::bench::Clock::now();
    pid_t child = fork();
    if (child == 0) {
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        execl(program.c_str(), program.c_str(), "--headless", "--frames", "1", "--data-dir", dataDir.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    double millis = sorabi::bench::MillisSince(start);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1.0;
    return millis;
}

void BM_ProcessStartToFirstFrame(benchmark::State& state) {
    fs::path program = Program();
    if (!fs::exists(program)) {
        state.SkipWithError("the sorabi program is not built");
        return;
    }
    fs::path dataDir = fs::temp_directory_path() / ("sorabi-bench-" + std::to_string(getpid()));
    std::vector<double> runs;
    for (auto _ : state) {
        double ms = RunOnce(program, dataDir);
        if (ms < 0.0) {
            state.SkipWithError("sorabi --headless --frames 1 failed");
            break;
        }
        runs.push_back(ms);
    }
    std::error_code ignored;
    fs::remove_all(dataDir, ignored);
    state.counters["median_ms"] = sorabi::bench::Median(runs);
}

BENCHMARK(BM_ProcessStartToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(15);

}  // namespace

BENCHMARK_MAIN();
