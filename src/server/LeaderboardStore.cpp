#include "server/LeaderboardStore.h"

#include "server/GroupCommitStore.h"
#include "server/PostgresStore.h"
#include "server/SqliteStore.h"

namespace server {

std::unique_ptr<LeaderboardStore> LeaderboardStore::Open(const std::string& database) {
    if (database.starts_with("sqlite:"))
        return std::make_unique<GroupCommitStore>(std::make_unique<SqliteStore>(database.substr(7)));
    if (database.starts_with("postgresql://") || database.starts_with("postgres://"))
        return std::make_unique<GroupCommitStore>(std::make_unique<PostgresStore>(database));
    // Only the scheme goes into the message: the rest of an address may hold a password.
    throw StoreError("unknown database kind \"" + database.substr(0, database.find(':')) +
                     "\" (expected sqlite:FILE or postgresql://...)");
}

}  // namespace server
