/*
 * Keeps players and their results in one SQLite file. Construction makes the file private, opens
 * the writer connection and creates the tables. SubmitAll then sends a whole batch through the
 * writer as one transaction under its lock, while Top borrows a reader connection from the pool
 * and hands it back whether the query worked or failed. A failure to open, prepare, bind or step
 * surfaces as StoreError.
 */
#include "server/SqliteStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <mutex>
#include <string>

#include "server/StoreSql.h"

namespace server {

namespace {

// SQLite reads $n as a named parameter; ?n binds by number, which is what the shared text means.
std::string Numbered(const char* sql) {
    // "VALUES ($1, $2)" becomes "VALUES (?1, ?2)". The swap does not look at quoting, so the
    // shared SQL must keep dollar signs out of its literals.
    std::string text(sql);
    for (char& c : text) {
        if (c == '$')
            c = '?';
    }
    return text;
}

// sqlite3_errmsg describes the latest call on the connection, so this has to run before anything
// else touches db.
[[noreturn]] void Fail(sqlite3* db, const std::string& what) {
    throw StoreError("sqlite: " + what + ": " + (db ? sqlite3_errmsg(db) : "out of memory"));
}

void Exec(sqlite3* db, const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        // SQLite allocated the message, so it is copied before sqlite3_free releases it.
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
        // The destructor does not run when a constructor throws, but a failed prepare leaves the
        // statement null, so there is nothing to finalize.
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
        // SQLITE_TRANSIENT makes SQLite copy the bytes at once, so value may go away before the
        // statement is stepped.
        Check(sqlite3_bind_text(statement, index, value.data(), static_cast<int>(value.size()),
                                SQLITE_TRANSIENT));
    }
    // True while there is a row to read.
    bool Step() {
        // Constraint violations and lock timeouts also show up here, as codes that are neither ROW
        // nor DONE, and are thrown.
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

// Results and platform user ids are nobody else's business: the file is the service's alone, and so are
// its -wal and -shm, which SQLite makes with the file's own mode.
void MakePrivate(const std::filesystem::path& file) {
    // The mode given to open counts only for a file it creates; fchmod narrows one that already
    // existed. Doing this before SQLite opens the file means SQLite does not create it with wider
    // default permissions.
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::fchmod(fd, 0600);
        ::close(fd);
    }
    // Companions can be left from an earlier run. Where one does not exist, chmod simply fails and
    // the result is ignored.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        std::filesystem::path companion = file;
        companion += suffix;
        ::chmod(companion.c_str(), 0600);
    }
}

}  // namespace

