/*
 * Fetches a flat set of named text values over HTTP and answers lookups from them, with a cache
 * file to spare requests. Fetch tries the cache, then the network, and either one fills the
 * fetched values; they stay invisible to GetValue until Activate copies them over the active ones.
 * All state sits in a shared Core to which the waiting routines hold only weak references, so a
 * routine that outlives the service ends without calling back.
 */
#include "platform/HttpRemoteConfigService.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

#include "engine/Config.h"
#include "engine/Debug.h"
#include "engine/HttpRequest.h"
#include "engine/Routine.h"

namespace platform {
namespace fs = std::filesystem;
using Clock = std::chrono::system_clock;

struct HttpRemoteConfigService::Core {
    Options options;
    std::map<std::string, std::string> defaults;
    std::map<std::string, std::string> fetched;
    std::map<std::string, std::string> active;
    RemoteConfigFetchStatus status = RemoteConfigFetchStatus::NoFetchYet;
    std::string reason;
    // True from the sending of a request until AwaitResponse sees it done, which keeps the service
    // to one request at a time.
    bool fetching = false;
    bool cacheWarningGiven = false;

    // Both the stamp in the cache file and the check of its age take the time from here, so a
    // substituted clock governs both.
    Clock::time_point Now() const { return options.clock ? options.clock() : Clock::now(); }

    void Succeed(std::map<std::string, std::string> values) {
        fetched = std::move(values);
        status = RemoteConfigFetchStatus::Success;
        reason.clear();
    }
    // Leaves fetched alone, so an Activate after a failed fetch puts the last good values in place
    // again, or none if no fetch has succeeded yet.
    void Fail(std::string why) {
        status = RemoteConfigFetchStatus::Failure;
        reason = std::move(why);
    }

    std::optional<std::map<std::string, std::string>> ReadCache(std::chrono::seconds expiration);
    void WriteCache(const std::map<std::string, std::string>& values);
};

namespace {

// Apart from protocol errors, the reason is picked by searching the error text of HttpRequest, so
// a change of wording there would turn "TooLarge" or "Timeout" into "Unreachable".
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
    // The wait keeps the callback from running inside Fetch, before its caller has got control
    // back.
    co_await engine::NextFrame{};
    auto core = weak.lock();
    if (!core)
        co_return;
    // Only the pending case passes a status; the cache and no-address paths have set theirs before
    // the routine starts.
    if (status)
        core->status = *status;
    if (done)
        done();
}

// Looks at the request once a frame. The routine shares ownership of it, so the request outlives a
// service destroyed in the meantime.
engine::Routine AwaitResponse(std::weak_ptr<HttpRemoteConfigService::Core> weak,
                              std::shared_ptr<engine::HttpRequest> request, std::function<void()> done) {
    while (!request->IsDone())
        co_await engine::NextFrame{};
    auto core = weak.lock();
    if (!core)
        co_return;
    // Cleared before the callback runs, so the callback may start the next fetch itself.
    core->fetching = false;
    if (request->GetResult() != engine::HttpRequest::Result::Success || request->GetResponseCode() != 200) {
        std::string why = FailureFor(*request);
        // A protocol error with response code 503 is reported as "HttpStatus 503".
        if (why == "HttpStatus")
            why += " " + std::to_string(request->GetResponseCode());
        core->Fail(std::move(why));
    } else {
        std::string reason;
        auto values = HttpRemoteConfigService::ParseValues(request->GetBody(), reason);
        if (values) {
            // The cache is written first because the next line moves the map away.
            core->WriteCache(*values);
            core->Succeed(std::move(*values));
        } else {
            core->Fail(reason);
        }
    }
    if (done)
        done();
}

// Text that failed to parse arrives as a discarded value, which is no object and so gives nothing;
// an empty object is a valid answer with no values. Numbers are printed anew by the JSON library:
// 15 stays "15", while 1e2 becomes "100.0".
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

std::string HttpRemoteConfigService::AddressFromConfiguration() {
    std::string address = engine::Config::Get(AddressSetting, "");
    if (!address.empty())
        return address;
    std::string base = engine::Config::Get(LeaderboardAddressSetting, "");
    if (base.empty())
        return "";
    // A base ending in "/api" and one ending in "/api/" both give "/api/config".
    if (base.back() != '/')
        base += '/';
    return base + "config";
}

HttpRemoteConfigService::HttpRemoteConfigService(Options options) : core(std::make_shared<Core>()) {
    core->options = std::move(options);
}

// A request still under way is not waited for; its routine finds the core gone when the response
// is in.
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

void HttpRemoteConfigService::Activate() {
    // A copy, not a move, so calling Activate twice does no harm. The whole map is replaced: a key
    // the service no longer sends falls back to its default.
    core->active = core->fetched;
}

std::optional<std::string> HttpRemoteConfigService::GetValue(std::string_view key) const {
    const std::string name(key);
    if (auto found = core->active.find(name); found != core->active.end())
        return found->second;
    if (auto found = core->defaults.find(name); found != core->defaults.end())
        return found->second;
    return std::nullopt;
}

// Each path reports through a routine on a later frame, so callers can treat a cache hit, a
// missing address and a real request alike.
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
    // Set after Send has returned: if Send threw, a flag set earlier would make later fetches
    // answer as pending for good.
    core->fetching = true;
    engine::RoutineRunner::Start(AwaitResponse(weak, std::move(request), std::move(onComplete)));
}

