/*
 * Starts a fresh leaderboard service for a test and wraps the HTTP calls made to it. SetUp picks
 * the store from the test parameter, a new PostgreSQL database or a SQLite file in a temporary
 * directory, then starts the service and records its port. Post goes through PostRaw, and both
 * PostRaw and Fetch build a new Client, which needs that port.
 */
#include "ServiceFixture.h"

#include "protocol/Digest.h"

namespace sorabi::test {

PostgresCluster* SharedCluster(std::string& whyNot) {
    static std::string reason;
    // Runs once per program, so a failed start is remembered and not tried again. The reason must
    // be declared first because Start fills it in.
    static std::optional<PostgresCluster> cluster = PostgresCluster::Start(reason);
    whyNot = reason;
    return cluster ? &*cluster : nullptr;
}

void ServiceTest::SetUp() {
    dir = std::make_unique<TempDir>();
    if (IsPostgres()) {
        std::string whyNot;
        PostgresCluster* cluster = SharedCluster(whyNot);
        // The skip returns from SetUp with service still null, which the reset in TearDown
        // accepts.
        if (cluster == nullptr)
            GTEST_SKIP() << "PostgreSQL: " << whyNot;
        database = cluster->CreateDatabase();
    } else {
        database = "sqlite:" + (dir->Path() / "leaderboard.sqlite3").string();
    }
    service = std::make_unique<RunningService>(database);
    port = service->Port();
}

void ServiceTest::TearDown() {
    service.reset();
}

httplib::Client ServiceTest::Client() const {
    httplib::Client client("127.0.0.1", port);
    client.set_connection_timeout(5);
    client.set_read_timeout(10);
    return client;
}

httplib::Result ServiceTest::PostRaw(const std::string& body, const std::string& authorization) {
    httplib::Headers headers;
    // An empty string sends no Authorization header at all.
    if (!authorization.empty())
        headers.emplace("Authorization", authorization);
    return Client().Post("/leaderboard", headers, body, "application/json");
}

int ServiceTest::Post(const protocol::LeaderboardPost& post) {
    auto result = PostRaw(protocol::JsonForms::WritePost(post));
    // -1 stands for no response, so it can't be mistaken for an HTTP status.
    return result ? result->status : -1;
}

protocol::Board ServiceTest::Fetch(int mode, int stage) {
    httplib::Headers headers{{"Authorization", GoodAuthorization()}};
    auto result = Client().Get(
        "/leaderboard?gameModeId=" + std::to_string(mode) + "&stageNumber=" + std::to_string(stage), headers);
    EXPECT_TRUE(result);
    if (!result)
        return {};
    EXPECT_EQ(result->status, 200) << result->body;
    return protocol::JsonForms::ReadBoard(result->body);
}

std::string BackendName(const ::testing::TestParamInfo<std::string>& info) {
    return info.param == "postgresql" ? "PostgreSQL" : "SQLite";
}

}  // namespace sorabi::test
