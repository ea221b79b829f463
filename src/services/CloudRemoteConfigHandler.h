#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "services/RemoteConfigHandler.h"

namespace platform {
class IRemoteConfigService;
}

// A handler over the remote configuration service. Values only count once a fetch succeeded; until then,
// and for the rest of a run whose fetch failed, every getter answers its fallback (0, 0.0, false).
class CloudRemoteConfigHandler : public RemoteConfigHandler,
                                 public std::enable_shared_from_this<CloudRemoteConfigHandler> {
public:
    static constexpr std::chrono::seconds DefaultCacheExpiration{3600};

    CloudRemoteConfigHandler() : CloudRemoteConfigHandler(DefaultCacheExpiration) {}
    explicit CloudRemoteConfigHandler(std::chrono::seconds cacheExpiration)
        : cacheExpiration(cacheExpiration) {}

    void Init() override;
    bool IsInitialized() const override { return initialized; }
    void LoadAsync(IRemoteConfigObserver* observer) override;
    bool IsLoaded() const override { return loaded; }
    int GetInt(const std::string& key) const override;
    double GetDouble(const std::string& key) const override;
    bool GetBool(const std::string& key) const override;
    void RemoveObserver(const IRemoteConfigObserver* gone) override {
        if (observer.Is(gone))
            observer.Reset();
    }

    // The parsing rules, on their own: a whole 32-bit decimal number; a decimal number with a point
    // (machine-written values do not follow the player's locale); "true" or "false" in any case.
    static std::optional<int> ParseInt(std::string_view text);
    static std::optional<double> ParseDouble(std::string_view text);
    static std::optional<bool> ParseBool(std::string_view text);

private:
    void OnFetchComplete();
    std::string GetText(const std::string& key) const;

    platform::IRemoteConfigService* service = nullptr;
    engine::WeakObserver<IRemoteConfigObserver> observer;
    const std::chrono::seconds cacheExpiration;
    bool initialized = false;
    bool loaded = false;
};
