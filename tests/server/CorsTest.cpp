/*
 * Runs the leaderboard service on a local port and checks which web origins it lets in, then
 * checks which origin settings the configuration loader takes. The first test sends a table of
 * requests to two services, one with a single allowed origin and one with the default settings,
 * and compares status and headers. The second writes small config files and loads them.
 */
#include <fstream>

#include "ServiceFixture.h"

namespace sorabi::test {
namespace {

// Written as a browser sends an origin: scheme and host, with no slash at the end.
constexpr const char* ALLOWED = "https://play.example.org";

TEST(ServiceCorsTest, AllowedOriginsMayCallAndThePreflightNeedsNoCredentials) {
    TempDir dir;
    auto settings = TestSettings();
    settings.allowedOrigins = {ALLOWED};
    RunningService service("sqlite:" + (dir.Path() / "db.sqlite3").string(), settings);
    // Built without settings, so this one shows the default, in which no origin is allowed.
    RunningService closed("sqlite:" + (dir.Path() / "closed.sqlite3").string());
    struct Case {
        const char* why;
        RunningService* to;
        const char* method;
        std::string origin;
        bool credentials;
        int status;
        bool allowed;  // the answer carries Access-Control-Allow-Origin for that origin
    };
    // Only the whole origin counts as a match: a longer host that merely begins with the allowed
    // text is refused, and so is the same host under another scheme. A fetch from another origin
    // still gets its 200, just without the allowing header; it is the browser that then keeps the
    // answer from the page. A 401 carries the header for an allowed origin, so the page can read
    // why it was refused.
    const Case cases[] = {
        {"preflight of an allowed origin", &service, "OPTIONS", ALLOWED, false, 204, true},
        {"preflight of another origin", &service, "OPTIONS", "https://evil.example", false, 403, false},
        {"an allowed origin as a prefix", &service, "OPTIONS", std::string(ALLOWED) + ".evil.example", false,
         403, false},
        {"the allowed host over http", &service, "OPTIONS", "http://play.example.org", false, 403, false},
        {"fetch from an allowed origin", &service, "GET", ALLOWED, true, 200, true},
        {"fetch from another origin", &service, "GET", "https://evil.example", true, 200, false},
        {"refusal seen by an allowed page", &service, "GET", ALLOWED, false, 401, true},
        {"no origins allowed by default: preflight", &closed, "OPTIONS", ALLOWED, false, 403, false},
        {"no origins allowed by default: fetch", &closed, "GET", ALLOWED, true, 200, false},
    };
    for (const Case& c : cases) {
        httplib::Client client("127.0.0.1", c.to->Port());
        httplib::Headers headers{{"Origin", c.origin}};
        if (c.credentials)
            headers.emplace("Authorization", GoodAuthorization());
        bool preflight = std::string(c.method) == "OPTIONS";
        if (preflight) {
            // A preflight names the method and headers of the request to come. It carries no
            // Authorization itself, so the service has to answer it before it asks for
            // credentials.
            headers.emplace("Access-Control-Request-Method", "POST");
            headers.emplace("Access-Control-Request-Headers", "authorization, content-type");
        }
        httplib::Result result = preflight ? client.Options("/leaderboard", headers)
                                           : client.Get("/leaderboard?gameModeId=1&stageNumber=1", headers);
        ASSERT_TRUE(result) << c.why;
        EXPECT_EQ(result->status, c.status) << c.why;
        // A missing header reads as an empty string, so comparing with "" checks that the header
        // is absent.
        EXPECT_EQ(result->get_header_value("Access-Control-Allow-Origin"), c.allowed ? c.origin : "")
            << c.why;
        // The lists of methods and headers belong to a successful preflight only. The allowed GET
        // and the 401 carry the origin header but neither list.
        bool preflightAllowed = c.allowed && c.status == 204;
        EXPECT_EQ(result->get_header_value("Access-Control-Allow-Methods"),
                  preflightAllowed ? "GET, POST, OPTIONS" : "")
            << c.why;
        EXPECT_EQ(result->get_header_value("Access-Control-Allow-Headers"),
                  preflightAllowed ? "Authorization, Content-Type" : "")
            << c.why;
        // Caches keep answers for one origin apart from another's.
        if (c.to == &service) {
            EXPECT_EQ(result->get_header_value("Vary"), "Origin") << c.why;
        }
        // Credentials go with each request as a header; no cookie is ever asked for.
        EXPECT_EQ(result->get_header_value("Access-Control-Allow-Credentials"), "") << c.why;
    }
}

TEST(ServiceCorsTest, AllowedOriginsSettingTakesOriginsOnly) {
    TempDir dir;
    // In turn: a wildcard, a host without a scheme, an origin with a slash at the end, and a plain
    // string where a list is expected.
    for (const char* bad :
         {R"(["*"])", R"(["play.example.org"])", R"(["https://play.example.org/"])", R"("x")"}) {
        auto file = dir.Path() / "config.json";
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before Load() opens the file. Each round overwrites the file of the one before.
        std::ofstream(file) << std::string(R"({"allowedOrigins":)") + bad + "}";
        EXPECT_THROW(server::ServiceSettings::Load(file), std::runtime_error) << bad;
    }
    auto file = dir.Path() / "config.json";
    std::ofstream(file) << R"({"allowedOrigins":["https://play.example.org","http://127.0.0.1:8080"]})";
    // Plain http and an explicit port are accepted, and the origins come back unchanged and in the
    // order written.
    EXPECT_EQ(server::ServiceSettings::Load(file).allowedOrigins,
              (std::vector<std::string>{"https://play.example.org", "http://127.0.0.1:8080"}));
}

}  // namespace
}  // namespace sorabi::test
