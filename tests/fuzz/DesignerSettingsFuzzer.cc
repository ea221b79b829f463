// libFuzzer target for the designer's settings files: each input stands in for every asset under
// Settings/ in turn, read by the game's own loaders. Built by run-designer-settings-fuzz under ASan and
// UBSan; its corpus replays in the tests (fuzz_replay_designer_settings).
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "alphabet/SoundManager.h"
#include "engine/Debug.h"
#include "engine/Resources.h"
#include "game/GameSettings.h"
#include "localization/LocalizationSettings.h"
#include "persistence/BriskoLoggerSettings.h"
#include "services/MoreGamesManager.h"
#include "settings/SettingsDefaultConfig.h"

namespace {

const std::filesystem::path& Assets() {
    static const std::filesystem::path dir = [] {
        auto path =
            std::filesystem::temp_directory_path() / ("sorabi-fuzz-assets-" + std::to_string(getpid()));
        std::filesystem::create_directories(path / "Settings");
        engine::Debug::SetStderrEnabled(false);
        engine::Resources::SetAssetsPath(path);
        std::atexit([] { std::filesystem::remove_all(Assets()); });
        return path;
    }();
    return dir;
}

void Put(const char* asset, const std::string& text) {
    std::ofstream(Assets() / (std::string(asset) + ".json"), std::ios::binary | std::ios::trunc) << text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    Assets();
    // Each loader catches what it is meant to; anything else escaping is a finding.
    Put(GameSettings::AssetPath, text);
    GameSettings::Load();
    Put("Settings/SettingsDefaultConfig", text);
    engine::Resources::Load<SettingsDefaultConfig>("Settings/SettingsDefaultConfig");
    Put("Settings/Brisko Logger Settings", text);
    engine::Resources::Load<Com::BriskoGameStudio::Logger::BriskoLoggerSettings>(
        "Settings/Brisko Logger Settings");
    Put(LocalizationSettings::AssetPath, text);
    LocalizationSettings::Load();
    Put(MoreGamesManager::GamesAssetPath, text);
    MoreGamesManager::LoadGames();
    Put(SoundManager::EffectsAssetPath, text);
    SoundManager::LoadEffects();
    return 0;
}
