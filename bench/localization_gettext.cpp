/*
 * Measures looking up a localized text by key, once with a value to fill in and once without. Each
 * benchmark first builds a scratch data directory and a live LocalizationManager, and only the
 * look-ups are timed. The directory object must stay in scope for the whole run, because its
 * destructor resets the engine and closes the preferences.
 */
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "localization/LocalizationManager.h"

namespace {

namespace fs = std::filesystem;

// A private preference store for the run, removed at the end.
struct DataDir {
    // The process id keeps runs at the same time from sharing a directory.
    fs::path path = fs::temp_directory_path() / ("sorabi-bench-" + std::to_string(::getpid()));
    DataDir() { fs::create_directories(path); }
    ~DataDir() {
        engine::Engine::Reset();
        engine::PlayerPrefs::Close();
        // With an error code the removal does not throw on a file system error, which in a
        // destructor would end the program.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

// The real English file, so the dictionary has the game's size.
void SetUpManager(const DataDir& data) {
    engine::Debug::SetStderrEnabled(false);
    engine::PlayerPrefs::Open(data.path);
    // Stored before the manager is created, so the choice is in place from its first moment.
    engine::PlayerPrefs::SetInt(LocalizationManager::LocalizationLanguageKey, 1);
    engine::Resources::SetAssetsPath(engine::Resources::ResolveAssetsPath());
    LocalizationSettings settings = LocalizationSettings::AllLanguages();
    engine::GameObject::Create("LocalizationManager").AddComponent<LocalizationManager>(std::move(settings));
}

void BM_GetTextOnePlaceholder(benchmark::State& state) {
    DataDir data;
    SetUpManager(data);
    const std::string key = "common.stage-title";
    const std::string stage = "42";
    for (auto _ : state) {
        std::string text = LocalizationManager::GetText(key, stage);
        benchmark::DoNotOptimize(text);
    }
    state.SetLabel(LocalizationManager::GetText(key, stage));
}
BENCHMARK(BM_GetTextOnePlaceholder);

void BM_GetTextPlain(benchmark::State& state) {
    DataDir data;
    SetUpManager(data);
    const std::string key = "common.play";
    for (auto _ : state) {
        std::string text = LocalizationManager::GetText(key);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_GetTextPlain);

}  // namespace

BENCHMARK_MAIN();
