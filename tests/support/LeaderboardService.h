#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "protocol/HashText.h"
#include "protocol/JsonForms.h"
#include "server/LeaderboardServer.h"
#include "server/ServiceSettings.h"

namespace sorabi::test {

// Fixed development credentials and hash texts for tests of both sides.
server::ServiceSettings TestSettings();
std::string Authorization(const std::string& key, const std::string& secret);
std::string GoodAuthorization();

// A result with a valid hash.
protocol::LeaderboardPost MakePost(const std::string& user, const std::string& name, int stars, int score,
                                   double time, int mode = 1, int stage = 12, int platform = 3);

// Posts 100 players' results to hiragana stage 1 of the service on `port`: a full board to fetch.
void SeedFullBoard(int port);

// The real sorabi-leaderboard service in this process, on an ephemeral port of 127.0.0.1, serving on its
// own thread until destroyed.
class RunningService {
public:
    explicit RunningService(const std::string& database, server::ServiceSettings settings = TestSettings());
    ~RunningService();
    int Port() const { return port; }
    server::LeaderboardServer& Server() { return *service; }
    // "http://127.0.0.1:PORT/", the game's BASE_URI for it.
    std::string BaseUri() const;

private:
    std::unique_ptr<server::LeaderboardServer> service;
    std::thread thread;
    std::atomic<bool> finished{false};
    int port = 0;
};

}  // namespace sorabi::test
