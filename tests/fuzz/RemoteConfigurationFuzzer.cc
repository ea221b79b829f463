// libFuzzer target for the remote configuration: an answer of the service and the cache file it leaves.
// Built by run-remote-configuration-fuzz under ASan and UBSan; its corpus replays in the tests
// (fuzz_replay_remote_configuration).
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/HttpRequest.h"
#include "platform/HttpRemoteConfigService.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using platform::HttpRemoteConfigService;
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string reason;
    if (!HttpRemoteConfigService::ParseValues(text, reason) && reason.empty())
        __builtin_trap();
    const auto now = std::chrono::system_clock::from_time_t(1'800'000'000);
    for (auto expiration :
         {std::chrono::seconds(0), std::chrono::seconds(3600), std::chrono::seconds(366 * 86400)}) {
        auto reading =
            HttpRemoteConfigService::ParseCache(text, "http://127.0.0.1:1/config", now, expiration);
        if (reading.damaged && reading.values)
            __builtin_trap();
    }
    // The address as written down keeps no credentials, whatever it looks like.
    const std::string kept = engine::HttpRequest::WithoutUserPart(text.substr(0, 256));
    if (kept.size() > 256)
        __builtin_trap();
    return 0;
}
