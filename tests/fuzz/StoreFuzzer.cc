// libFuzzer target for the preference store: each input is the store's file as the game finds it on
// start, opened, read, written to and closed by the real store (damaged files salvaged and set aside).
// Built by run-store-fuzz under ASan and UBSan; its corpus replays in the tests (fuzz_replay_store).
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"

namespace {

const std::filesystem::path& Folder() {
    static const std::filesystem::path dir = [] {
        engine::Debug::SetStderrEnabled(false);
        auto path =
            std::filesystem::temp_directory_path() / ("sorabi-fuzz-store-" + std::to_string(getpid()));
        std::atexit([] { std::filesystem::remove_all(Folder()); });
        return path;
    }();
    return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::filesystem::remove_all(Folder());
    std::filesystem::create_directories(Folder());
    std::ofstream(Folder() / engine::PlayerPrefs::FILE_NAME, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    engine::PlayerPrefs::Open(Folder());
    engine::PlayerPrefs::GetInt("Hiragana_TimeAttack_1");
    engine::PlayerPrefs::GetString("localization.prefered-language-key");
    engine::PlayerPrefs::SetInt("stars", 3);
    // Whatever the file held, what the game set is there after closing and opening again.
    engine::PlayerPrefs::Close();
    engine::PlayerPrefs::Open(Folder());
    if (engine::PlayerPrefs::GetInt("stars") != 3)
        __builtin_trap();
    engine::PlayerPrefs::Close();
    return 0;
}
