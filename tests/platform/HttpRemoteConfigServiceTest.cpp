/*
 * Drives the remote configuration service against an HTTP server inside the test process and
 * checks what it keeps in memory and on disk. The fixture holds the server's answer, a request
 * counter and a clock set by hand; a test changes these between fetches, and both the server's
 * handler and the service read them when they run. A fetch is asynchronous, so the tests step the
 * engine until its callback fires, and fetched values can be read only after Activate. Services
 * built from the same fixture share one cache file, which is how a test plays the next start of
 * the game.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/Config.h"
#include "engine/Debug.h"
#include "engine/HttpRequest.h"
#include "platform/HttpRemoteConfigService.h"
#include "support/LocalHttpServer.h"
#include "support/TestEnvironment.h"

namespace {

namespace fs = std::filesystem;
using platform::HttpRemoteConfigService;
using platform::RemoteConfigFetchStatus;
using namespace std::chrono_literals;

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string, not an error.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class HttpRemoteConfigServiceTest : public sorabi::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The route is set before the server starts. The handler looks at status and body when a
        // request arrives, so a test sets them before it calls Fetch.
        server.Http().Get("/config", [this](const httplib::Request&, httplib::Response& response) {
            ++requests;
            response.status = status;
            response.set_content(body, "application/json");
        });
        server.Start();
    }

    // An empty address stands for the fixture's own server, so a test that wants a truly empty one
    // has to set it on the returned options.
    HttpRemoteConfigService::Options Options(std::string address = "") {
        HttpRemoteConfigService::Options options;
        options.address = address.empty() ? server.Url("/config") : address;
        options.cacheFile = DataDir() / HttpRemoteConfigService::CACHE_FILE_NAME;
        // Captures the fixture, not the time: moving now also ages the cache for services that
        // already exist.
        options.clock = [this] { return now; };
        return options;
    }

    // One fetch, run to its answer; false when none came.
    bool FetchWith(HttpRemoteConfigService& service, std::chrono::seconds expiration = 1h) {
        bool done = false;
        service.Fetch(expiration, [&] { done = true; });
        return sorabi::test::StepUntilNetwork([&] { return done; });
    }

    sorabi::test::LocalHttpServer server;
    // Counts the requests that reached the server, which tells a fetch answered from the cache
    // from one that went out. Atomic because the server handles requests on its own threads.
    std::atomic<int> requests{0};
    int status = 200;
    // One member of each kind: boolean, fraction, text, integer and object. The first four can be
    // read as text, the object cannot.
    std::string body =
        R"({"ftue_enabled": true, "ratio": 12.5, "name": "sora", "count": 3, "nested": {"a": 1}})";
    // A fixed instant, so the age of a cache depends only on what a test adds to it.
    std::chrono::system_clock::time_point now = std::chrono::system_clock::from_time_t(1'800'000'000);
};

TEST_F(HttpRemoteConfigServiceTest, FetchedValuesCountOnceActivatedAndAreCachedForTheNextStart) {
    {
        HttpRemoteConfigService service(Options());
        ASSERT_TRUE(FetchWith(service));
        EXPECT_EQ(service.GetLastFetchStatus(), RemoteConfigFetchStatus::Success);
        // The fetch has succeeded, yet its values stay hidden until Activate.
        EXPECT_EQ(service.GetValue("ftue_enabled"), std::nullopt);
        service.Activate();
        EXPECT_EQ(service.GetValue("ftue_enabled"), "true");
        EXPECT_EQ(service.GetValue("ratio"), "12.5");
        EXPECT_EQ(service.GetValue("name"), "sora");
        EXPECT_EQ(service.GetValue("count"), "3");
        EXPECT_EQ(service.GetValue("nested"), std::nullopt);
    }
    // The next start within the hour reads the cache and asks nobody.
    now += 59min;
    // The first service is gone by now, so whatever this one knows without asking the server comes
    // from the file.
    HttpRemoteConfigService again(Options());
    // The callback fires for a fetch answered from the cache too; the request count of 1 below
    // shows that the server was not asked.
    ASSERT_TRUE(FetchWith(again));
    again.Activate();
    EXPECT_EQ(again.GetValue("ftue_enabled"), "true");
    EXPECT_EQ(requests.load(), 1);
    // Past the hour, or from another address, the cache does not count.
    now += 2min;
    // 59 and 2 minutes make the cache 61 minutes old, past the expiration of one hour. The new
    // value is a JSON string and keeps its capital, whereas the JSON boolean above came out as
    // "true".
    body = R"({"ftue_enabled": "False"})";
    ASSERT_TRUE(FetchWith(again));
    again.Activate();
    EXPECT_EQ(again.GetValue("ftue_enabled"), "False");
    EXPECT_EQ(requests.load(), 2);
}

TEST_F(HttpRemoteConfigServiceTest, BadAnswersFailWithTheirReason) {
    struct Case {
        const char* what;
        int status;
        std::string body;
        const char* reason;
    };
    // Both oversized bodies are well-formed JSON with a member x, so only their length can refuse
    // them. The smaller one is 100 KiB of text plus 9 characters around it, which already lies
    // over the limit.
    const std::vector<Case> cases = {
        {"garbage", 200, "<html>not json</html>", "Malformed"},
        {"a list, not an object", 200, "[1, 2, 3]", "Malformed"},
        {"server error", 500, R"({"erros": ["internal error"]})", "HttpStatus 500"},
        {"ten mebibytes", 200, "{\"x\": \"" + std::string(10 << 20, 'a') + "\"}", "TooLarge"},
        {"larger than any configuration", 200, "{\"x\": \"" + std::string(100 * 1024, 'a') + "\"}",
         "TooLarge"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        status = c.status;
        body = c.body;
        // With no file left from the case before, the fetch has to ask the server, and a file
        // found at the end could only come from this case.
        fs::remove(DataDir() / HttpRemoteConfigService::CACHE_FILE_NAME);
        HttpRemoteConfigService service(Options());
        // True means only that the callback fired, which it does for a failure as well; the status
        // tells the two apart.
        ASSERT_TRUE(FetchWith(service));
        EXPECT_EQ(service.GetLastFetchStatus(), RemoteConfigFetchStatus::Failure);
        EXPECT_EQ(service.GetLastFailureReason(), c.reason);
        // Activating after a failed fetch must bring in nothing from the refused body.
        service.Activate();
        EXPECT_EQ(service.GetValue("x"), std::nullopt);
        // A refused answer must not be cached, or the next start would take it for a good one.
        EXPECT_FALSE(fs::exists(DataDir() / HttpRemoteConfigService::CACHE_FILE_NAME));
    }
}

TEST_F(HttpRemoteConfigServiceTest, NoServiceAnsweringFailsWithinTheTimeout) {
    struct Case {
        const char* what;
        std::string address;
        const char* reason;
    };
    sorabi::test::SilentServer silent;
    const std::vector<Case> cases = {
        {"refused", "http://127.0.0.1:" + std::to_string(sorabi::test::RefusingPort()) + "/config",
         "Unreachable"},
        {"silent", silent.Url("/config"), "Timeout"},
        {"no address", "", "NoAddress"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto options = Options(c.address);
        // Options replaces an empty address with the server's own, so the last case needs its
        // empty address put back here.
        options.address = c.address;
        HttpRemoteConfigService service(options);
        bool done = false;
        service.Fetch(1h, [&] { done = true; });
        // The engine clock: at most the time-out and a frame.
        int frames = 0;
        // With a time-out of n seconds the loop gives up after 60n + 60 frames, while the check
        // below allows 60n + 2. A late answer is thus reported as late, and a missing one cannot
        // hang the test.
        while (!done && frames < (HttpRemoteConfigService::TIMEOUT_SECONDS + 1) * 60) {
            sorabi::test::StepUntilNetwork([] { return true; }, 1);
            sorabi::test::StepFrames(1);
            ++frames;
        }
        ASSERT_TRUE(done);
        EXPECT_LE(frames, HttpRemoteConfigService::TIMEOUT_SECONDS * 60 + 2);
        EXPECT_EQ(service.GetLastFailureReason(), c.reason);
    }
}

// Each callback stores the status it sees, because the service keeps just the latest one: the
// second call is told Pending, and the first later finds Success. One request in all shows that
// the second call sent nothing.
TEST_F(HttpRemoteConfigServiceTest, AFetchWhileOneIsOnTheWayIsPendingAndTheFirstStillLands) {
    HttpRemoteConfigService service(Options());
    bool first = false;
    bool second = false;
    std::optional<RemoteConfigFetchStatus> firstStatus;
    std::optional<RemoteConfigFetchStatus> secondStatus;
    service.Fetch(1h, [&] {
        first = true;
        firstStatus = service.GetLastFetchStatus();
    });
    service.Fetch(1h, [&] {
        second = true;
        secondStatus = service.GetLastFetchStatus();
    });
    ASSERT_TRUE(sorabi::test::StepUntilNetwork([&] { return first && second; }));
    EXPECT_EQ(secondStatus, RemoteConfigFetchStatus::Pending);
    EXPECT_EQ(firstStatus, RemoteConfigFetchStatus::Success);
    EXPECT_EQ(requests.load(), 1);
}

TEST_F(HttpRemoteConfigServiceTest, ADamagedCacheIsReportedAndReplacedByFreshValues) {
    const fs::path cache = DataDir() / HttpRemoteConfigService::CACHE_FILE_NAME;
    // The JSON breaks off in the middle. The temporary stream closes at the end of the statement,
    // so the text is on disk before the service looks for it.
    std::ofstream(cache) << "{\"fetched_at\": 17";
    HttpRemoteConfigService service(Options());
    // Capturing starts after the service is built, so the one warning counted below was raised by
    // the fetch.
    engine::LogCapture log;
    ASSERT_TRUE(FetchWith(service));
    EXPECT_EQ(log.Count(engine::LogType::Warning), 1);
    EXPECT_TRUE(log.Contains("is damaged; fetching fresh values."));
    EXPECT_EQ(service.GetLastFetchStatus(), RemoteConfigFetchStatus::Success);
    // The file already holds the fresh values once the fetch has answered; no Activate is needed
    // for that.
    EXPECT_EQ(nlohmann::json::parse(ReadFile(cache))["values"]["name"], "sora");
}

// A time no fetch of this game wrote (the largest and smallest 64-bit counts overflow the clock's
// ticks) or a place that is no file: the cache is damaged, kept aside, and fresh values are fetched.
TEST_F(HttpRemoteConfigServiceTest, ACacheWhoseTimeOrFileCannotBeOneIsMovedAsideAndFetchedAnew) {
    const fs::path cache = DataDir() / HttpRemoteConfigService::CACHE_FILE_NAME;
    // Everything but the time is valid and the address is the right one, so only the time can
    // spoil the cache. It is spliced in as text because 2^64 - 1 does not fit a signed 64-bit
    // number.
    auto cacheText = [this](const std::string& fetchedAt) {
        return R"({"fetched_at": )" + fetchedAt + R"(, "address": ")" + server.Url("/config") +
               R"(", "values": {"name": "old"}})";
    };
    struct Case {
        const char* name;
        std::string text;  // empty: a folder stands there
        const char* says;
    };
    const Case cases[] = {
        {"2^63 - 1", cacheText("9223372036854775807"), "is damaged"},
        {"-2^63", cacheText("-9223372036854775808"), "is damaged"},
        {"2^64 - 1", cacheText("18446744073709551615"), "is damaged"},
        {"before 2000", cacheText("17"), "is damaged"},
        {"a folder", "", "is a folder, not a file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(cache);
        // The append works on a copy of the path, so cache itself stays unchanged. The file set
        // aside by the previous case goes too, so that what is found later belongs to this case.
        fs::remove_all(fs::path(cache) += ".damaged");
        if (c.text.empty())
            fs::create_directories(cache / "inside");
        else
            std::ofstream(cache) << c.text;
        HttpRemoteConfigService service(Options());
        engine::LogCapture log;
        const int before = requests;
        ASSERT_TRUE(FetchWith(service));
        EXPECT_EQ(requests, before + 1);
        EXPECT_TRUE(log.Contains(std::string(c.says) + "; fetching fresh values. It was kept as " +
                                 HttpRemoteConfigService::CACHE_FILE_NAME + ".damaged."));
        // The folder case has no text to compare. For the others the damaged file must survive
        // byte for byte.
        if (!c.text.empty()) {
            EXPECT_EQ(ReadFile(fs::path(cache) += ".damaged"), c.text);
        }
        service.Activate();
        // An accepted cache would have given "old".
        EXPECT_EQ(service.GetValue("name"), "sora");
    }
}

// The address may carry the deployment's user and password; the cache keeps the address without them,
// readable by the player alone, and still counts for that address on the next start.
TEST_F(HttpRemoteConfigServiceTest, CredentialsInTheAddressAreNeverWrittenDown) {
    const std::string secret = "s3cr3t-pass-0451";
    const std::string address =
        "http://operator:" + secret + "@127.0.0.1:" + std::to_string(server.Port()) + "/config";
    const fs::path cache = DataDir() / HttpRemoteConfigService::CACHE_FILE_NAME;
    {
        HttpRemoteConfigService service(Options(address));
        ASSERT_TRUE(FetchWith(service));
        ASSERT_EQ(service.GetLastFetchStatus(), RemoteConfigFetchStatus::Success);
    }
    const std::string written = ReadFile(cache);
    EXPECT_EQ(written.find(secret), std::string::npos) << written;
    EXPECT_EQ(written.find("operator"), std::string::npos) << written;
    EXPECT_EQ(nlohmann::json::parse(written)["address"], server.Url("/config"));
    // Reading and writing for the owner, nothing for group or others.
    EXPECT_EQ(fs::status(cache).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    // This service is given the full address while the file holds the stripped one, so the two
    // must be compared without the user part.
    HttpRemoteConfigService again(Options(address));
    const int before = requests;
    ASSERT_TRUE(FetchWith(again));
    EXPECT_EQ(requests, before) << "the cache of the same address counts";

    struct Case {
        const char* address;
        const char* kept;
    };
    const Case cases[] = {
        {"https://u:p@example.test/config", "https://example.test/config"},
        {"https://u@example.test:8443/a@b", "https://example.test:8443/a@b"},
        {"https://example.test/config?mail=a@b", "https://example.test/config?mail=a@b"},
        {"https://a@b:c@example.test/", "https://example.test/"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::HttpRequest::WithoutUserPart(c.address), c.kept) << c.address;
}

TEST_F(HttpRemoteConfigServiceTest, TheAddressIsTheLeaderboardsConfigEndpointUnlessOneIsNamed) {
    std::string error;
    ASSERT_TRUE(
        engine::Config::LoadText(R"({"leaderboard": {"BASE_URI": "http://127.0.0.1:8765"}})", "t", error));
    EXPECT_EQ(HttpRemoteConfigService::AddressFromConfiguration(), "http://127.0.0.1:8765/config");
    // An address named under remoteConfig is taken as it stands and wins over the one built from
    // the leaderboard's base.
    ASSERT_TRUE(engine::Config::LoadText(
        R"({"leaderboard": {"BASE_URI": "http://127.0.0.1:8765/"}, "remoteConfig": {"url": "http://127.0.0.1:9/c"}})",
        "t", error));
    EXPECT_EQ(HttpRemoteConfigService::AddressFromConfiguration(), "http://127.0.0.1:9/c");
    // Without any configuration the address is empty, the input that makes a fetch fail with
    // NoAddress.
    engine::Config::Reset();
    EXPECT_EQ(HttpRemoteConfigService::AddressFromConfiguration(), "");
}

}  // namespace