std::optional<std::map<std::string, std::string>> HttpRemoteConfigService::ParseValues(
    const std::string& body, std::string& reason) {
    // Checked before parsing, so an oversized body costs no parsing work. Exactly 65536 bytes
    // still pass.
    if (body.size() > MAX_RESPONSE_BYTES) {
        reason = "TooLarge";
        return std::nullopt;
    }
    // With exceptions turned off, broken JSON comes back as a discarded value that ValuesOf
    // rejects.
    auto values = ValuesOf(nlohmann::json::parse(body, nullptr, false));
    if (!values)
        reason = "Malformed";
    return values;
}

// The cache keeps the address it came from: values of another service do not count.
std::optional<std::map<std::string, std::string>> HttpRemoteConfigService::Core::ReadCache(
    std::chrono::seconds expiration) {
    const fs::path& file = options.cacheFile;
    std::error_code ec;
    if (file.empty() || !fs::exists(file, ec))
        return std::nullopt;
    // The file holds more than the response did, with its indentation, address and time, so it is
    // allowed twice the size.
    if (fs::file_size(file, ec) > MAX_RESPONSE_BYTES * 2) {
        engine::Debug::LogWarning("[HttpRemoteConfigService]: {Fetch} " + file.string() +
                                  " is too large to be a cache; fetching fresh values.");
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto json = nlohmann::json::parse(text, nullptr, false);
    std::optional<std::map<std::string, std::string>> values;
    // The object test must come first, because value() throws on anything else. A missing key
    // yields null, which fails the type test, so a half-written or foreign file ends as damaged
    // and not as an exception.
    if (json.is_object() && json.value("fetched_at", nlohmann::json()).is_number_integer() &&
        json.value("address", nlohmann::json()).is_string() && json.contains("values"))
        values = ValuesOf(json["values"]);
    if (!values) {
        engine::Debug::LogWarning("[HttpRemoteConfigService]: {Fetch} " + file.string() +
                                  " is damaged; fetching fresh values.");
        return std::nullopt;
    }
    if (json["address"].get<std::string>() != options.address)
        return std::nullopt;
    const auto fetchedAt = Clock::time_point(std::chrono::seconds(json["fetched_at"].get<std::int64_t>()));
    const auto age = Now() - fetchedAt;
    // With an expiration of 3600 seconds, an age of 3599 is used and 3600 is not; zero therefore
    // always goes past the cache. A negative age means the clock was set back, and such a stamp
    // says nothing about freshness.
    if (age < std::chrono::seconds(0) || age >= expiration)
        return std::nullopt;
    return values;
}

void HttpRemoteConfigService::Core::WriteCache(const std::map<std::string, std::string>& values) {
    const fs::path& file = options.cacheFile;
    if (file.empty())
        return;
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(Now().time_since_epoch()).count();
    nlohmann::json json{{"fetched_at", seconds}, {"address", options.address}, {"values", values}};
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    // The text goes to a neighbouring file that is then renamed over the cache, so a write that
    // breaks off leaves the previous cache whole. Being in the same directory keeps the rename
    // within one file system.
    const fs::path temporary = fs::path(file) += ".tmp";
    bool written = false;
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        // By default dump throws on text that is not valid UTF-8; replace substitutes the bad
        // bytes.
        out << json.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
        written = static_cast<bool>(out);
    }
    if (written)
        fs::rename(temporary, file, ec);
    if (written && !ec)
        return;
    fs::remove(temporary, ec);
    if (cacheWarningGiven)
        return;
    // An unwritable directory would fail after each download, so one warning per service is
    // enough.
    cacheWarningGiven = true;
    engine::Debug::LogWarning("[HttpRemoteConfigService]: {Fetch} cannot write " + file.string() +
                              "; the next start fetches again.");
}

}  // namespace platform
