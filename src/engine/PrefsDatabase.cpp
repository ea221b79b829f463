#include "engine/PrefsDatabase.h"

#include <unistd.h>

#include <sqlite3.h>

#include <array>
#include <cerrno>
#include <climits>
#include <functional>
#include <string_view>
#include <unordered_set>

namespace engine::prefs {
namespace {

namespace fs = std::filesystem;

// Seeks a salvage may spend stepping over damaged pages.
constexpr int SALVAGE_PROBES = 4096;

// The type column keeps ints, floats and strings apart so a read with the wrong type gives the default.
enum StoredType { INT_TYPE = 0, FLOAT_TYPE = 1, STRING_TYPE = 2 };

// KindOf takes the first entry whose errno matches; an errno that is not listed falls through to a
// general open or write failure.
struct ErrnoCause {
    int error;
    StoreProblem kind;
};
constexpr std::array<ErrnoCause, 8> ERRNO_CAUSES{{
    {ENOSPC, StoreProblem::DiskFull},
    {EDQUOT, StoreProblem::DiskFull},
    {EFBIG, StoreProblem::DiskFull},
    {EMFILE, StoreProblem::TooManyFiles},
    {ENFILE, StoreProblem::TooManyFiles},
    {EROFS, StoreProblem::ReadOnly},
    {EACCES, StoreProblem::ReadOnly},
    {EPERM, StoreProblem::ReadOnly},
}};

// Holds primary codes only: KindOf masks the extended part off before comparing, so an extended
// code listed here would not match.
struct CodeCause {
    int code;
    StoreProblem kind;
};
constexpr std::array<CodeCause, 7> CODE_CAUSES{{
    {SQLITE_FULL, StoreProblem::DiskFull},
    {SQLITE_READONLY, StoreProblem::ReadOnly},
    {SQLITE_PERM, StoreProblem::ReadOnly},
    {SQLITE_BUSY, StoreProblem::InUse},
    {SQLITE_LOCKED, StoreProblem::InUse},
    {SQLITE_NOMEM, StoreProblem::OutOfMemory},
    {SQLITE_CANTOPEN, StoreProblem::CannotOpen},
}};

// The text ends up in the middle of a sentence ("Progress cannot be saved right now: ... ."), so
// it starts in lower case and has no full stop.
struct ReasonText {
    StoreProblem kind;
    const char* text;
};
constexpr std::array<ReasonText, 9> REASONS{{
    {StoreProblem::None, ""},
    {StoreProblem::DiskFull, "the disk is full"},
    {StoreProblem::TooManyFiles, "the system has too many files open"},
    {StoreProblem::ReadOnly, "the data folder cannot be written to"},
    {StoreProblem::InUse, "another program is using the saved data"},
    {StoreProblem::OutOfMemory, "the system is out of memory"},
    {StoreProblem::CannotOpen, "the saved data cannot be opened"},
    {StoreProblem::WriteFailed, "the saved data cannot be written"},
    {StoreProblem::Damaged, "the saved data is damaged and could not be set aside"},
}};

// An extended result code keeps its primary code in the low byte: SQLITE_CORRUPT_INDEX is 779, and
// 779 & 0xFF is 11, SQLITE_CORRUPT.
bool IsDamage(int rc) {
    int primary = rc & 0xFF;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// The order of the two searches matters: SQLITE_BUSY gives InUse whatever errno holds, while
// SQLITE_CANTOPEN goes on to errno, so with EMFILE it becomes TooManyFiles and with an unlisted
// errno CannotOpen. An I/O error with ENOSPC becomes DiskFull, and with an unlisted errno
// WriteFailed.
StoreProblem KindOf(int rc, int systemErrno) {
    int primary = rc & 0xFF;
    // Lock and space answers say exactly what happened; an I/O or open error is told apart by errno.
    for (const auto& cause : CODE_CAUSES) {
        if (cause.code == primary && primary != SQLITE_CANTOPEN)
            return cause.kind;
    }
    for (const auto& cause : ERRNO_CAUSES) {
        if (cause.error == systemErrno)
            return cause.kind;
    }
    return primary == SQLITE_CANTOPEN ? StoreProblem::CannotOpen : StoreProblem::WriteFailed;
}

// A path as an SQLite URI, so ?mode= and ?immutable= can be added.
std::string Uri(const fs::path& file, const char* query) {
    static const char* hex = "0123456789ABCDEF";
    std::string uri = "file:";
    // A '?' or '#' in the path would end it early and a '%' would be decoded, so bytes outside the
    // plain set are escaped: "a b?" becomes "file:a%20b%3F?mode=ro". The bytes are unsigned
    // because a negative char would index hex out of range for non-ASCII names.
    for (unsigned char c : file.string()) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' ||
                     c == '-' || c == '_' || c == '.' || c == '~';
        if (plain) {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 0xF];
        }
    }
    return uri + "?" + query;
}

bool HasZeroByte(sqlite3_stmt* stmt, int column) {
    const char* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    // Asked after the text, so that the length is that of the UTF-8 form just returned.
    int bytes = sqlite3_column_bytes(stmt, column);
    return text != nullptr &&
           std::string_view(text, static_cast<std::size_t>(bytes)).find('\0') != std::string_view::npos;
}

// key, type, value from these columns. A row whose value does not have the stored type is skipped: in a
// damaged file that is a half-read record, and a wrong value is worse than none. Salvage also skips text
// running into zero bytes, which is how a record cut off by a short page reads.
void AddRow(sqlite3_stmt* stmt, int column, Rows& rows, bool salvaging = false) {
    // Indexed by StoredType, so the order must match that enum. The value column is declared
    // without a type, so SQLite keeps the storage class Write bound: the float 2.0 stays a REAL
    // and is not turned into an integer.
    static constexpr int STORAGE[] = {SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT};
    if (sqlite3_column_type(stmt, column) != SQLITE_TEXT)
        return;
    int type = sqlite3_column_int(stmt, column + 1);
    if (sqlite3_column_type(stmt, column + 1) != SQLITE_INTEGER || type < INT_TYPE || type > STRING_TYPE ||
        sqlite3_column_type(stmt, column + 2) != STORAGE[type])
        return;
    // Comes after the storage checks because asking for text may convert a number in place, and
    // SQLite does not define the column type after a conversion.
    if (salvaging && (HasZeroByte(stmt, column) || HasZeroByte(stmt, column + 2)))
        return;
    const unsigned char* key = sqlite3_column_text(stmt, column);
    std::string name(reinterpret_cast<const char*>(key));
    switch (sqlite3_column_int(stmt, column + 1)) {
        case INT_TYPE:
            rows[name] = static_cast<int>(sqlite3_column_int64(stmt, column + 2));
            break;
        case FLOAT_TYPE:
            rows[name] = static_cast<float>(sqlite3_column_double(stmt, column + 2));
            break;
        default: {
            const unsigned char* text = sqlite3_column_text(stmt, column + 2);
            rows[name] = std::string(text ? reinterpret_cast<const char*>(text) : "");
            break;
        }
    }
}

// The caller owns the connection and must close it; null means it could not be opened. SQLite
// reads the file lazily, so damage may show only at the first query.
sqlite3* OpenReadOnly(const fs::path& file, const char* query) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(Uri(file, query).c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) !=
        SQLITE_OK) {
        // SQLite usually hands out a handle even when opening fails, and it has to be closed too;
        // closing null does nothing.
        sqlite3_close(db);
        return nullptr;
    }
    return db;
}

