/*
 * Fetches a flat set of settings over HTTP, caches them on disk and serves them by key, with
 * defaults behind them. Values pass through stages: Fetch fills the fetched set from the cache or
 * the network, Activate copies it to the active set, and GetValue reads that. Waiting is done by
 * routines that resume frame by frame and hold the shared state weakly, so the service may be
 * destroyed while a request is under way; the completion callback is then dropped.
 */
#include "platform/HttpRemoteConfigService.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

#include "engine/Config.h"
#include "engine/DataFile.h"
#include "engine/Debug.h"
#include "engine/HttpRequest.h"
#include "engine/Routine.h"
#include "protocol/JsonDepth.h"

namespace platform {
namespace fs = std::filesystem;
using Clock = std::chrono::system_clock;

// The state lives apart from the service object so that routines can test through a weak pointer
// whether it still exists.
struct HttpRemoteConfigService::Core {
    Options options;
    std::map<std::string, std::string> defaults;
    std::map<std::string, std::string> fetched;
    std::map<std::string, std::string> active;
    RemoteConfigFetchStatus status = RemoteConfigFetchStatus::NoFetchYet;
    std::string reason;
    bool fetching = false;
    bool cacheWarningGiven = false;

    Clock::time_point Now() const { return options.clock ? options.clock() : Clock::now(); }

    // Fills the fetched set alone; what GetValue returns does not change until Activate.
    void Succeed(std::map<std::string, std::string> values) {
        fetched = std::move(values);
        status = RemoteConfigFetchStatus::Success;
        reason.clear();
    }
    // Keeps the values of the last success, so a later Activate still applies them.
    void Fail(std::string why) {
        status = RemoteConfigFetchStatus::Failure;
        reason = std::move(why);
    }

