/*
 * Sends leaderboard requests through WebAPIManager to local HTTP servers and checks what goes over
 * the wire, what comes back and how failures end. One fixture records incoming requests under a
 * mutex, because the server's handlers run on its own threads; the other faces the game with
 * answers that are too deep, too long or never sent. The settings are state shared by the whole
 * process, so both fixtures reset them before and after each test, and a test puts its own in
 * place before the first request. Results arrive while frames are stepped, so tests wait on a
 * condition and do not expect an answer when the call returns.
 */
#include "networking/WebAPIManager.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <mutex>
#include <set>

#include "engine/Config.h"
#include "engine/Debug.h"
#include "engine/HttpRequest.h"
#include "localization/DeviceCulture.h"
#include "networking/LeaderboardResponse.h"
#include "protocol/Digest.h"
#include "protocol/HashText.h"
#include "support/LeaderboardService.h"
#include "support/LocalHttpServer.h"
#include "support/TestEnvironment.h"

namespace sorabi::test {
namespace {

using Com::BriskoGameStudio::Networking::Response::HTTPResponse;

// Joins the shared test credentials to a chosen address. Callers pass a root address ending in
// "/", since endpoint names are appended to it.
LeaderboardSettings SettingsFor(const std::string& baseUri) {
    auto service = TestSettings();
    LeaderboardSettings settings;
    settings.baseUri = baseUri;
    settings.apiKey = service.apiKey;
    settings.apiSecret = service.apiSecret;
    settings.hashTexts = service.hashTexts;
    return settings;
}

// Points the manager at a recording server, so a test can look at requests exactly as they
// arrived.
class WebAPIManagerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        WebAPIManager::ResetSettings();
        // One handler serves the three routes and answers each with a valid, empty board. It runs
        // on a server thread while the test reads the same vector, hence the lock.
        auto record = [this](const httplib::Request& request, httplib::Response& response) {
            std::lock_guard lock(mutex);
            seen.push_back(request);
            response.set_content("{\"stageNumber\":12,\"leaderboardItems\":[]}", "application/json");
        };
        // Routes are registered before Start, so no request can find them missing.
        recorder.Http().Get("/leaderboard", record);
        recorder.Http().Post("/leaderboard", record);
        recorder.Http().Get("/status", record);
        recorder.Start();
    }
    void TearDown() override {
        WebAPIManager::ResetSettings();
        EngineTest::TearDown();
    }
    // Steps frames until at least this many requests have arrived. The lock is taken anew for each
    // check and released between them, so the server can record meanwhile. Never call it while
    // holding the mutex: the check would then lock it a second time on the same thread.
    bool Received(std::size_t count) {
        return StepUntilNetwork([&] {
            std::lock_guard lock(mutex);
            return seen.size() >= count;
        });
    }

    LocalHttpServer recorder;
    // Guards seen, which the server threads fill.
    std::mutex mutex;
    std::vector<httplib::Request> seen;
};

TEST_F(WebAPIManagerTest, FetchCarriesTheCredentialsAndTheModeAsANumber) {
    WebAPIManager::SetSettings(SettingsFor(recorder.Url("/")));
    bool loaded = false;
    WebAPIManager::LoadLeaderboard(
        GameMode::Hiragana, 12, [&](const HTTPResponse&) { loaded = true; }, nullptr);
    // Either callback may be null; the request is still sent.
    WebAPIManager::LoadLeaderboard(GameMode::Kanji, 7, nullptr, nullptr);
    WebAPIManager::CheckConnectivity(nullptr);
    ASSERT_TRUE(Received(3));
    std::lock_guard lock(mutex);
    // The three transfers race one another.
    std::set<std::string> targets;
    for (const auto& request : seen)
        targets.insert(request.target);
    // Comparing sets leaves the order of arrival out of it. Hiragana must travel as 1 and Kanji as
    // 3, not as names.
    EXPECT_EQ(targets, (std::set<std::string>{"/leaderboard?gameModeId=1&stageNumber=12",
                                              "/leaderboard?gameModeId=3&stageNumber=7", "/status"}));
    // 81 bytes of key and secret make 108 characters of Base64.
    const std::string header =
        "Basic "
        "MDEyMzQ1Njc4OWFiY2RlZjAxMjM0NTY3ODlhYmNkZWYwMTIzNDU2NzpmZWRjYmE5ODc2NTQzMjEwZmVkY2JhOTg3NjU0MzI"
        "xMGZlZGNiYTk4";
    // The connectivity check is among these requests, so it must carry the credentials too.
    for (const auto& request : seen)
        EXPECT_EQ(request.get_header_value("Authorization"), header);
}