// True only when the scan reached the end. On false, rows may already hold part of the table, so
// callers must drop it. An empty table is a success with no rows.
bool ReadRows(sqlite3* db, Rows& rows) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs;", -1, &stmt, nullptr);
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
            AddRow(stmt, 0, rows);
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE;
}

// Done means the seek ran to the end without an error and found no row, so NextReadable accepts it
// as readable and the next scan then simply ends.
enum class Seek { Row, Done, Broken };

Seek Probe(sqlite3_stmt* probe, std::int64_t from) {
    // A statement must be reset before it can be bound again. Its result is ignored because it
    // only repeats the error of the previous step.
    sqlite3_reset(probe);
    sqlite3_bind_int64(probe, 1, from);
    int rc = sqlite3_step(probe);
    return rc == SQLITE_ROW ? Seek::Row : rc == SQLITE_DONE ? Seek::Done : Seek::Broken;
}

// The first rowid after `broken` where a seek reads again: gallop forward, then narrow down, so a lost
// page costs a few dozen seeks and the rows right after it are not skipped.
std::optional<std::int64_t> NextReadable(sqlite3_stmt* probe, std::int64_t broken, int& budget) {
    std::int64_t low = broken;
    std::int64_t high = broken;
    bool found = false;
    // Say seeks fail from 100 to 109 and broken is 100: 101, 102, 104 and 108 fail and 116 reads,
    // leaving low at 108 and high at 116. Halving then tries 112 and 110, which read, and 109,
    // which fails, so 110 is returned.
    for (int k = 0; k < 63 && budget > 0 && !found; ++k, --budget) {
        std::int64_t step = std::int64_t{1} << k;
        high = broken > INT64_MAX - step ? INT64_MAX : broken + step;
        if (Probe(probe, high) != Seek::Broken) {
            found = true;
            break;
        }
        low = high;
        if (high == INT64_MAX)
            return std::nullopt;
    }
    if (!found)
        return std::nullopt;
    // high is a position that has read and low one that has not. If the budget runs out here, high
    // can still be used, though some readable rows before it may be skipped.
    while (high - low > 1 && budget-- > 0) {
        std::int64_t middle = low + (high - low) / 2;
        if (Probe(probe, middle) == Seek::Broken)
            low = middle;
        else
            high = middle;
    }
    return high;
}

