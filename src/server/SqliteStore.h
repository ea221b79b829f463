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

    void SubmitAll(std::span<const SubmittedResult> results) override;
    std::vector<protocol::BoardEntry> Top(int gameMode, int stage, int limit) override;

private:
    // A reader connection with its board query prepared once.
    struct Reader {
        sqlite3* db = nullptr;
        sqlite3_stmt* top = nullptr;
    };
    sqlite3* OpenConnection(bool forWriting);
    Reader TakeReader();
    void ReturnReader(Reader reader);

    std::filesystem::path file;
    std::mutex writeMutex;
    sqlite3* writer = nullptr;
    std::mutex readersMutex;
    std::vector<Reader> idleReaders;
};

}  // namespace server
