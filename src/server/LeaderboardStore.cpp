#include "server/LeaderboardStore.h"

#include "server/BoardCache.h"
#include "server/GroupCommitStore.h"
#include "server/PostgresStore.h"
#include "server/SqliteStore.h"

namespace server {

namespace {
constexpr std::size_t POSTGRES_COMMITTERS = 8;
// Other instances' posts show on this one's boards within this.
constexpr auto SHARED_BOARD_AGE = std::chrono::seconds(1);
}  // namespace

std::unique_ptr<LeaderboardStore> LeaderboardStore::Open(const std::string& database) {
    if (database.starts_with("sqlite:"))
        return std::make_unique<BoardCache>(
            std::make_unique<GroupCommitStore>(std::make_unique<SqliteStore>(database.substr(7))),
            std::nullopt);
    if (database.starts_with("postgresql://") || database.starts_with("postgres://")) {
        // PostgreSQL takes many writers at once; posts that find every commit slot busy for longer
        // than a statement may take are refused rather than left to pile up.
        auto patience =
            std::chrono::duration_cast<std::chrono::milliseconds>(PostgresStore::REQUEST_TIME) * 3 / 4;
        return std::make_unique<BoardCache>(
            std::make_unique<GroupCommitStore>(std::make_unique<PostgresStore>(database), POSTGRES_COMMITTERS,
                                               patience),
            SHARED_BOARD_AGE);
    }
    // Only the scheme goes into the message: the rest of an address may hold a password.
    throw StoreError("unknown database kind \"" + database.substr(0, database.find(':')) +
                     "\" (expected sqlite:FILE or postgresql://...)");
}

}  // namespace server