// Every row of `table` that still reads, in rowid order, handed to onRow with the columns after the rowid.
void SalvageTable(sqlite3* db, const std::string& table, const std::string& columns,
                  const std::function<void(sqlite3_stmt*)>& onRow) {
    sqlite3_stmt* scan = nullptr;
    sqlite3_stmt* probe = nullptr;
    std::string scanSql =
        "SELECT rowid, " + columns + " FROM " + table + " NOT INDEXED WHERE rowid >= ?1 ORDER BY rowid;";
    std::string probeSql =
        "SELECT rowid FROM " + table + " NOT INDEXED WHERE rowid >= ?1 ORDER BY rowid LIMIT 1;";
    bool ready = sqlite3_prepare_v2(db, scanSql.c_str(), -1, &scan, nullptr) == SQLITE_OK &&
                 sqlite3_prepare_v2(db, probeSql.c_str(), -1, &probe, nullptr) == SQLITE_OK;
    int budget = SALVAGE_PROBES;
    std::int64_t from = 0;
    while (ready && budget-- > 0) {
        sqlite3_reset(scan);
        sqlite3_bind_int64(scan, 1, from);
        std::int64_t broken = from;
        int rc;
        while ((rc = sqlite3_step(scan)) == SQLITE_ROW) {
            onRow(scan);
            std::int64_t rowid = sqlite3_column_int64(scan, 0);
            if (rowid == INT64_MAX)
                break;
            broken = rowid + 1;
        }
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
            auto next = NextReadable(probe, broken, budget);
            if (!next)
                break;
            from = *next;
            continue;
        }
        break;
    }
    sqlite3_finalize(scan);
    sqlite3_finalize(probe);
}

// Keys the index still lists but no row gave a value for.
void CountLost(sqlite3* db, Salvage& salvage) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key FROM prefs INDEXED BY sqlite_autoindex_prefs_1;", -1, &stmt,
                                nullptr);
    std::unordered_set<std::string> missing;
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            const unsigned char* key = sqlite3_column_text(stmt, 0);
            if (key != nullptr && !salvage.rows.contains(reinterpret_cast<const char*>(key)))
                missing.insert(reinterpret_cast<const char*>(key));
        }
    }
    sqlite3_finalize(stmt);
    // If 12 rows were salvaged and the index lists those and 3 more keys, lost is 3. If the index
    // itself breaks off, the count covers only the keys read until then and lostUncounted marks it
    // as a minimum.
    salvage.lost = static_cast<int>(missing.size());
    salvage.lostUncounted = rc != SQLITE_DONE;
}

// The errno behind an I/O error. SQLite's own copy is often already overwritten by the time the error
// comes back; the file that failed (the write-ahead log, mostly) still holds it.
int SystemErrno(sqlite3* db) {
    int error = 0;
    sqlite3_file* journal = nullptr;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_JOURNAL_POINTER, &journal) == SQLITE_OK &&
        journal != nullptr && journal->pMethods != nullptr)
        journal->pMethods->xFileControl(journal, SQLITE_FCNTL_LAST_ERRNO, &error);
    if (error == 0)
        sqlite3_file_control(db, "main", SQLITE_FCNTL_LAST_ERRNO, &error);
    if (error == 0)
        error = sqlite3_system_errno(db);
    return error;
}

}  // namespace

