#include "server/LeaderboardStore.h"

#include "server/GroupCommitStore.h"
#include "server/PostgresStore.h"
#include "server/SqliteStore.h"

namespace server {

namespace {
constexpr std::size_t POSTGRES_COMMITTERS = 8;
}  // namespace

std::unique_ptr<LeaderboardStore> LeaderboardStore::Open(const std::string& database) {
    if (database.starts_with("sqlite:"))
        return std::make_unique<GroupCommitStore>(std::make_unique<SqliteStore>(database.substr(7)));
    if (database.starts_with("postgresql://") || database.starts_with("postgres://"))
        // PostgreSQL takes many writers at once; posts that find every commit slot busy for longer
        // than a statement may take are refused rather than left to pile up.
        return std::make_unique<GroupCommitStore>(std::make_unique<PostgresStore>(database),
                                                  POSTGRES_COMMITTERS, PostgresStore::REQUEST_TIME / 4 * 3);
    // Only the scheme goes into the message: the rest of an address may hold a password.
    throw StoreError("unknown database kind \"" + database.substr(0, database.find(':')) +
                     "\" (expected sqlite:FILE or postgresql://...)");
}

}  // namespace server
