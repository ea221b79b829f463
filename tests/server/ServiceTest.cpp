#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <limits>
#include <thread>
#include <vector>

#include "ServiceFixture.h"
#include "protocol/Digest.h"
#include "protocol/HashText.h"
#include "protocol/JsonForms.h"

namespace sorabi::test {
namespace {

using protocol::JsonForms;

TEST_P(ServiceTest, PostedResultIsRankedWithItsExactValues) {
    // 12.3f widened to double is about 12.30000019, not 12.3. The exact comparison of the time
    // below fails if JSON or the store rounds it to fewer digits.
    auto post = MakePost("player-a", "さくら", 3, 1500, static_cast<double>(12.3f));
    ASSERT_EQ(Post(post), 200);
    protocol::Board board = Fetch();
    EXPECT_EQ(board.stageNumber, 12);
    ASSERT_EQ(board.items.size(), 1u);
    EXPECT_EQ(board.items[0].rankingPosition, 1);
    EXPECT_EQ(board.items[0].playerName, "さくら");
    EXPECT_EQ(board.items[0].stars, 3);
    EXPECT_EQ(board.items[0].score, 1500);
    EXPECT_EQ(board.items[0].time, static_cast<double>(12.3f));
    // The id is assigned by the service, so the test can demand a positive number but no
    // particular value.
    EXPECT_GT(board.items[0].playerId, 0);
    // Boards are per mode and per stage.
    EXPECT_TRUE(Fetch(2, 12).items.empty());
    EXPECT_TRUE(Fetch(1, 13).items.empty());
}

TEST_P(ServiceTest, KeepsEachPlayersBestResult) {
    struct Case {
        const char* why;
        int stars1, score1;
        double time1;
        int stars2, score2;
        double time2;
        int keptStars, keptScore;
        double keptTime;
    };
    // Columns are the first post, the second post and the result that must remain, each as stars,
    // score and time. The rows test one rule at a time: stars decide first, then score, and time
    // counts only when both are equal.
    const Case cases[] = {
        {"more stars wins over a higher score", 2, 2000, 40.0, 3, 100, 50.0, 3, 100, 50.0},
        {"fewer stars never replace", 3, 100, 50.0, 2, 2000, 10.0, 3, 100, 50.0},
        {"a higher score wins at equal stars", 2, 100, 10.0, 2, 200, 60.0, 2, 200, 60.0},
        {"a lower score never replaces", 2, 200, 60.0, 2, 100, 10.0, 2, 200, 60.0},
        {"a shorter time wins at equal stars and score", 2, 100, 30.0, 2, 100, 20.5, 2, 100, 20.5},
        {"a longer time never replaces", 2, 100, 20.5, 2, 100, 30.0, 2, 100, 20.5},
    };
    // The cases use stages 1 to 6 in turn, so a result kept for player "p" in one case can't
    // influence the next.
    int stage = 1;
    for (const Case& c : cases) {
        ASSERT_EQ(Post(MakePost("p", "first", c.stars1, c.score1, c.time1, 1, stage)), 200);
        // Same user id, mode and stage, so this post competes with the first one. A result that
        // loses is still answered with 200, not with an error.
        ASSERT_EQ(Post(MakePost("p", "renamed", c.stars2, c.score2, c.time2, 1, stage)), 200);
        protocol::Board board = Fetch(1, stage);
        // A second post must update the player's row, never add another one.
        ASSERT_EQ(board.items.size(), 1u) << c.why;
        EXPECT_EQ(board.items[0].stars, c.keptStars) << c.why;
        EXPECT_EQ(board.items[0].score, c.keptScore) << c.why;
        EXPECT_EQ(board.items[0].time, c.keptTime) << c.why;
        // The shown name follows the latest post, kept result or not.
        EXPECT_EQ(board.items[0].playerName, "renamed") << c.why;
        ++stage;
    }
}

TEST_P(ServiceTest, OrdersPlayersAndReturnsTheTopHundred) {
    // 105 players with distinct results; best first is stars desc, score desc, time asc.
    std::vector<std::thread> posters;
    std::atomic<int> failures{0};
    // More posters than commit slots, so posts wait for one another's commits.
    for (int t = 0; t < 16; ++t) {
        posters.emplace_back([&, t] {
            for (int i = t; i < 105; i += 16) {
                int stars = 1 + i % 3;
                auto post = MakePost("user-" + std::to_string(i), "n" + std::to_string(i), stars,
                                     10 * (i % 7), 10.0 + i);
                if (Post(post) != 200)
                    ++failures;
            }
        });
    }
    for (auto& poster : posters)
        poster.join();
    ASSERT_EQ(failures, 0);
    protocol::Board board = Fetch();
    ASSERT_EQ(board.items.size(), 100u);
    for (std::size_t i = 0; i < board.items.size(); ++i) {
        EXPECT_EQ(board.items[i].rankingPosition, static_cast<int>(i) + 1);
        if (i == 0)
            continue;
        const auto& a = board.items[i - 1];
        const auto& b = board.items[i];
        bool ordered = a.stars > b.stars || (a.stars == b.stars && a.score > b.score) ||
                       (a.stars == b.stars && a.score == b.score && a.time <= b.time);
        EXPECT_TRUE(ordered) << "rank " << i << " above rank " << i + 1;
    }
}

TEST_P(ServiceTest, PlayerIdsBelongToPlatformAndUserTogether) {
    // The last argument is the platform: 3, then 1, then 3 again, with one user id throughout.
    // Differing stars fix the order on stage 12, so items[0] is the platform 3 player.
    ASSERT_EQ(Post(MakePost("same-id", "on desktop", 3, 10, 10.0, 1, 12, 3)), 200);
    ASSERT_EQ(Post(MakePost("same-id", "on play games", 2, 10, 10.0, 1, 12, 1)), 200);
    ASSERT_EQ(Post(MakePost("same-id", "on desktop", 1, 10, 10.0, 1, 13, 3)), 200);
    protocol::Board board = Fetch();
    ASSERT_EQ(board.items.size(), 2u);
    EXPECT_NE(board.items[0].playerId, board.items[1].playerId);
    protocol::Board other = Fetch(1, 13);
    ASSERT_EQ(other.items.size(), 1u);
    // The same platform and user on another stage must get the same player id, so ids belong to
    // the player and not to the result.
    EXPECT_EQ(other.items[0].playerId, board.items[0].playerId);
}

TEST_P(ServiceTest, SqlTextInTheNameIsStoredLiterally) {
    const std::string names[] = {"Robert'); DROP TABLE results;--", "' OR '1'='1", "$1 ?1 \\ \" %",
                                 "名前は; DELETE FROM players"};
    int i = 0;
    for (const std::string& name : names) {
        // Scores fall from 100 to 97 so that the board comes back in the order of the array, and
        // names[k] can be compared with items[k].
        ASSERT_EQ(Post(MakePost("u" + std::to_string(i), name, 3, 100 - i, 10.0)), 200) << name;
        ++i;
    }
    protocol::Board board = Fetch();
    ASSERT_EQ(board.items.size(), 4u);
    for (std::size_t k = 0; k < 4; ++k)
        EXPECT_EQ(board.items[k].playerName, names[k]);
}

TEST_P(ServiceTest, WrongCredentialsAreRefusedAndStoreNothing) {
    auto settings = TestSettings();
    // A valid post with a correct hash, so a refusal can come only from the header.
    const std::string body = JsonForms::WritePost(MakePost("intruder", "x", 3, 99999, 1.0));
    // The empty entry makes PostRaw send no header. Other entries leave the pair unencoded, change
    // the scheme, add one character to the secret, or encode key and secret without the colon
    // between them.
    const std::string refused[] = {
        "",
        Authorization(settings.apiKey, "0000000000000000000000000000000000000000"),
        Authorization("0000000000000000000000000000000000000000", settings.apiSecret),
        Authorization(settings.apiKey, settings.apiSecret + "0"),
        Authorization(settings.apiKey, ""),
        "Basic " + settings.apiKey + ":" + settings.apiSecret,
        "Bearer " + settings.apiSecret,
        "basic " + GoodAuthorization().substr(6),
        "Basic " + protocol::Digest::Base64Encode(settings.apiKey + settings.apiSecret),
        "Basic !!!!",
    };
    for (const std::string& header : refused) {
        auto result = PostRaw(body, header);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, 401) << header;
        EXPECT_FALSE(JsonForms::ReadErrors(result->body).empty()) << result->body;
        EXPECT_EQ(result->get_header_value("WWW-Authenticate"), "Basic realm=\"sorabi-leaderboard\"");
    }
    // Reading needs the same credentials as posting, so one refused header is tried on a GET as
    // well.
    httplib::Headers wrong{{"Authorization", refused[1]}};
    auto get = Client().Get("/leaderboard?gameModeId=1&stageNumber=12", wrong);
    ASSERT_TRUE(get);
    EXPECT_EQ(get->status, 401);
    // Fetch uses good credentials, so an empty board shows that none of the refused posts was
    // stored.
    EXPECT_TRUE(Fetch().items.empty());
}

TEST_P(ServiceTest, BadPostsGetTheirReasonAndLoseNothingStored) {
    ASSERT_EQ(Post(MakePost("keeper", "kept", 2, 500, 30.0)), 200);

    auto post = MakePost("cheat", "c", 1, 10, 30.0);
    auto tampered = post;
    tampered.score = 99999;  // the old hash stays
    auto rehashed = [](protocol::LeaderboardPost p) {
        p.hash = protocol::HashText::Compute(TestSettings().hashTexts, p, '.');
        return JsonForms::WritePost(p);
    };
    auto with = [&](auto change) {
        auto p = post;
        change(p);
        return rehashed(p);
    };
    std::string longName(65, 'x');
    std::string longestName;
    for (int i = 0; i < 64; ++i)
        longestName += "あ";
    struct Case {
        const char* why;
        std::string body;
        const char* named;
    };
    const Case cases[] = {
        {"modified body with the old hash", JsonForms::WritePost(tampered), "hash"},
        {"made-up hash",
         [&] {
             auto p = post;
             p.hash = std::string(40, 'a');
             return JsonForms::WritePost(p);
         }(),
         "hash"},
        {"stage of 2^31",
         [&] {
             std::string b = rehashed(post);
             return b.replace(b.find("\"stageNumber\":12"), 16, "\"stageNumber\":2147483648");
         }(),
         "stageNumber"},
        {"stage 0", with([](auto& p) { p.stageNumber = 0; }), "stageNumber"},
        {"game mode 4", with([](auto& p) { p.gameModeId = 4; }), "gameModeId"},
        {"game mode 0", with([](auto& p) { p.gameModeId = 0; }), "gameModeId"},
        {"no stars", with([](auto& p) { p.stars = 0; }), "stars"},
        {"four stars", with([](auto& p) { p.stars = 4; }), "stars"},
        {"negative score", with([](auto& p) { p.score = -1; }), "score"},
        {"zero time", with([](auto& p) { p.time = 0.0; }), "time"},
        {"negative time", with([](auto& p) { p.time = -5.0; }), "time"},
        {"unknown platform", with([](auto& p) { p.socialPlatformId = -1; }), "socialPlatformId"},
        {"empty user id", with([](auto& p) { p.socialPlatformUserId = ""; }), "socialPlatformUserId"},
        {"name of 65 characters", with([&](auto& p) { p.playerName = longName; }), "playerName"},
        {"NUL in the name", with([](auto& p) { p.playerName = std::string("a\0b", 3); }), "playerName"},
        {"newline in the name", with([](auto& p) { p.playerName = "a\nb"; }), "playerName"},
        {"next line (U+0085) in the name", with([](auto& p) {
             p.playerName =
                 "a\xC2\x85"
                 "b";
         }),
         "playerName"},
        {"invalid UTF-8 in the name", "{\"playerName\":\"\xC3\x28\",\"socialPlatformUserId\":\"u\"}", "JSON"},
        {"lone surrogate escape", "{\"playerName\":\"\\udc00\"}", "JSON"},
        {"stars as text",
         [&] {
             std::string b = rehashed(post);
             return b.replace(b.find("\"stars\":1"), 9, "\"stars\":\"1\"");
         }(),
         "stars"},
        {"stars as true",
         [&] {
             std::string b = rehashed(post);
             return b.replace(b.find("\"stars\":1"), 9, "\"stars\":true");
         }(),
         "stars"},
        {"score as 2.5",
         [&] {
             std::string b = rehashed(post);
             return b.replace(b.find("\"score\":10"), 10, "\"score\":2.5");
         }(),
         "score"},
        {"malformed JSON", "{\"playerName\":", "JSON"},
        {"an array", "[]", "object"},
        {"empty body", "", "JSON"},
    };
    for (const Case& c : cases) {
        auto result = PostRaw(c.body);
        ASSERT_TRUE(result) << c.why;
        EXPECT_EQ(result->status, 400) << c.why;
        auto errors = JsonForms::ReadErrors(result->body);
        ASSERT_FALSE(errors.empty()) << c.why << ": " << result->body;
        std::string all;
        for (const auto& e : errors)
            all += e + ";";
        EXPECT_NE(all.find(c.named), std::string::npos) << c.why << ": " << all;
    }
    // A name of exactly 64 characters is fine.
    EXPECT_EQ(Post(MakePost("long", longestName, 1, 1, 99.0)), 200);

    protocol::Board board = Fetch();
    ASSERT_EQ(board.items.size(), 2u);
    EXPECT_EQ(board.items[0].playerName, "kept");
    EXPECT_EQ(board.items[0].score, 500);
    EXPECT_EQ(board.items[1].playerName, longestName);
}

TEST_P(ServiceTest, HashWithADecimalCommaIsAccepted) {
    // The time needs a fraction here, otherwise the decimal separator would make no difference to
    // the hashed text.
    auto post = MakePost("comma", "virgule", 2, 300, static_cast<double>(12.3f));
    post.hash = protocol::HashText::Compute(TestSettings().hashTexts, post, ',');
    EXPECT_EQ(Post(post), 200);
    ASSERT_EQ(Fetch().items.size(), 1u);
}

TEST_P(ServiceTest, BodyOverSixteenKibibytesIsRefusedWith413) {
    auto post = MakePost("big", "b", 1, 1, 1.0);
    std::string body = JsonForms::WritePost(post);
    // Index 1 is just behind the opening brace, so the body stays valid JSON. The padding alone is
    // 16384 characters, and the rest of the post takes it over the limit.
    body.insert(1, "\"padding\":\"" + std::string(16 * 1024, 'x') + "\",");
    auto result = PostRaw(body);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 413);
    EXPECT_FALSE(JsonForms::ReadErrors(result->body).empty()) << result->body;

