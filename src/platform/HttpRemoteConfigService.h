#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/RemoteConfigService.h"

namespace platform {

// The desktop remote configuration: the operators' values as one JSON object from an HTTP address (the
// leaderboard service's config endpoint unless the deployment names another), kept in a cache file in the
// data directory so a start within the cache time needs no network. The request runs on the engine's
// non-blocking HTTP step and gives up after TIMEOUT_SECONDS.
//
// Values arrive as text: strings as they are, true and false as those words, numbers as written.
class HttpRemoteConfigService : public IRemoteConfigService {
public:
    static constexpr const char* CACHE_FILE_NAME = "remote-config.json";
    static constexpr int TIMEOUT_SECONDS = 3;
    // A configuration is a handful of switches; anything larger is not one.
    static constexpr std::size_t MAX_RESPONSE_BYTES = 64 * 1024;
    static constexpr const char* AddressSetting = "remoteConfig.url";
    static constexpr const char* LeaderboardAddressSetting = "leaderboard.BASE_URI";

    struct Options {
        // Empty: every fetch fails with "NoAddress" and the game keeps its built-in values.
        std::string address;
        std::filesystem::path cacheFile;
        std::function<std::chrono::system_clock::time_point()> clock;
    };

    // The configured address: remoteConfig.url, else the leaderboard's base address and "config".
    static std::string AddressFromConfiguration();

    explicit HttpRemoteConfigService(Options options);
    ~HttpRemoteConfigService() override;

    void SetDefaults(std::map<std::string, std::string> values) override;
    void Fetch(std::chrono::seconds cacheExpiration, std::function<void()> onComplete) override;
    RemoteConfigFetchStatus GetLastFetchStatus() const override;
    std::string GetLastFailureReason() const override;
    void Activate() override;
    std::optional<std::string> GetValue(std::string_view key) const override;

    // The values of a response body, or nothing with the reason ("Malformed", "TooLarge").
    static std::optional<std::map<std::string, std::string>> ParseValues(const std::string& body,
                                                                         std::string& reason);

    struct CacheReading {
        // Not a cache this service wrote (or one whose time cannot be); it is moved aside.
        bool damaged = true;
        // Fresh values of this address; nothing when stale, of another address, or damaged.
        std::optional<std::map<std::string, std::string>> values;
    };
    static CacheReading ParseCache(std::string_view text, const std::string& address,
                                   std::chrono::system_clock::time_point now,
                                   std::chrono::seconds expiration);

    struct Core;

private:
    std::shared_ptr<Core> core;
};

}  // namespace platform
