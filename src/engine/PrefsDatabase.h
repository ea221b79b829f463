#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// Why the preference store cannot be written right now; each has a sentence the player can read.
enum class StoreProblem {
    None,
    DiskFull,
    TooManyFiles,
    ReadOnly,
    InUse,
    OutOfMemory,
    CannotOpen,
    WriteFailed,
    Damaged
};

namespace prefs {

using Value = std::variant<int, float, std::string>;
using Rows = std::unordered_map<std::string, Value>;
// Changes not yet written: a value to store, or nothing for a key to delete. Ordered, so a batch is
// written the same way every time.
using Changes = std::map<std::string, std::optional<Value>>;

struct Failure {
    StoreProblem kind = StoreProblem::None;
    std::string detail;  // SQLite's or the system's own words, for the log
};

enum class OpenResult { Ok, Damaged, Failed };

// What a damaged file still gave up.
struct Salvage {
    Rows rows;
    int lost = 0;
    // The key index could not be read to the end either, so more may be lost than counted.
    bool lostUncounted = false;
};

// One SQLite connection to the preference file, with the failures told apart: only a file that is not a
// database or fails its integrity check is Damaged; busy, locked, full, read-only and the rest are Failed
// and leave the file alone.
class Database {
public:
    Database() = default;
    ~Database() { Close(); }
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    OpenResult Open(const std::filesystem::path& file, Failure& failure);
    bool IsOpen() const { return db != nullptr; }
    void Close();
    // How long a write waits for another connection's lock before it fails as InUse.
    void SetPatience(int milliseconds);

    bool ReadAll(Rows& rows, Failure& failure);
    // All changes in one transaction: every one is written, or none is. Written means a crash or kill of
    // the game keeps it; a power cut may still take the last commits (never the file) until Sync().
    bool Write(const Changes& changes, bool clearFirst, Failure& failure);
    // Waits until every commit so far is on the disk itself.
    bool Sync(Failure& failure);
    // Changes when another connection commits.
    std::int64_t DataVersion();

    // Reads the file without writing anything next to it (a read-only folder, a full disk).
    static std::optional<Rows> ReadOnly(const std::filesystem::path& file);
    // Every row of a damaged file that still reads, skipping pages that do not.
    static Salvage ReadWhatSurvives(const std::filesystem::path& file);
    // Every row of another table of a damaged file that still reads: onRow gets the statement with the
    // rowid in column 0 and `columns` after it. False when the file does not open at all.
    static bool SalvageRows(const std::filesystem::path& file, const std::string& table,
                            const std::string& columns, const std::function<void(sqlite3_stmt*)>& onRow);

    static std::string Reason(StoreProblem kind);

private:
    Failure Fail(int rc) const;

    sqlite3* db = nullptr;
    int patienceMs = 0;
};

}  // namespace prefs
}  // namespace engine