    // Exactly at the limit is read (and here refused only for its content).
    std::string atLimit = JsonForms::WritePost(post);
    atLimit.insert(1, "\"padding\":\"\",");
    // The brace and the 11 characters before the value fill indexes 0 to 11, so index 12 is the
    // closing quote and the filler lands inside the padding string. Its length is computed before
    // the insert, which brings the body to exactly 16384 bytes.
    atLimit.insert(12, std::string(16 * 1024 - atLimit.size(), 'x'));
    ASSERT_EQ(atLimit.size(), 16u * 1024);
    auto fits = PostRaw(atLimit);
    ASSERT_TRUE(fits);
    // The extra "padding" member is ignored and the hash covers the post's own fields, so the post
    // is accepted.
    EXPECT_EQ(fits->status, 200) << fits->body;
}

TEST_P(ServiceTest, BoardQueryMustBeTwoPlainNumbersInRange) {
    httplib::Headers headers{{"Authorization", GoodAuthorization()}};
    // Covers missing parameters, values out of range and numbers in other notations. %2B1 decodes
    // to "+1" and %2012 to " 12", so a sign or a leading space is refused too; 2147483648 is one
    // more than an int can hold.
    const char* bad[] = {"",
                         "?gameModeId=1",
                         "?stageNumber=1",
                         "?gameModeId=hiragana&stageNumber=1",
                         "?gameModeId=4&stageNumber=1",
                         "?gameModeId=1&stageNumber=0",
                         "?gameModeId=1&stageNumber=-1",
                         "?gameModeId=1&stageNumber=%2B1",
                         "?gameModeId=1&stageNumber=1e3",
                         "?gameModeId=1&stageNumber=0x10",
                         "?gameModeId=1&stageNumber=2147483648",
                         "?gameModeId=1&stageNumber=99999999999999999999",
                         "?gameModeId=1&stageNumber=%2012"};
    for (const char* query : bad) {
        auto result = Client().Get(std::string("/leaderboard") + query, headers);
        ASSERT_TRUE(result) << query;
        EXPECT_EQ(result->status, 400) << query;
        EXPECT_FALSE(JsonForms::ReadErrors(result->body).empty()) << query;
    }
    // The largest int is still a valid stage. A stage without results gives 200, not an error.
    auto top = Client().Get("/leaderboard?gameModeId=3&stageNumber=2147483647", headers);
    ASSERT_TRUE(top);
    EXPECT_EQ(top->status, 200);
}

