#include "ServiceFixture.h"

#include "protocol/Digest.h"

namespace sorabi::test {

PostgresCluster* SharedCluster(std::string& whyNot) {
    static std::string reason;
    static std::optional<PostgresCluster> cluster = PostgresCluster::Start(reason);
    whyNot = reason;
    return cluster ? &*cluster : nullptr;
}

server::ServiceSettings TestSettings() {
    server::ServiceSettings settings;
    settings.apiKey = "0123456789abcdef0123456789abcdef01234567";
    settings.apiSecret = "fedcba9876543210fedcba9876543210fedcba98";
    const char letters[] = "ABCDEFGH";
    for (std::size_t i = 0; i < settings.hashTexts.size(); ++i)
        settings.hashTexts[i] = std::string(protocol::HashText::FIXED_TEXT_LENGTHS[i], letters[i]);
    settings.remoteConfig = {{"ftue_enabled", "true"}};
    return settings;
}

std::string Authorization(const std::string& key, const std::string& secret) {
    return "Basic " + protocol::Digest::Base64Encode(key + ":" + secret);
}

std::string GoodAuthorization() {
    auto settings = TestSettings();
    return Authorization(settings.apiKey, settings.apiSecret);
}

protocol::LeaderboardPost MakePost(const std::string& user, const std::string& name, int stars, int score,
                                   double time, int mode, int stage, int platform) {
    protocol::LeaderboardPost post;
    post.playerName = name;
    post.socialPlatformUserId = user;
    post.socialPlatformId = platform;
    post.gameModeId = mode;
    post.stageNumber = stage;
    post.stars = stars;
    post.score = score;
    post.time = time;
    post.hash = protocol::HashText::Compute(TestSettings().hashTexts, post, '.');
    return post;
}

void ServiceTest::SetUp() {
    dir = std::make_unique<TempDir>();
    if (IsPostgres()) {
        std::string whyNot;
        PostgresCluster* cluster = SharedCluster(whyNot);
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

RunningService::RunningService(const std::string& database, server::ServiceSettings settings) {
    service = std::make_unique<server::LeaderboardServer>(std::move(settings),
                                                          server::LeaderboardStore::Open(database));
    port = service->Bind("127.0.0.1:0");
    thread = std::thread([this] {
        service->Run();
        finished = true;
    });
}

RunningService::~RunningService() {
    // A stop asked before serving has begun is lost, so keep asking until it ends.
    while (!finished) {
        service->Stop();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    thread.join();
}

httplib::Client ServiceTest::Client() const {
    httplib::Client client("127.0.0.1", port);
    client.set_connection_timeout(5);
    client.set_read_timeout(10);
    return client;
}

httplib::Result ServiceTest::PostRaw(const std::string& body, const std::string& authorization) {
    httplib::Headers headers;
    if (!authorization.empty())
        headers.emplace("Authorization", authorization);
    return Client().Post("/leaderboard", headers, body, "application/json");
}

int ServiceTest::Post(const protocol::LeaderboardPost& post) {
    auto result = PostRaw(protocol::JsonForms::WritePost(post));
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
