#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <mutex>
#include <vector>

#include "server/LeaderboardStore.h"

namespace server {

// One SQLite file in WAL mode: one writer connection behind a lock (SQLite takes one writer at a time
// anyway) and a pool of reader connections that read beside it.
class SqliteStore final : public LeaderboardStore {
public:
    explicit SqliteStore(std::filesystem::path file);
    ~SqliteStore() override;

    void Submit(const SubmittedResult& result) override;
    std::vector<protocol::BoardEntry> Top(int gameMode, int stage, int limit) override;

private:
    sqlite3* OpenConnection();
    sqlite3* TakeReader();
    void ReturnReader(sqlite3* connection);

    std::filesystem::path file;
    std::mutex writeMutex;
    sqlite3* writer = nullptr;
    std::mutex readersMutex;
    std::vector<sqlite3*> idleReaders;
};

}  // namespace server
