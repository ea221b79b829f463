/*
 * Builds signed sample requests and runs the leaderboard service inside the test process. MakePost
 * and GoodAuthorization both draw on TestSettings, so their results match a service started with
 * those same hash texts and credentials, not one given others. RunningService binds its port
 * before its thread starts, so Port and BaseUri are settled once the constructor returns.
 */
#include "support/LeaderboardService.h"

#include <httplib.h>

#include <chrono>

#include "protocol/Digest.h"

namespace sorabi::test {

server::ServiceSettings TestSettings() {
    server::ServiceSettings settings;
    settings.apiKey = "0123456789abcdef0123456789abcdef01234567";
    settings.apiSecret = "fedcba9876543210fedcba9876543210fedcba98";
    const char letters[] = "ABCDEFGH";
    // Each text is one letter repeated to the length its slot requires: slot 0 is all A, slot 1
    // all B. There are eight letters, so more slots than that would need more of them.
    for (std::size_t i = 0; i < settings.hashTexts.size(); ++i)
        settings.hashTexts[i] = std::string(protocol::HashText::FIXED_TEXT_LENGTHS[i], letters[i]);
    settings.remoteConfig = {{"ftue_enabled", "true"}};
    // Tests read what they need from the answers, not from a log line per request.
    settings.accessLog = "off";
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
    // Computed last, from the filled-in post: a test that changes a hashed field afterwards must
    // compute it again.
    post.hash = protocol::HashText::Compute(TestSettings().hashTexts, post, '.');
    return post;
}

void SeedFullBoard(int port) {
    httplib::Client seed("127.0.0.1", port);
    httplib::Headers headers{{"Authorization", GoodAuthorization()}};
    // Player 4, for example, gets 2 stars, score 996 and time 34.0; scores fall from 1000 to 901,
    // so no two are equal.
    for (int i = 0; i < 100; ++i)
        seed.Post("/leaderboard", headers,
                  protocol::JsonForms::WritePost(MakePost("seed-" + std::to_string(i),
                                                          "Seed player " + std::to_string(i), 1 + i % 3,
                                                          1000 - i, 30.0 + i, 1, 1)),
                  "application/json");
}

RunningService::RunningService(const std::string& database, server::ServiceSettings settings) {
    service = std::make_unique<server::LeaderboardServer>(std::move(settings),
                                                          server::LeaderboardStore::Open(database));
    // Port 0 lets the system pick a free port, and Bind returns the one chosen.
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
    // The thread must be joined before its member is destroyed, or std::thread ends the program.
    thread.join();
}

std::string RunningService::BaseUri() const {
    return "http://127.0.0.1:" + std::to_string(port) + "/";
}

}  // namespace sorabi::test