TEST_F(WebAPIManagerTest, PostWritesTheTimeOneWayInTheHashAndAnotherInTheBody) {
    WebAPIManager::SetSettings(SettingsFor(recorder.Url("/")));
    // 45.0 is the whole-number case: "45" in the hash but "45.0" in the body.
    WebAPIManager::SendLeaderboardAsync("さくら", "player-1", SocialPlatform::Desktop, GameMode::Katakana, 12,
                                        3, 1500, 45.0);
    // The float 12.3 widened to double is not exactly 12.3, so this time shows how many digits
    // each side writes: 15 significant ones in the hash, 12.3000001907349, and 17 in the body,
    // 12.300000190734863.
    WebAPIManager::SendLeaderboardAsync(std::nullopt, "player-1", SocialPlatform::GooglePlayGames,
                                        GameMode::Hiragana, 4, 2, 900, static_cast<double>(12.3f));
    ASSERT_TRUE(Received(2));
    std::lock_guard lock(mutex);
    // The two transfers race; put them in the order they were made.
    if (seen[0].body.find("さくら") == std::string::npos)
        std::swap(seen[0], seen[1]);
    auto texts = TestSettings().hashTexts;
    // The fixed texts enclose and separate the values in this order: user id, platform, stars,
    // score, time, mode, stage. The player name is not part of the hash. Platform and stars are
    // both 3 here; the second post, with 1 and 2, tells them apart.
    std::string hash45 =
        protocol::Digest::Sha1Hex(texts[0] + "player-1" + texts[1] + "3" + texts[2] + "3" + texts[3] +
                                  "1500" + texts[4] + "45" + texts[5] + "2" + texts[6] + "12" + texts[7]);
    // The whole body is compared as text, so the order of its fields is checked as well.
    EXPECT_EQ(seen[0].body,
              "{\"playerName\":\"さくら\",\"socialPlatformUserId\":\"player-1\",\"socialPlatformId\":3,"
              "\"gameModeId\":2,\"stageNumber\":12,\"stars\":3,\"score\":1500,\"time\":45.0,\"hash\":\"" +
                  hash45 + "\"}");
    EXPECT_EQ(seen[0].get_header_value("Content-Type"), "application/json");
    EXPECT_NE(seen[1].body.find("{\"playerName\":null,"), std::string::npos) << seen[1].body;
    EXPECT_NE(seen[1].body.find("\"time\":12.300000190734863,"), std::string::npos) << seen[1].body;
    std::string hash12 =
        protocol::Digest::Sha1Hex(texts[0] + "player-1" + texts[1] + "1" + texts[2] + "2" + texts[3] + "900" +
                                  texts[4] + "12.3000001907349" + texts[5] + "1" + texts[6] + "4" + texts[7]);
    EXPECT_NE(seen[1].body.find(hash12), std::string::npos) << seen[1].body;
}

TEST_F(WebAPIManagerTest, ACommaLocalePostsAHashTheRealServiceAccepts) {
    // Declared before the service so that it is destroyed after it, and the database file outlasts
    // the service using it.
    TempDir database;
    RunningService service("sqlite:" + (database.Path() / "board.sqlite3").string());
    WebAPIManager::SetSettings(SettingsFor(service.BaseUri()));
    const char* before = std::getenv("LC_ALL");
    // The value is copied because a later setenv may invalidate the pointer from getenv. After
    // that the pointer serves only to tell an unset variable from an empty one.
    std::string saved = before ? before : "";
    ::setenv("LC_ALL", "pt_BR.UTF-8", 1);
    // Without the comma in force the test would prove nothing, so it stops here on a system where
    // the locale has no effect.
    ASSERT_EQ(DeviceCulture::GetDecimalSeparator(), ",");
    // The time needs decimals: a whole 45 would be written without a separator and could not show
    // a difference.
    WebAPIManager::SendLeaderboardAsync("Joana", "pt-1", SocialPlatform::Desktop, GameMode::Hiragana, 12, 2,
                                        700, static_cast<double>(12.3f));
    if (before)
        ::setenv("LC_ALL", saved.c_str(), 1);
    else
        ::unsetenv("LC_ALL");
    // The post is fire-and-forget; once nothing is in flight, the board says whether it arrived.
    ASSERT_TRUE(StepUntilNetwork([] { return engine::HttpRequest::GetInFlightCount() == 0; }));
    std::optional<LeaderboardResponse> board;
    WebAPIManager::LoadLeaderboard(
        GameMode::Hiragana, 12, [&](const HTTPResponse& response) { board.emplace(response); }, nullptr);
    ASSERT_TRUE(StepUntilNetwork([&] { return board.has_value(); }));
    ASSERT_EQ(board->GetLeaderboardsItems().size(), 1u);
    EXPECT_EQ(board->GetLeaderboardsItems()[0].GetPlayerName(), "Joana");
    // Exact equality is meant: the widened float must come through the body, the service and its
    // database unchanged.
    EXPECT_EQ(board->GetLeaderboardsItems()[0].GetTime(), static_cast<double>(12.3f));
    // Let go of the kept-alive connection before the service stops.
    engine::HttpRequest::AbortAll();
}

