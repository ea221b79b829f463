#pragma once

#include <memory>
#include <string>

#include "server/LeaderboardApi.h"
#include "server/LeaderboardStore.h"
#include "server/ServiceSettings.h"

namespace httplib {
class Server;
}

namespace server {

// The service on HTTP: routes the endpoints to LeaderboardApi, caps bodies at 16 KiB, and turns anything
// that goes wrong inside into a 500 with an "erros" list instead of a dropped connection.
class LeaderboardServer {
public:
    LeaderboardServer(ServiceSettings settings, std::unique_ptr<LeaderboardStore> store);
    ~LeaderboardServer();
    LeaderboardServer(const LeaderboardServer&) = delete;
    LeaderboardServer& operator=(const LeaderboardServer&) = delete;

    // Binds to HOST:PORT (port 0 picks a free one) and returns the port; throws std::runtime_error.
    int Bind(const std::string& listen);
    // Serves until Stop; returns false when serving failed.
    bool Run();
    // From any thread (a signal watcher, a test).
    void Stop();

    // Splits "HOST:PORT" ("[::1]:8765" for IPv6); nothing for a malformed address.
    static bool SplitAddress(const std::string& listen, std::string& host, int& port);

private:
    void Route();

    ServiceSettings settings;
    std::unique_ptr<LeaderboardStore> store;
    LeaderboardApi api;
    std::unique_ptr<httplib::Server> http;
};

}  // namespace server
