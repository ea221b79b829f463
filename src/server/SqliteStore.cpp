#include "server/SqliteStore.h"

#include <string>

#include "server/StoreSql.h"

namespace server {

namespace {

// SQLite reads $n as a named parameter; ?n binds by number, which is what the shared text means.
std::string Numbered(const char* sql) {
    std::string text(sql);
    for (char& c : text) {
        if (c == '$')
            c = '?';
    }
    return text;
}

[[noreturn]] void Fail(sqlite3* db, const std::string& what) {
    throw StoreError("sqlite: " + what + ": " + (db ? sqlite3_errmsg(db) : "out of memory"));
}

void Exec(sqlite3* db, const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        std::string text = message ? message : "unknown error";
        sqlite3_free(message);
        throw StoreError(std::string("sqlite: ") + text);
    }
}

// A prepared statement that finalizes itself.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) : db(db) {
        std::string text = Numbered(sql);
        if (sqlite3_prepare_v2(db, text.c_str(), static_cast<int>(text.size()), &statement, nullptr) !=
            SQLITE_OK)
            Fail(db, "prepare");
    }
    ~Statement() { sqlite3_finalize(statement); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void Bind(int index, std::int64_t value) { Check(sqlite3_bind_int64(statement, index, value)); }
    void Bind(int index, double value) { Check(sqlite3_bind_double(statement, index, value)); }
    void Bind(int index, const std::string& value) {
        Check(sqlite3_bind_text(statement, index, value.data(), static_cast<int>(value.size()),
                                SQLITE_TRANSIENT));
    }
    // True while there is a row to read.
    bool Step() {
        int rc = sqlite3_step(statement);
        if (rc == SQLITE_ROW)
            return true;
        if (rc != SQLITE_DONE)
            Fail(db, "step");
        return false;
    }
    sqlite3_stmt* Get() { return statement; }

private:
    void Check(int rc) {
        if (rc != SQLITE_OK)
            Fail(db, "bind");
    }
    sqlite3* db;
    sqlite3_stmt* statement = nullptr;
};

}  // namespace

SqliteStore::SqliteStore(std::filesystem::path file) : file(std::move(file)) {
    writer = OpenConnection();
    try {
        Exec(writer,
             "CREATE TABLE IF NOT EXISTS players (id INTEGER PRIMARY KEY, platform INTEGER NOT NULL,"
             " platform_user_id TEXT NOT NULL, name TEXT NOT NULL, UNIQUE (platform, platform_user_id))");
        Exec(writer, StoreSql::CREATE_RESULTS);
        Exec(writer, StoreSql::CREATE_RANK_INDEX);
    } catch (...) {
        sqlite3_close(writer);
        throw;
    }
}

SqliteStore::~SqliteStore() {
    for (sqlite3* reader : idleReaders)
        sqlite3_close(reader);
    sqlite3_close(writer);
}

sqlite3* SqliteStore::OpenConnection() {
    sqlite3* db = nullptr;
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(file.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        std::string message = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        throw StoreError("sqlite: cannot open " + file.string() + ": " + message);
    }
    try {
        sqlite3_busy_timeout(db, 10000);
        Exec(db, "PRAGMA journal_mode=WAL");
        // FULL syncs the log on every commit: an answered post survives a power cut, not only a kill.
        Exec(db, "PRAGMA synchronous=FULL");
        Exec(db, "PRAGMA foreign_keys=ON");
    } catch (...) {
        sqlite3_close(db);
        throw;
    }
    return db;
}

void SqliteStore::Submit(const SubmittedResult& result) {
    std::lock_guard lock(writeMutex);
    Exec(writer, "BEGIN IMMEDIATE");
    try {
        std::int64_t playerId = 0;
        {
            Statement player(writer, StoreSql::UPSERT_PLAYER);
            player.Bind(1, std::int64_t{result.platform});
            player.Bind(2, result.platformUserId);
            player.Bind(3, result.playerName);
            if (!player.Step())
                throw StoreError("sqlite: player upsert returned no id");
            playerId = sqlite3_column_int64(player.Get(), 0);
            while (player.Step()) {
            }
        }
        Statement row(writer, StoreSql::UPSERT_RESULT);
        row.Bind(1, playerId);
        row.Bind(2, std::int64_t{result.gameMode});
        row.Bind(3, std::int64_t{result.stage});
        row.Bind(4, std::int64_t{result.stars});
        row.Bind(5, std::int64_t{result.score});
        row.Bind(6, result.time);
        row.Step();
        Exec(writer, "COMMIT");
    } catch (...) {
        sqlite3_exec(writer, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

sqlite3* SqliteStore::TakeReader() {
    {
        std::lock_guard lock(readersMutex);
        if (!idleReaders.empty()) {
            sqlite3* reader = idleReaders.back();
            idleReaders.pop_back();
            return reader;
        }
    }
    return OpenConnection();
}

void SqliteStore::ReturnReader(sqlite3* connection) {
    std::lock_guard lock(readersMutex);
    idleReaders.push_back(connection);
}

std::vector<protocol::BoardEntry> SqliteStore::Top(int gameMode, int stage, int limit) {
    sqlite3* reader = TakeReader();
    std::vector<protocol::BoardEntry> entries;
    try {
        Statement query(reader, StoreSql::TOP);
        query.Bind(1, std::int64_t{gameMode});
        query.Bind(2, std::int64_t{stage});
        query.Bind(3, std::int64_t{limit});
        while (query.Step()) {
            protocol::BoardEntry entry;
            entry.rankingPosition = static_cast<int>(entries.size()) + 1;
            entry.playerId = sqlite3_column_int64(query.Get(), 0);
            auto name = reinterpret_cast<const char*>(sqlite3_column_text(query.Get(), 1));
            entry.playerName.assign(name ? name : "",
                                    static_cast<std::size_t>(sqlite3_column_bytes(query.Get(), 1)));
            entry.stars = sqlite3_column_int(query.Get(), 2);
            entry.score = sqlite3_column_int(query.Get(), 3);
            entry.time = sqlite3_column_double(query.Get(), 4);
            entries.push_back(std::move(entry));
        }
    } catch (...) {
        ReturnReader(reader);
        throw;
    }
    ReturnReader(reader);
    return entries;
}

}  // namespace server
