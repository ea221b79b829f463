// libFuzzer target for config.json: the reader and the typed look-ups the game makes of it. Built by
// run-configuration-fuzz under ASan and UBSan; its corpus replays in the tests (fuzz_replay_configuration).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Config.h"
#include "engine/Debug.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        engine::Debug::SetStderrEnabled(false);
        return true;
    }();
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const bool loaded = engine::Config::LoadText(text, "config.json", error);
    if (loaded != error.empty() || error.find('\n') != std::string::npos)
        __builtin_trap();
    for (const char* key : {"playerName", "leaderboard.BASE_URI", "remoteConfig.url", "a", "a.b", "a.b.c"}) {
        engine::Config::Get<std::string>(key);
        engine::Config::Get<int>(key);
        engine::Config::Get<double>(key);
        engine::Config::Get<bool>(key);
        engine::Config::Has(key);
    }
    engine::Config::Reset();
    return 0;
}
