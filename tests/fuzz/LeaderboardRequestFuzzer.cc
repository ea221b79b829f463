// libFuzzer target for the leaderboard service's request reading; built by run-leaderboard-fuzz, not by
// CMake. The first byte picks what the rest is fed to: a posted body, a board query or a credentials
// header.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "protocol/HashText.h"
#include "protocol/JsonForms.h"
#include "server/LeaderboardApi.h"
#include "server/SqliteStore.h"

namespace {

server::ServiceSettings Settings() {
    server::ServiceSettings settings;
    settings.apiKey = "0123456789abcdef0123456789abcdef01234567";
    settings.apiSecret = "fedcba9876543210fedcba9876543210fedcba98";
    for (std::size_t i = 0; i < settings.hashTexts.size(); ++i)
        settings.hashTexts[i] =
            std::string(protocol::HashText::FIXED_TEXT_LENGTHS[i], 'a' + static_cast<char>(i));
    return settings;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static server::ServiceSettings settings = Settings();
    // A real file: the store's readers open connections of their own, which ":memory:" would not share.
    static server::SqliteStore store("/tmp/sorabi-leaderboard-fuzz-" + std::to_string(getpid()) + ".sqlite3");
    static server::LeaderboardApi api(settings, store);
    static const std::string authorization =
        "Basic MDEyMzQ1Njc4OWFiY2RlZjAxMjM0NTY3ODlhYmNkZWYwMTIzNDU2Nz"
        "pmZWRjYmE5ODc2NTQzMjEwZmVkY2JhOTg3NjU0MzIxMGZlZGNiYTk4";
    if (size == 0)
        return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    server::ApiResponse response;
    switch (data[0] % 3) {
        case 0:
            response = api.Post(&authorization, text);
            break;
        case 1: {
            auto split = text.find('&');
            std::string mode = text.substr(0, split);
            std::string stage = split == std::string::npos ? "" : text.substr(split + 1);
            response = api.GetBoard(&authorization, &mode, &stage);
            break;
        }
        default:
            response = api.Status(&text);
            break;
    }
    // Whatever came in, the answer is a known status with a body the game can read.
    if (response.status != 200 && response.status != 400 && response.status != 401 && response.status != 413)
        __builtin_trap();
    if (response.status != 200 && protocol::JsonForms::ReadErrors(response.body).empty())
        __builtin_trap();
    return 0;
}
