#pragma once

#include <libpq-fe.h>

#include <chrono>
#include <mutex>
#include <string>
#include <vector>

#include "server/LeaderboardStore.h"

namespace server {

// PostgreSQL through libpq: a pool of connections, one per request in flight. Any number of services may
// share the database; the tables are made under an advisory lock so that instances starting together do
// not race.
class PostgresStore final : public LeaderboardStore {
public:
    explicit PostgresStore(std::string address);
    ~PostgresStore() override;

    // Everything one call does with the database (a connection included) ends within this: a frozen
    // or unreachable database fails the call with StoreError instead of holding it.
    static constexpr auto REQUEST_TIME = std::chrono::seconds(2);

    void SubmitAll(std::span<const SubmittedResult> results) override;
    std::vector<protocol::BoardEntry> Top(int gameMode, int stage, int limit) override;

private:
    PGconn* Take(std::chrono::steady_clock::time_point until);
    void Return(PGconn* connection);

    std::string address;
    std::mutex poolMutex;
    std::vector<PGconn*> idle;
};

}  // namespace server