TEST_P(ServiceTest, StatusNeedsCredentialsAndConfigServesTheSettingsValues) {
    auto anonymous = Client().Get("/status");
    ASSERT_TRUE(anonymous);
    EXPECT_EQ(anonymous->status, 401);
    httplib::Headers headers{{"Authorization", GoodAuthorization()}};
    auto status = Client().Get("/status", headers);
    ASSERT_TRUE(status);
    EXPECT_EQ(status->status, 200);

    // Sent without an Authorization header: unlike /status, /config answers anyone.
    auto config = Client().Get("/config");
    ASSERT_TRUE(config);
    EXPECT_EQ(config->status, 200);
    EXPECT_EQ(config->body, "{\"ftue_enabled\":\"true\"}");
    EXPECT_EQ(config->get_header_value("Content-Type"), "application/json");

    // Credentials are included so that the unknown path itself is what gets refused, with 404 and
    // a readable error body.
    auto unknown = Client().Get("/nothing-here", headers);
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->status, 404);
    EXPECT_FALSE(JsonForms::ReadErrors(unknown->body).empty());
}

// One SQLite file belongs to one service; sharing is what PostgreSQL is for.
class PostgresServiceTest : public ServiceTest {};

TEST_P(PostgresServiceTest, SeveralInstancesServeOneDatabase) {
    // The fixture already runs one service on this database, and this adds another. It is a local,
    // so it is gone before TearDown stops the first.
    RunningService second(database);
    ASSERT_EQ(Post(MakePost("a", "from the first", 2, 100, 20.0)), 200);
    httplib::Client other("127.0.0.1", second.Port());
    httplib::Headers headers{{"Authorization", GoodAuthorization()}};
    auto posted =
        other.Post("/leaderboard", headers,
                   JsonForms::WritePost(MakePost("b", "from the second", 3, 50, 20.0)), "application/json");
    ASSERT_TRUE(posted);
    EXPECT_EQ(posted->status, 200);
    auto fetched = other.Get("/leaderboard?gameModeId=1&stageNumber=12", headers);
    ASSERT_TRUE(fetched);
    auto board = JsonForms::ReadBoard(fetched->body);
    ASSERT_EQ(board.items.size(), 2u);
    // Read through the second service, the board holds both posts. Three stars with score 50 rank
    // above two stars with score 100, and the Fetch below must find both rows through the first
    // service.
    EXPECT_EQ(board.items[0].playerName, "from the second");
    EXPECT_EQ(Fetch().items.size(), 2u);
}