TEST_F(WebAPIManagerTest, MissingSettingWarnsOnceFailsFetchesAndSkipsPosts) {
    engine::LogCapture log;
    TempDir config;
    auto file = config.Path() / "config.json";
    // Everything but the secret.
    auto service = TestSettings();
    // The address points at the recorder on purpose, so a request sent in spite of the missing
    // secret would be seen at the end.
    nlohmann::json section = {{"BASE_URI", recorder.Url("/")}, {"API_KEY", service.apiKey}};
    for (std::size_t i = 0; i < service.hashTexts.size(); ++i)
        section["HASH_TEXT_" + std::to_string(i + 1)] = service.hashTexts[i];
    // The stream is a temporary, closed and flushed at the end of this statement, before the file
    // is loaded.
    std::ofstream(file) << nlohmann::json{{"leaderboard", section}}.dump();
    std::string error;
    ASSERT_TRUE(engine::Config::Load(file, true, error)) << error;

    int fails = 0;
    WebAPIManager::LoadLeaderboard(GameMode::Hiragana, 1, nullptr, [&] { ++fails; });
    EXPECT_EQ(fails, 0) << "a failure is told on a frame, not inside the call";
    WebAPIManager::SendLeaderboardAsync("a", "b", SocialPlatform::Desktop, GameMode::Hiragana, 1, 1, 1, 1.0);
    WebAPIManager::LoadLeaderboard(GameMode::Hiragana, 1, nullptr, [&] { ++fails; });
    StepFrames(5);
    EXPECT_EQ(fails, 2);
    // Two fetches and a post ran into the same missing setting, yet the log holds a single
    // warning. Both fetches still report their failure, as the count of 2 shows.
    EXPECT_EQ(log.Count(engine::LogType::Warning), 1);
    EXPECT_EQ(log.Count("leaderboard.API_SECRET (SORABI_LEADERBOARD_API_SECRET)"), 1);
    // No secret ever reaches the log.
    for (const auto& entry : log.Entries())
        EXPECT_EQ(entry.message.find(service.apiKey), std::string::npos) << entry.message;
    std::lock_guard lock(mutex);
    EXPECT_TRUE(seen.empty());
}

TEST_F(WebAPIManagerTest, SettingsComeFromTheFileWithTheEnvironmentWinning) {
    TempDir config;
    auto file = config.Path() / "config.json";
    auto service = TestSettings();
    // The address is given without its closing slash, to see it added.
    nlohmann::json section = {
        {"BASE_URI", "http://127.0.0.1:1"}, {"API_KEY", service.apiKey}, {"API_SECRET", service.apiSecret}};
    for (std::size_t i = 0; i < service.hashTexts.size(); ++i)
        section["HASH_TEXT_" + std::to_string(i + 1)] = service.hashTexts[i];
    std::ofstream(file) << nlohmann::json{{"leaderboard", section}}.dump();
    std::string error;
    ASSERT_TRUE(engine::Config::Load(file, true, error)) << error;

    std::string problem;
    auto settings = LeaderboardSettings::FromConfiguration(problem);
    ASSERT_TRUE(settings) << problem;
    // The root address always ends in "/", so endpoints append cleanly.
    EXPECT_EQ(settings->baseUri, "http://127.0.0.1:1/");
    ::setenv("SORABI_LEADERBOARD_BASE_URI", recorder.Url("/").c_str(), 1);
    ::setenv("SORABI_LEADERBOARD_HASH_TEXT_2", "too short", 1);
    // The configuration file is not loaded again, so the changed result shows that the environment
    // is consulted on each call. The replacement text has 9 characters where 27 are required, and
    // the message names the setting both ways it can be given.
    settings = LeaderboardSettings::FromConfiguration(problem);
    EXPECT_FALSE(settings);
    EXPECT_EQ(problem, "leaderboard.HASH_TEXT_2 (SORABI_LEADERBOARD_HASH_TEXT_2) must be 27 characters long");
    ::unsetenv("SORABI_LEADERBOARD_HASH_TEXT_2");
    // With the short text removed, the file's own value counts again, while the address still
    // comes from the environment.
    settings = LeaderboardSettings::FromConfiguration(problem);
    ::unsetenv("SORABI_LEADERBOARD_BASE_URI");
    // Checked only after both variables are removed, so a failure here cannot leave them set for
    // later tests.
    ASSERT_TRUE(settings) << problem;
    EXPECT_EQ(settings->baseUri, recorder.Url("/"));
}