SqliteStore::SqliteStore(std::filesystem::path file) : file(std::move(file)) {
    // The member is named through this because the parameter of the same name has been moved from.
    MakePrivate(this->file);
    // SQLite's memory statistics take one global lock on every allocation, which readers on many threads
    // would queue on. Only possible before SQLite starts; later calls are refused harmlessly.
    static std::once_flag quiet;
    std::call_once(quiet, [] { sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0); });
    writer = OpenConnection(true);
    // The destructor does not run for a constructor that throws, so the writer is closed by hand
    // here.
    try {
        // A player is the pair of platform and platform user id: the same user id on two platforms
        // makes two rows. SQLite hands out the id itself, as it does for an INTEGER PRIMARY KEY.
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

// Statements are finalized first because sqlite3_close refuses a connection that still has one. A
// lent reader is not in the pool, so no Top may be running by now.
SqliteStore::~SqliteStore() {
    for (Reader& reader : idleReaders) {
        sqlite3_finalize(reader.top);
        sqlite3_close(reader.db);
    }
    sqlite3_close(writer);
}

sqlite3* SqliteStore::OpenConnection(bool forWriting) {
    sqlite3* db = nullptr;
    // NOMUTEX drops SQLite's own locking per connection, so a connection must serve one thread at
    // a time: writeMutex sees to that for the writer, and a reader belongs to a single Top call
    // while it is out of the pool.
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(file.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        // A failed open usually still yields a handle, which holds the message and must be closed;
        // the text is copied before that.
        std::string message = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        throw StoreError("sqlite: cannot open " + file.string() + ": " + message);
    }
    try {
        sqlite3_busy_timeout(db, 10000);
        // The file stays in WAL mode once the writer has set it; readers need no lock to change it.
        if (!forWriting) {
            Exec(db, "PRAGMA query_only=ON");
            return db;
        }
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

void SqliteStore::SubmitAll(std::span<const SubmittedResult> results) {
    std::lock_guard lock(writeMutex);
    // IMMEDIATE takes the write lock up front, not at the first write. It stands outside the try
    // because a failed BEGIN leaves no transaction to roll back.
    Exec(writer, "BEGIN IMMEDIATE");
    try {
        // Both statements are prepared once per batch and live inside the try, so they are
        // finalized before the ROLLBACK runs.
        Statement player(writer, StoreSql::UPSERT_PLAYER);
        Statement row(writer, StoreSql::UPSERT_RESULT);
        for (const SubmittedResult& result : results) {
            // SQLite refuses to bind to a statement that has been stepped and not reset. Old
            // bindings need no clearing, as each parameter is bound again.
            sqlite3_reset(player.Get());
            player.Bind(1, std::int64_t{result.platform});
            player.Bind(2, result.platformUserId);
            player.Bind(3, result.playerName);
            if (!player.Step())
                throw StoreError("sqlite: player upsert returned no id");
            std::int64_t playerId = sqlite3_column_int64(player.Get(), 0);
            // The id was read first because another step invalidates the column. Stepping on to
            // the end completes the statement, so it is not left active at COMMIT.
            while (player.Step()) {
            }
            sqlite3_reset(row.Get());
            row.Bind(1, playerId);
            row.Bind(2, std::int64_t{result.gameMode});
            row.Bind(3, std::int64_t{result.stage});
            row.Bind(4, std::int64_t{result.stars});
            row.Bind(5, std::int64_t{result.score});
            row.Bind(6, result.time);
            row.Step();
        }
        Exec(writer, "COMMIT");
    } catch (...) {
        // Called directly, not through Exec, so that a failing rollback cannot replace the
        // exception being rethrown.
        sqlite3_exec(writer, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

SqliteStore::Reader SqliteStore::TakeReader() {
    {
        // The lock covers just the pool; opening a new connection happens after it is released and
        // holds up no other reader.
        std::lock_guard lock(readersMutex);
        if (!idleReaders.empty()) {
            Reader reader = idleReaders.back();
            idleReaders.pop_back();
            return reader;
        }
    }
    Reader reader;
    reader.db = OpenConnection(false);
    std::string sql = Numbered(StoreSql::TOP);
    if (sqlite3_prepare_v3(reader.db, sql.c_str(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                           &reader.top, nullptr) != SQLITE_OK) {
        std::string message = sqlite3_errmsg(reader.db);
        sqlite3_close(reader.db);
        throw StoreError("sqlite: prepare: " + message);
    }
    return reader;
}

void SqliteStore::ReturnReader(Reader reader) {
    // Resetting ends the read transaction. Left open, it would pin an old snapshot and keep the
    // WAL from being fully checkpointed.
    sqlite3_reset(reader.top);
    sqlite3_clear_bindings(reader.top);
    std::lock_guard lock(readersMutex);
    // Nothing trims the pool, so it grows to the largest number of Top calls that ran at once.
    idleReaders.push_back(reader);
}

std::vector<protocol::BoardEntry> SqliteStore::Top(int gameMode, int stage, int limit) {
    Reader reader = TakeReader();
    std::vector<protocol::BoardEntry> entries;
    // A negative limit would turn into a huge size_t, so it is raised to 0 for the reservation.
    entries.reserve(static_cast<std::size_t>(std::max(limit, 0)));
    sqlite3_stmt* query = reader.top;
    try {
        if (sqlite3_bind_int64(query, 1, gameMode) != SQLITE_OK ||
            sqlite3_bind_int64(query, 2, stage) != SQLITE_OK ||
            sqlite3_bind_int64(query, 3, limit) != SQLITE_OK)
            Fail(reader.db, "bind");
        int rc = SQLITE_ROW;
        while ((rc = sqlite3_step(query)) == SQLITE_ROW) {
            protocol::BoardEntry entry;
            // Positions follow row order: the first row finds entries empty and gets 0 + 1 = 1.
            // Equal results still get different positions.
            entry.rankingPosition = static_cast<int>(entries.size()) + 1;
            entry.playerId = sqlite3_column_int64(query, 0);
            // The text is fetched before its byte count, so the count is that of the UTF-8 form.
            // The pointer lasts only until the next step, hence the copy.
            auto name = reinterpret_cast<const char*>(sqlite3_column_text(query, 1));
            entry.playerName.assign(name ? name : "",
                                    static_cast<std::size_t>(sqlite3_column_bytes(query, 1)));
            entry.stars = sqlite3_column_int(query, 2);
            entry.score = sqlite3_column_int(query, 3);
            entry.time = sqlite3_column_double(query, 4);
            entries.push_back(std::move(entry));
        }
        if (rc != SQLITE_DONE)
            Fail(reader.db, "step");
    } catch (...) {
        ReturnReader(reader);
        throw;
    }
    ReturnReader(reader);
    return entries;
}

}  // namespace server