TEST_P(ServiceTest, ACachedBoardIsServedWhileEveryWorkerWaitsAndAPostStillRenewsIt) {
    if (IsPostgres())
        GTEST_SKIP() << "the database is held by a SQLite lock here";
    server::ServiceSettings settings = TestSettings();
    settings.workers = 1;
    service.reset();
    service = std::make_unique<RunningService>(database, settings);
    port = service->Port();
    ASSERT_EQ(Post(MakePost("a", "first", 2, 100, 10.0)), 200);
    ASSERT_EQ(Fetch().items.size(), 1u);

    // Another writer holds the database, so the one worker waits inside the next post.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(database.substr(7).c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    std::atomic<int> posted{0};
    std::thread poster([&] { posted = Post(MakePost("b", "second", 3, 50, 20.0)); });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));

    httplib::Client client = Client();
    client.set_read_timeout(2);
    auto began = std::chrono::steady_clock::now();
    auto cached = client.Get("/leaderboard?gameModeId=1&stageNumber=12",
                             httplib::Headers{{"Authorization", GoodAuthorization()}});
    auto took = std::chrono::steady_clock::now() - began;
    // Refusals are still the worker's: wrong credentials are not answered from the cache.
    auto refused = client.Get("/leaderboard?gameModeId=1&stageNumber=12",
                              httplib::Headers{{"Authorization", "Basic d3Jvbmc6d3Jvbmc="}});
    EXPECT_FALSE(refused && refused->status == 200);
    EXPECT_EQ(posted.load(), 0);
    EXPECT_EQ(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    poster.join();
    ASSERT_TRUE(cached) << "the cached board waited for the busy worker";
    EXPECT_LT(took, std::chrono::seconds(1));
    EXPECT_EQ(cached->status, 200);
    EXPECT_EQ(JsonForms::ReadBoard(cached->body).items.size(), 1u);
    EXPECT_EQ(posted.load(), 200);
    protocol::Board board = Fetch();
    ASSERT_EQ(board.items.size(), 2u);
    EXPECT_EQ(board.items[0].playerName, "second");
}

// A TEST_P runs only where its suite is instantiated. BackendName supplies the last part of the
// test name; PostgreSQL runs are skipped when the cluster can't start.
INSTANTIATE_TEST_SUITE_P(Stores, ServiceTest, ::testing::Values("sqlite", "postgresql"), BackendName);
INSTANTIATE_TEST_SUITE_P(Stores, PostgresServiceTest, ::testing::Values("postgresql"), BackendName);

}  // namespace
}  // namespace sorabi::test