// A service that answers what no service of ours would: nested past any meaning, longer than any board,
// or nothing at all. The game goes on each time, and what it keeps stays bounded.
class HostileServiceTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        WebAPIManager::ResetSettings();
    }
    void TearDown() override {
        // Drops requests still under way, so that none runs on into the next test. Tests that own
        // a server also abort at their end, because that server is destroyed before TearDown runs.
        engine::HttpRequest::AbortAll();
        WebAPIManager::ResetSettings();
        EngineTest::TearDown();
    }
    void Post() {
        WebAPIManager::SendLeaderboardAsync("Ana", "u-1", SocialPlatform::Desktop, GameMode::Hiragana, 3, 2,
                                            500, 41.5);
    }
    // Waits for either callback, so a failed fetch ends the wait at once and gives no board. The
    // callbacks write to local variables, which is why the function must not return while an
    // answer is still expected under normal conditions.
    std::optional<LeaderboardResponse> Fetch() {
        std::optional<LeaderboardResponse> board;
        bool failed = false;
        WebAPIManager::LoadLeaderboard(
            GameMode::Hiragana, 3, [&](const HTTPResponse& response) { board.emplace(response); },
            [&] { failed = true; });
        EXPECT_TRUE(StepUntilNetwork([&] { return board.has_value() || failed; }));
        EXPECT_FALSE(failed);
        return board;
    }
};

TEST_F(HostileServiceTest, ErrorListNestedEightyThousandDeepIsReadAsNoErrors) {
    constexpr int depth = 80000;
    // The brackets balance, so this is well-formed JSON whose only peculiarity is its depth; a
    // reader that recursed once per level could exhaust the stack.
    const std::string deep =
        "{\"erros\":" + std::string(depth, '[') + std::string(depth, ']') + ",\"leaderboardItems\":[]}";
    LocalHttpServer server;
    int posts = 0;
    auto answer = [&](const httplib::Request& request, httplib::Response& response) {
        posts += request.method == "POST";
        response.set_content(deep, "application/json");
    };
    server.Http().Get("/leaderboard", answer);
    server.Http().Post("/leaderboard", answer);
    server.Start();
    WebAPIManager::SetSettings(SettingsFor(server.Url("/")));

    auto board = Fetch();
    ASSERT_TRUE(board);
    EXPECT_FALSE(board->HasErrors());
    EXPECT_TRUE(board->GetLeaderboardsItems().empty());
    // The post's answer is read too, though nobody looks at it.
    Post();
    ASSERT_TRUE(StepUntilNetwork([] { return engine::HttpRequest::GetInFlightCount() == 0; }));
    StepFrames(2);
    EXPECT_EQ(posts, 1);
    engine::HttpRequest::AbortAll();  // before the server waits out the kept-alive connection
}

TEST_F(HostileServiceTest, BoardOfThreeHundredThousandItemsKeepsTheHundredABoardHolds) {
    std::string items = "{\"stageNumber\":3,\"leaderboardItems\":[";
    // One item of 11 characters and 349491 of 3 make, with the frame around them, 1048523 bytes.
    // The assertion below keeps the text under the body limit, so the cap on rows is what gets
    // tested and not a refused body.
    for (int i = 0; i < 349492; ++i)
        items += i == 0 ? "{\"score\":0}" : ",{}";
    items += "]}";
    ASSERT_LT(items.size(), engine::HttpRequest::MAX_BODY_BYTES);
    LocalHttpServer server;
    server.Http().Get("/leaderboard", [&](const httplib::Request&, httplib::Response& response) {
        response.set_content(items, "application/json");
    });
    server.Start();
    WebAPIManager::SetSettings(SettingsFor(server.Url("/")));

    auto board = Fetch();
    ASSERT_TRUE(board);
    ASSERT_EQ(board->GetLeaderboardsItems().size(), protocol::Board::MAX_ROWS);
    // The items carry no rank of their own, so the last one kept has its rank from its position.
    EXPECT_EQ(board->GetLeaderboardsItems().back().GetRankPosition(), 100);
    EXPECT_EQ(board->GetStageNumber(), 3);
    engine::HttpRequest::AbortAll();
}

TEST_F(HostileServiceTest, PostToAServiceThatNeverAnswersEndsWithItsTimeOut) {
    SilentServer silent;
    WebAPIManager::SetSettings(SettingsFor(silent.Url("/")));
    Post();
    Post();
    // Shows that the server took a connection. Had it been refused, the posts would also leave the
    // in-flight count, but without any time-out being tested.
    ASSERT_TRUE(StepUntilNetwork([&] { return silent.AcceptedCount() >= 1; }));
    EXPECT_EQ(engine::HttpRequest::GetInFlightCount(), 2);
    // A minute of game time: twice what a post may take.
    EXPECT_TRUE(StepUntilNetwork([] { return engine::HttpRequest::GetInFlightCount() == 0; }));
}

}  // namespace
}  // namespace sorabi::test
