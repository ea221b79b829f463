#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

enum class RemoteConfigFetchStatus { NoFetchYet, Success, Failure, Pending };

// The remote configuration service as the game layers see it: a fetch of the operators' values, which
// become the active ones only when activated.
class IRemoteConfigService {
public:
    virtual ~IRemoteConfigService() = default;

    virtual void SetDefaults(std::map<std::string, std::string> defaults) = 0;
    // Fetches, unless values younger than cacheExpiration are cached. onComplete runs on the main thread,
    // in a later frame; the outcome is then in GetLastFetchStatus.
    virtual void Fetch(std::chrono::seconds cacheExpiration, std::function<void()> onComplete) = 0;
    virtual RemoteConfigFetchStatus GetLastFetchStatus() const = 0;
    // Why the last fetch failed, as a name ("Unreachable", "Malformed", ...); empty otherwise.
    virtual std::string GetLastFailureReason() const = 0;
    // The fetched values become the active ones.
    virtual void Activate() = 0;
    // An active value as text, else a default, else nothing.
    virtual std::optional<std::string> GetValue(std::string_view key) const = 0;
};

// A service a test scripts: it answers each fetch with the status and values it was given, one frame later
// (or never, while held).
class FakeRemoteConfigService : public IRemoteConfigService {
public:
    void SetDefaults(std::map<std::string, std::string> values) override { defaults = std::move(values); }
    void Fetch(std::chrono::seconds cacheExpiration, std::function<void()> onComplete) override;
    RemoteConfigFetchStatus GetLastFetchStatus() const override { return lastStatus; }
    std::string GetLastFailureReason() const override { return lastReason; }
    void Activate() override { active = fetched; }
    std::optional<std::string> GetValue(std::string_view key) const override;

    // What the next fetches answer.
    void Answer(RemoteConfigFetchStatus status, std::map<std::string, std::string> values = {},
                std::string reason = "");
    // While held, fetches never complete.
    void Hold(bool held) { this->held = held; }
    int FetchCount() const { return fetchCount; }

private:
    std::map<std::string, std::string> defaults;
    std::map<std::string, std::string> fetched;
    std::map<std::string, std::string> active;
    std::map<std::string, std::string> answerValues;
    RemoteConfigFetchStatus answerStatus = RemoteConfigFetchStatus::Success;
    std::string answerReason;
    RemoteConfigFetchStatus lastStatus = RemoteConfigFetchStatus::NoFetchYet;
    std::string lastReason;
    bool held = false;
    int fetchCount = 0;
};

}  // namespace platform
