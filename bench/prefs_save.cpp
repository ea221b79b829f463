#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"

namespace {

namespace fs = std::filesystem;
using engine::PlayerPrefs;

// A private store for the run, removed at the end.
struct DataDir {
    fs::path path = fs::temp_directory_path() / ("sorabi-bench-prefs-" + std::to_string(::getpid()));
    DataDir() {
        engine::Debug::SetStderrEnabled(false);
        fs::create_directories(path);
        PlayerPrefs::Open(path);
    }
    ~DataDir() {
        PlayerPrefs::Close();
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

// One durable save: what a frame pays when it stores a value.
void BM_SaveOneValue(benchmark::State& state) {
    DataDir data;
    int value = 0;
    for (auto _ : state)
        PlayerPrefs::SetInt("stars", ++value);
}
BENCHMARK(BM_SaveOneValue)->Unit(benchmark::kMicrosecond);

// Another connection holds the write lock: the save gives up after the store's short busy wait and stays
// pending, so the frame pays milliseconds, never the seconds a long busy timeout would cost.
void BM_SaveWhileAnotherHoldsTheLock(benchmark::State& state) {
    DataDir data;
    PlayerPrefs::SetInt("stars", 0);
    sqlite3* other = nullptr;
    sqlite3_open((data.path / PlayerPrefs::FILE_NAME).c_str(), &other);
    sqlite3_exec(other, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr);
    int value = 0;
    for (auto _ : state)
        PlayerPrefs::SetInt("stars", ++value);
    state.counters["pending"] = PlayerPrefs::HasUnsavedChanges() ? 1 : 0;
    sqlite3_exec(other, "ROLLBACK;", nullptr, nullptr, nullptr);
    sqlite3_close(other);
}
BENCHMARK(BM_SaveWhileAnotherHoldsTheLock)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
