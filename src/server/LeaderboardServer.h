#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "server/LeaderboardApi.h"
#include "server/LeaderboardStore.h"
#include "server/ServiceSettings.h"

namespace server {

// The service on HTTP: one event loop owns every connection and holds each to the deadlines and sizes
// of ConnectionLimits, so a slow or idle client costs a few hundred bytes and never a thread; the
// endpoints (LeaderboardApi) run on a pool of workers because the database makes them wait. Anything
// that goes wrong inside becomes a 500 with an "erros" list instead of a dropped connection.
class LeaderboardServer {
public:
    LeaderboardServer(ServiceSettings settings, std::unique_ptr<LeaderboardStore> store);
    ~LeaderboardServer();
    LeaderboardServer(const LeaderboardServer&) = delete;
    LeaderboardServer& operator=(const LeaderboardServer&) = delete;

    // Binds to HOST:PORT (port 0 picks a free one) and returns the port; throws std::runtime_error with
    // one line (a port in use among the reasons). Never shares a port with another process.
    int Bind(const std::string& listen);
    // Serves until Stop; returns false when serving failed.
    bool Run();
    // From any thread (a signal watcher, a test): stops accepting at once, closes the connections that
    // have no request in work, lets the others answer, and makes Run return within a second and a half.
    void Stop();
    // After Run: waits until the requests still in the workers are done, or the time is up; false when
    // some are still running then.
    bool Drain(std::chrono::steady_clock::time_point until);
    // Where GET /metrics is served without credentials (the metricsListen setting); 0 when it is not.
    int MetricsPort() const;

    // Splits "HOST:PORT" ("[::1]:8765" for IPv6); nothing for a malformed address.
    static bool SplitAddress(const std::string& listen, std::string& host, int& port);

    class Impl;

private:
    ServiceSettings settings;
    std::unique_ptr<LeaderboardStore> store;
    LeaderboardApi api;
    std::unique_ptr<Impl> impl;
};

}  // namespace server
