/*
 * Checks what is left when a process dies or hangs without warning. A service killed under load
 * must still hold each result it had answered with 200, and a service whose PostgreSQL is killed
 * or frozen must answer with an error in bounded time. The PostgreSQL tests start a cluster of
 * their own, because they kill or freeze it.
 */
#include <atomic>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "ServiceFixture.h"
#include "protocol/JsonForms.h"
#include "support/ServiceProcess.h"

namespace sorabi::test {
namespace {

// Eight threads post until the kill, and a result counts only once its 200 has arrived. Each post
// uses one number as both stage and score, so after the restart the board of stage 57 must hold
// exactly one item, with score 57.
TEST_P(ServiceTest, KilledMidLoadKeepsEveryResultItAnswered) {
    auto config = WriteServiceConfig(dir->Path());
    std::set<int> answered;
    {
        ServiceProcess process(config, database);
        ASSERT_GT(process.Port(), 0) << "the service did not start";
        std::mutex mutex;
        std::atomic<int> next{1};
        std::atomic<int> count{0};
        std::vector<std::thread> posters;
        for (int t = 0; t < 8; ++t) {
            posters.emplace_back([&, t] {
                httplib::Client client("127.0.0.1", process.Port());
                client.set_read_timeout(5);
                httplib::Headers headers{{"Authorization", GoodAuthorization()}};
                for (;;) {
                    // The atomic increment gives no number twice, so no two posts share a board.
                    int stage = next++;
                    auto post = MakePost("killer-" + std::to_string(t), "k", 2, stage, 30.0, 1, stage);
                    auto result = client.Post("/leaderboard", headers, protocol::JsonForms::WritePost(post),
                                              "application/json");
                    // This is how a poster ends once the process is gone. Its last post is not
                    // recorded: it may or may not have been stored, and the test claims nothing
                    // about it.
                    if (!result || result->status != 200)
                        return;
                    std::lock_guard lock(mutex);
                    answered.insert(stage);
                    ++count;
                }
            });
        }
        while (count < 300)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // The kill has to come before the joins, since a poster loops until a request fails.
        process.Kill();
        for (auto& poster : posters)
            poster.join();
    }
    ASSERT_GE(answered.size(), 300u);

    ServiceProcess again(config, database);
    ASSERT_GT(again.Port(), 0) << "the service did not start on the killed one's database";
    httplib::Client client("127.0.0.1", again.Port());
    httplib::Headers headers{{"Authorization", GoodAuthorization()}};
    std::vector<int> lost;
    for (int stage : answered) {
        auto result = client.Get("/leaderboard?gameModeId=1&stageNumber=" + std::to_string(stage), headers);
        ASSERT_TRUE(result);
        auto board = protocol::JsonForms::ReadBoard(result->body);
        if (board.items.size() != 1 || board.items[0].score != stage)
            lost.push_back(stage);
    }
    // GoogleTest builds the message only on failure, so front() is not reached while the vector is
    // empty.
    EXPECT_TRUE(lost.empty()) << lost.size() << " answered results lost, the first at stage " << lost.front();
}

// A SQLite file cannot go away underneath; a database server can.
class PostgresKillTest : public ServiceTest {};

TEST_P(PostgresKillTest, DatabaseGoneAnswers500WithItsReason) {
    ASSERT_EQ(Post(MakePost("before", "b", 1, 1, 1.0)), 200);
    // A cluster of this test's own, so the shared one stays up for the others.
    std::string whyNot;
    auto own = PostgresCluster::Start(whyNot);
    ASSERT_TRUE(own) << whyNot;
    std::string address = own->CreateDatabase();
    RunningService doomed(address);
    // The service has already started on this database, so the loss hits a running service, not
    // its start.
    own->Kill();
    httplib::Client client("127.0.0.1", doomed.Port());
    httplib::Headers headers{{"Authorization", GoodAuthorization()}};
    auto post =
        client.Post("/leaderboard", headers, protocol::JsonForms::WritePost(MakePost("x", "x", 1, 1, 1.0)),
                    "application/json");
    ASSERT_TRUE(post);
    EXPECT_EQ(post->status, 500);
    auto errors = protocol::JsonForms::ReadErrors(post->body);
    ASSERT_EQ(errors.size(), 1u) << post->body;
    EXPECT_EQ(errors[0], "the database did not answer");
    auto get = client.Get("/leaderboard?gameModeId=1&stageNumber=12", headers);
    ASSERT_TRUE(get);
    EXPECT_EQ(get->status, 500);
}

TEST_P(PostgresKillTest, FrozenDatabaseTurnsInto500sWithinFiveSecondsAndIsUsedAgainOnceItThaws) {
    std::string whyNot;
    auto own = PostgresCluster::Start(whyNot);
    ASSERT_TRUE(own) << whyNot;
    RunningService service(own->CreateDatabase());
    httplib::Headers headers{{"Authorization", GoodAuthorization()}};
    auto post = [&](int stage) {
        httplib::Client client("127.0.0.1", service.Port());
        // Longer than the five seconds allowed below, so a late answer is measured instead of
        // being cut off by the client.
        client.set_read_timeout(20);
        auto result =
            client.Post("/leaderboard", headers,
                        protocol::JsonForms::WritePost(MakePost("frozen", "f", 1, stage, 1.0, 1, stage)),
                        "application/json");
        // No answer at all becomes -1, which matches no accepted status.
        return result ? result->status : -1;
    };
    ASSERT_EQ(post(1), 200);

    own->Freeze();
    // More requests than workers, so some also wait for a worker.
    constexpr int REQUESTS = 24;
    // Sized before the threads start: each writes only its own element, so no lock is needed and
    // nothing reallocates under them.
    std::vector<int> statuses(REQUESTS);
    std::vector<double> seconds(REQUESTS);
    std::vector<std::thread> clients;
    for (int i = 0; i < REQUESTS; ++i) {
        clients.emplace_back([&, i] {
            auto start = std::chrono::steady_clock::now();
            // Even numbers post and odd ones read, twelve of each, so both paths meet the frozen
            // database.
            if (i % 2 == 0) {
                statuses[static_cast<std::size_t>(i)] = post(100 + i);
            } else {
                httplib::Client client("127.0.0.1", service.Port());
                client.set_read_timeout(20);
                auto result = client.Get("/leaderboard?gameModeId=1&stageNumber=1", headers);
                statuses[static_cast<std::size_t>(i)] = result ? result->status : -1;
            }
            seconds[static_cast<std::size_t>(i)] =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        });
    }
    // Joined before the thaw, so each request has to end while the database is still frozen.
    for (auto& client : clients)
        client.join();
    own->Thaw();
    for (int i = 0; i < REQUESTS; ++i) {
        auto k = static_cast<std::size_t>(i);
        EXPECT_TRUE(statuses[k] == 500 || statuses[k] == 503) << "request " << i << ": " << statuses[k];
        EXPECT_LT(seconds[k], 5.0) << "request " << i;
    }
    // The connections that timed out were dropped; fresh ones serve again.
    int status = 0;
    // Tries up to 20 times with 100 ms between failures, about two seconds of pauses, because a
    // first post may still meet a broken connection.
    for (int attempt = 0; attempt < 20 && status != 200; ++attempt) {
        status = post(2);
        if (status != 200)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_EQ(status, 200);
    // The operator sees what happened.
    httplib::Client client("127.0.0.1", service.Port());
    auto metrics = client.Get("/metrics", headers);
    ASSERT_TRUE(metrics);
    // A non-zero count shows as the absence of the zero line. A count of 10 does not match it,
    // since the space before the 0 is part of the text searched for.
    EXPECT_EQ(metrics->body.find("sorabi_database_errors_total 0\n"), std::string::npos) << metrics->body;
}

// GoogleTest treats a derived fixture as a suite of its own, which needs its own instantiation;
// the single value keeps SQLite out of these tests.
INSTANTIATE_TEST_SUITE_P(Stores, PostgresKillTest, ::testing::Values("postgresql"), BackendName);

}  // namespace
}  // namespace sorabi::test