// Prefers the connection's extended code, which is more precise than rc, and falls back to rc when
// there is no connection or it reports no error. Must run before the connection is closed or used
// again.
Failure Database::Fail(int rc) const {
    Failure failure;
    int code = db ? sqlite3_extended_errcode(db) : rc;
    if ((code & 0xFF) == SQLITE_OK)
        code = rc;
    failure.kind = KindOf(code, db ? SystemErrno(db) : 0);
    failure.detail = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    return failure;
}

OpenResult Database::Open(const fs::path& file, Failure& failure) {
    Close();
    int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (db != nullptr)
        sqlite3_extended_result_codes(db, 1);
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(db, patienceMs);
        rc = sqlite3_exec(db,
                          "PRAGMA journal_mode=WAL;"
                          // A commit is in the file when it returns, so a crash or kill of the game keeps
                          // it; waiting for the disk on every one would cost a frame. Sync() does that wait
                          // where it matters.
                          "PRAGMA synchronous=NORMAL;"
                          "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT "
                          "NULL, value);",
                          nullptr, nullptr, nullptr);
    }
    bool damaged = false;
    if (rc == SQLITE_OK) {
        sqlite3_stmt* check = nullptr;
        rc = sqlite3_prepare_v2(db, "PRAGMA quick_check;", -1, &check, nullptr);
        if (rc == SQLITE_OK && (rc = sqlite3_step(check)) == SQLITE_ROW) {
            const unsigned char* answer = sqlite3_column_text(check, 0);
            damaged = answer == nullptr || std::string(reinterpret_cast<const char*>(answer)) != "ok";
            rc = SQLITE_OK;
        }
        sqlite3_finalize(check);
    }
    if (rc == SQLITE_OK && !damaged)
        return OpenResult::Ok;
    failure = Fail(rc);
    // On a read-only mount SQLite opens the file read-only and then fails on the -shm file it cannot
    // make, with an errno that names that file, not the folder: the folder is what cannot be written.
    if (failure.kind == StoreProblem::CannotOpen && ::access(file.parent_path().c_str(), W_OK) != 0 &&
        (errno == EROFS || errno == EACCES || errno == EPERM))
        failure.kind = StoreProblem::ReadOnly;
    // A header naming a schema format newer than any SQLite (or an unknown page layout) is a file no
    // store of ours wrote: SQLite says only "unsupported file format", under its generic error code.
    const bool unknownFormat = (rc & 0xFF) == SQLITE_ERROR && db != nullptr &&
                               std::string_view(sqlite3_errmsg(db)) == "unsupported file format";
    damaged = damaged || unknownFormat || IsDamage(rc) || IsDamage(db ? sqlite3_extended_errcode(db) : rc);
    if (damaged) {
        failure.kind = StoreProblem::Damaged;
        if (failure.detail.empty() || rc == SQLITE_OK)
            failure.detail = "integrity check failed";
    }
    Close();
    return damaged ? OpenResult::Damaged : OpenResult::Failed;
}

// The value is kept for later calls to Open as well, since PlayerPrefs::Close sets it before a
// flush that may have to connect first. With 0, SQLite reports a lock at once.
void Database::SetPatience(int milliseconds) {
    patienceMs = milliseconds;
    if (db != nullptr)
        sqlite3_busy_timeout(db, patienceMs);
}

void Database::Close() {
    if (db != nullptr)
        sqlite3_close(db);
    db = nullptr;
}

bool Database::ReadAll(Rows& rows, Failure& failure) {
    if (ReadRows(db, rows))
        return true;
    failure = Fail(sqlite3_extended_errcode(db));
    return false;
}