    std::optional<std::map<std::string, std::string>> ReadCache(std::chrono::seconds expiration);
    void WriteCache(const std::map<std::string, std::string>& values);
};

namespace {

// Turns a request's outcome into a short reason. An HTTP error status is recognised by the result;
// size and timeout are found by searching the error text, so those words must match what
// HttpRequest writes.
const char* FailureFor(const engine::HttpRequest& request) {
    const std::string error = request.GetError().value_or("");
    if (request.GetResult() == engine::HttpRequest::Result::ProtocolError)
        return "HttpStatus";
    if (error.find("larger than") != std::string::npos)
        return "TooLarge";
    if (error.find("timeout") != std::string::npos)
        return "Timeout";
    return "Unreachable";
}

// A fetch asked for while another is on its way answers as pending, whichever lands first.
engine::Routine CompleteNextFrame(std::weak_ptr<HttpRemoteConfigService::Core> weak,
                                  std::function<void()> done,
                                  std::optional<RemoteConfigFetchStatus> status = std::nullopt) {
    // Waiting a frame before calling done keeps the callback from running inside Fetch, even when
    // the answer was known at once.
    co_await engine::NextFrame{};
    auto core = weak.lock();
    if (!core)
        co_return;
    if (status)
        core->status = *status;
    if (done)
        done();
}

// Polls once a frame until the request is done. The routine shares ownership of the request, which
// nothing else holds after Fetch returns.
engine::Routine AwaitResponse(std::weak_ptr<HttpRemoteConfigService::Core> weak,
                              std::shared_ptr<engine::HttpRequest> request, std::function<void()> done) {
    while (!request->IsDone())
        co_await engine::NextFrame{};
    // The strong pointer taken here keeps the state alive to the end, even if done destroys the
    // service.
    auto core = weak.lock();
    if (!core)
        co_return;
    core->fetching = false;
    if (request->GetResult() != engine::HttpRequest::Result::Success || request->GetResponseCode() != 200) {
        // The code is added to this one reason, so a 503 reported as a protocol error reads
        // "HttpStatus 503".
        std::string why = FailureFor(*request);
        if (why == "HttpStatus")
            why += " " + std::to_string(request->GetResponseCode());
        core->Fail(std::move(why));
    } else {
        std::string reason;
        auto values = HttpRemoteConfigService::ParseValues(request->GetBody(), reason);
        if (values) {
            // The cache is written first because Succeed takes the values by move.
            core->WriteCache(*values);
            core->Succeed(std::move(*values));
        } else {
            core->Fail(reason);
        }
    }
    if (done)
        done();
}

// Flattens an object to text: {"a": true, "b": 3, "c": "x"} gives "true", "3" and "x", strings
// without their quotes. Anything but an object gives nothing, while an empty object is a valid,
// empty set.
std::optional<std::map<std::string, std::string>> ValuesOf(const nlohmann::json& json) {
    if (!json.is_object())
        return std::nullopt;
    std::map<std::string, std::string> values;
    for (const auto& [key, value] : json.items()) {
        if (value.is_string())
            values[key] = value.get<std::string>();
        else if (value.is_boolean() || value.is_number())
            values[key] = value.dump();
        // Nested objects, lists and nulls name no switch the game could read; they are left out.
    }
    return values;
}

}  // namespace

// An address set outright wins. Otherwise it is derived from the leaderboard's: a base ending in
// "/api" or "/api/" gives "/api/config" either way. With neither set the result is empty, which
// Fetch reports as "NoAddress".
std::string HttpRemoteConfigService::AddressFromConfiguration() {
    std::string address = engine::Config::Get(AddressSetting, "");
    if (!address.empty())
        return address;
    std::string base = engine::Config::Get(LeaderboardAddressSetting, "");
    if (base.empty())
        return "";
    if (base.back() != '/')
        base += '/';
    return base + "config";
}

HttpRemoteConfigService::HttpRemoteConfigService(Options options) : core(std::make_shared<Core>()) {
    core->options = std::move(options);
}

HttpRemoteConfigService::~HttpRemoteConfigService() = default;

void HttpRemoteConfigService::SetDefaults(std::map<std::string, std::string> values) {
    core->defaults = std::move(values);
}

RemoteConfigFetchStatus HttpRemoteConfigService::GetLastFetchStatus() const {
    return core->status;
}

std::string HttpRemoteConfigService::GetLastFailureReason() const {
    return core->reason;
}

// Replaces the active set as a whole, so a key missing from the latest fetch falls back to its
// default. Before the first success it leaves the active set empty.
void HttpRemoteConfigService::Activate() {
    core->active = core->fetched;
}

// Looks in the active set, then in the defaults; a key in neither gives nothing.
std::optional<std::string> HttpRemoteConfigService::GetValue(std::string_view key) const {
    const std::string name(key);
    if (auto found = core->active.find(name); found != core->active.end())
        return found->second;
    if (auto found = core->defaults.find(name); found != core->defaults.end())
        return found->second;
    return std::nullopt;
}

// Tries in turn a fetch already under way, a fresh cache, and the network. Each path reports
// through a routine, and the status is to be read once the callback has run. A second call during
// a fetch sends no request of its own.
void HttpRemoteConfigService::Fetch(std::chrono::seconds cacheExpiration, std::function<void()> onComplete) {
    std::weak_ptr<Core> weak = core;
    if (core->fetching) {
        engine::RoutineRunner::Start(
            CompleteNextFrame(weak, std::move(onComplete), RemoteConfigFetchStatus::Pending));
        return;
    }
    if (auto cached = core->ReadCache(cacheExpiration)) {
        core->Succeed(std::move(*cached));
        engine::RoutineRunner::Start(CompleteNextFrame(weak, std::move(onComplete)));
        return;
    }
    if (core->options.address.empty()) {
        core->Fail("NoAddress");
        engine::RoutineRunner::Start(CompleteNextFrame(weak, std::move(onComplete)));
        return;
    }
    auto request = std::make_shared<engine::HttpRequest>("GET", core->options.address);
    request->SetHeader("Accept", "application/json");
    // One answer is all this connection is for.
    request->SetHeader("Connection", "close");
    request->SetTimeout(TIMEOUT_SECONDS);
    request->Send();
    // Set before the routine starts, because AwaitResponse clears it; the other order could leave
    // it set for good if the request were already done.
    core->fetching = true;
    engine::RoutineRunner::Start(AwaitResponse(weak, std::move(request), std::move(onComplete)));
}

// Size and nesting are checked before parsing. Text that is too deep, is not JSON or has no object
// at its root ends as "Malformed"; reason is left alone on success.
std::optional<std::map<std::string, std::string>> HttpRemoteConfigService::ParseValues(
    const std::string& body, std::string& reason) {
    if (body.size() > MAX_RESPONSE_BYTES) {
        reason = "TooLarge";
        return std::nullopt;
    }
    auto values = protocol::JsonDepth::Within(body) ? ValuesOf(nlohmann::json::parse(body, nullptr, false))
                                                    : std::nullopt;
    if (!values)
        reason = "Malformed";
    return values;
}

// Sorts a cache into three outcomes: damaged, intact but not usable, and usable. The damaged mark
// is cleared only after structure and time stamp have passed, so the earlier returns leave it as
// it began.
HttpRemoteConfigService::CacheReading HttpRemoteConfigService::ParseCache(std::string_view text,
                                                                          const std::string& address,
                                                                          Clock::time_point now,
                                                                          std::chrono::seconds expiration) {
    CacheReading reading;
    auto json = protocol::JsonDepth::Within(text) ? nlohmann::json::parse(text, nullptr, false)
                                                  : nlohmann::json(nlohmann::json::value_t::discarded);
    if (!json.is_object() || !json.value("fetched_at", nlohmann::json()).is_number_integer() ||
        !json.value("address", nlohmann::json()).is_string() || !json.contains("values"))
        return reading;
    auto values = ValuesOf(json["values"]);
    // Seconds since 1970 in a signed 64-bit count would overflow once turned into the clock's own
    // ticks; a time before 2000 or after 2200 was never written by this game.
    const nlohmann::json& stamp = json["fetched_at"];
    constexpr std::int64_t EARLIEST = 946684800;  // 2000-01-01
    constexpr std::int64_t LATEST = 7258118400;   // 2200-01-01
    const bool wraps = stamp.is_number_unsigned() && stamp.get<std::uint64_t>() > std::uint64_t{LATEST};
    if (!values || wraps || stamp.get<std::int64_t>() < EARLIEST || stamp.get<std::int64_t>() > LATEST)
        return reading;
    reading.damaged = false;
    // Compared without the user part because WriteCache stores it that way; with it, an address
    // carrying a login would not match its own cache.
    if (json["address"].get<std::string>() != engine::HttpRequest::WithoutUserPart(address))
        return reading;
    const auto fetchedAt = Clock::time_point(std::chrono::seconds(stamp.get<std::int64_t>()));
    const auto age = now - fetchedAt;
    // With an expiration of 3600 seconds, an age of 3599 is used and 3600 is not; an expiration of
    // zero forces a fetch. A negative age means the clock was set back, and such a cache is not
    // used either.
    if (age < std::chrono::seconds(0) || age >= expiration)
        return reading;
    reading.values = std::move(values);
    return reading;
}

// The cache keeps the address it came from: values of another service do not count.
std::optional<std::map<std::string, std::string>> HttpRemoteConfigService::Core::ReadCache(
    std::chrono::seconds expiration) {
    const fs::path& file = options.cacheFile;
    // An empty path turns caching off, here and in WriteCache.
    if (file.empty())
        return std::nullopt;
    // The limit is twice that of a response, as the stored form adds indentation, the address and
    // the time.
    engine::DataFile::Reading stored = engine::DataFile::Read(file, MAX_RESPONSE_BYTES * 2);
    if (stored.status == engine::DataFile::Status::Missing)
        return std::nullopt;
    CacheReading reading;
    if (stored.status == engine::DataFile::Status::Read)
        reading = ParseCache(stored.text, options.address, Now(), expiration);
    // Only a damaged file is moved aside. One that is merely old or from another address stays
    // where it is until WriteCache replaces it.
    if (reading.damaged) {
        auto aside = engine::DataFile::MoveAside(file);
        engine::Debug::LogWarning("[HttpRemoteConfigService]: {Fetch} " + file.string() + " " +
                                  (stored.problem.empty() ? "is damaged" : stored.problem) +
                                  "; fetching fresh values." +
                                  (aside ? " It was kept as " + aside->filename().string() + "." : ""));
        return std::nullopt;
    }
    return reading.values;
}

// Stores the values with their time and address, in the form ParseCache expects. A failed write is
// logged once and does not fail the fetch: AwaitResponse goes on to use the values.
void HttpRemoteConfigService::Core::WriteCache(const std::map<std::string, std::string>& values) {
    const fs::path& file = options.cacheFile;
    if (file.empty())
        return;
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(Now().time_since_epoch()).count();
    // A password in the address is the deployment's secret: it is never written down.
    nlohmann::json json{{"fetched_at", seconds},
                        {"address", engine::HttpRequest::WithoutUserPart(options.address)},
                        {"values", values}};
    std::string problem;
    if (engine::DataFile::Replace(
            file, json.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n", problem))
        return;
    if (cacheWarningGiven)
        return;
    cacheWarningGiven = true;
    engine::Debug::LogWarning("[HttpRemoteConfigService]: {Fetch} cannot write " + file.string() + " (" +
                              problem + "); the next start fetches again.");
}

}  // namespace platform