// One transaction, so either every change is in the file or none is, and the caller can keep its
// pending list and try again. The clearing comes first, so values set after a DeleteAll survive
// it.
bool Database::Write(const Changes& changes, bool clearFirst, Failure& failure) {
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    // IMMEDIATE takes the write lock at the start, so another writer is met here, before any row
    // has changed.
    int rc = sqlite3_exec(db, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK && clearFirst)
        rc = sqlite3_exec(db, "DELETE FROM prefs;", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3);",
                                -1, &upsert, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v2(db, "DELETE FROM prefs WHERE key = ?1;", -1, &remove, nullptr);
    for (auto it = changes.begin(); rc == SQLITE_OK && it != changes.end(); ++it) {
        const std::string& key = it->first;
        sqlite3_stmt* stmt = it->second ? upsert : remove;
        sqlite3_reset(stmt);
        sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        if (const auto& value = it->second) {
            // The variant's index is stored as the type and AddRow reads it back as StoredType, so
            // changing the order of the alternatives would make existing files unreadable.
            sqlite3_bind_int(stmt, 2, static_cast<int>(value->index()));
            if (auto* i = std::get_if<int>(&*value))
                sqlite3_bind_int64(stmt, 3, *i);
            if (auto* f = std::get_if<float>(&*value))
                sqlite3_bind_double(stmt, 3, *f);
            if (auto* text = std::get_if<std::string>(&*value))
                sqlite3_bind_text(stmt, 3, text->data(), static_cast<int>(text->size()), SQLITE_TRANSIENT);
        }
        rc = sqlite3_step(stmt) == SQLITE_DONE ? SQLITE_OK : sqlite3_extended_errcode(db);
    }
    sqlite3_finalize(upsert);
    sqlite3_finalize(remove);
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK)
        return true;
    // Taken before the rollback, which would replace the connection's error with its own result.
    failure = Fail(rc);
    // Some errors, such as a full disk, can make SQLite roll back by itself; autocommit is then on
    // again and there is nothing to undo.
    if (!sqlite3_get_autocommit(db))
        sqlite3_exec(db, "ROLLBACK;", nullptr, nullptr, nullptr);
    return false;
}

// A passive checkpoint does not wait for readers or writers on other connections.
bool Database::Sync(Failure& failure) {
    // A checkpoint flushes the log to the disk before copying it into the database, then flushes that.
    int rc = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (rc == SQLITE_OK)
        return true;
    failure = Fail(rc);
    return false;
}

// SQLite changes this number when another connection commits, not for commits made here. It can
// only be compared with values from the same connection, so it is fetched anew after each Open. It
// is -1 when the query fails.
std::int64_t Database::DataVersion() {
    sqlite3_stmt* stmt = nullptr;
    std::int64_t version = -1;
    if (sqlite3_prepare_v2(db, "PRAGMA data_version;", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
        version = sqlite3_column_int64(stmt, 0);
    sqlite3_finalize(stmt);
    return version;
}

// An empty table gives an engaged result without rows, while nullopt means that neither way of
// opening could read the file. immutable skips locking and change detection, so it is only the
// second choice.
std::optional<Rows> Database::ReadOnly(const fs::path& file) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec))
        return std::nullopt;
    // immutable reads without the -shm file a read-only folder cannot hold.
    for (const char* query : {"mode=ro", "immutable=1"}) {
        sqlite3* db = OpenReadOnly(file, query);
        if (db == nullptr)
            continue;
        Rows rows;
        bool ok = ReadRows(db, rows);
        sqlite3_close(db);
        if (ok)
            return rows;
    }
    return std::nullopt;
}

Salvage Database::ReadWhatSurvives(const fs::path& file) {
    Salvage salvage;
    for (const char* query : {"mode=ro", "immutable=1"}) {
        sqlite3* db = OpenReadOnly(file, query);
        if (db == nullptr)
            continue;
        // Lets SQLite read a file shorter than its header says, which is how a cut-off store looks.
        bool usable = sqlite3_exec(db, "PRAGMA writable_schema=ON;", nullptr, nullptr, nullptr) == SQLITE_OK;
        if (usable) {
            SalvageTable(db, "prefs", "key, type, value",
                         [&salvage](sqlite3_stmt* row) { AddRow(row, 1, salvage.rows, true); });
            CountLost(db, salvage);
        }
        sqlite3_close(db);
        if (!salvage.rows.empty() || salvage.lost > 0)
            return salvage;
    }
    salvage.lostUncounted = true;
    return salvage;
}

bool Database::SalvageRows(const fs::path& file, const std::string& table, const std::string& columns,
                           const std::function<void(sqlite3_stmt*)>& onRow) {
    for (const char* query : {"mode=ro", "immutable=1"}) {
        sqlite3* db = OpenReadOnly(file, query);
        if (db == nullptr)
            continue;
        bool usable = sqlite3_exec(db, "PRAGMA writable_schema=ON;", nullptr, nullptr, nullptr) == SQLITE_OK;
        if (usable)
            SalvageTable(db, table, columns, onRow);
        sqlite3_close(db);
        if (usable)
            return true;
    }
    return false;
}

// Gives an empty text for a kind that REASONS does not list.
std::string Database::Reason(StoreProblem kind) {
    for (const auto& reason : REASONS) {
        if (reason.kind == kind)
            return reason.text;
    }
    return "";
}

}  // namespace engine::prefs
