#include "engine/PlayerPrefs.h"

#include <sqlite3.h>

#include <chrono>
#include <optional>
#include <unordered_map>
#include <variant>

#include "engine/Application.h"
#include "engine/Debug.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

using Value = std::variant<int, float, std::string>;

// The type column keeps ints, floats and strings apart so a read with the wrong type gives the default.
enum StoredType { INT_TYPE = 0, FLOAT_TYPE = 1, STRING_TYPE = 2 };

struct Store {
    sqlite3* db = nullptr;
    fs::path file;
    std::unordered_map<std::string, Value> cache;
    bool opened = false;
};

Store& S() {
    static Store store;
    return store;
}

void LogSqlError(const char* what) {
    Debug::LogError(std::string("[PlayerPrefs]: {") + what + "} " +
                    (S().db ? sqlite3_errmsg(S().db) : "no store"));
}

bool Exec(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(S().db, sql, nullptr, nullptr, &error) == SQLITE_OK)
        return true;
    Debug::LogError(std::string("[PlayerPrefs]: {Exec} ") + (error ? error : "unknown error"));
    sqlite3_free(error);
    return false;
}

// Opens and checks the file; false when it is not a usable database.
bool TryOpen(const fs::path& file) {
    auto& s = S();
    if (sqlite3_open_v2(file.c_str(), &s.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        sqlite3_close(s.db);
        s.db = nullptr;
        return false;
    }
    sqlite3_busy_timeout(s.db, 2000);
    const char* setup =
        "PRAGMA journal_mode=WAL;"
        "PRAGMA synchronous=FULL;"
        "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);";
    char* error = nullptr;
    bool ok = sqlite3_exec(s.db, setup, nullptr, nullptr, &error) == SQLITE_OK;
    sqlite3_free(error);
    if (ok) {
        sqlite3_stmt* check = nullptr;
        ok = sqlite3_prepare_v2(s.db, "PRAGMA quick_check;", -1, &check, nullptr) == SQLITE_OK &&
             sqlite3_step(check) == SQLITE_ROW &&
             std::string(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
        sqlite3_finalize(check);
    }
    if (!ok) {
        sqlite3_close(s.db);
        s.db = nullptr;
    }
    return ok;
}

// Keeps the damaged file (and its journal) for recovery; false when it could not be moved, so it is left
// exactly as it was.
bool MoveAside(const fs::path& file) {
    auto stamp =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    fs::path aside = file;
    aside += ".corrupt-" + std::to_string(stamp);
    std::error_code ec;
    fs::rename(file, aside, ec);
    if (ec) {
        Debug::LogWarning("[PlayerPrefs]: {Open} preference store " + file.string() +
                          " is damaged and could not be moved aside (" + ec.message() +
                          "); it is left untouched");
        return false;
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        fs::path side = file;
        side += suffix;
        fs::path sideAside = aside;
        sideAside += suffix;
        std::error_code ignored;
        if (fs::exists(side, ignored))
            fs::rename(side, sideAside, ignored);
    }
    Debug::LogWarning("[PlayerPrefs]: {Open} preference store " + file.string() + " is damaged; kept as " +
                      aside.string() + " and starting a fresh one");
    return true;
}

void LoadCache() {
    auto& s = S();
    s.cache.clear();
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(s.db, "SELECT key, type, value FROM prefs;", -1, &stmt, nullptr) != SQLITE_OK) {
        LogSqlError("Open");
        return;
    }
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        std::string key = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        switch (sqlite3_column_int(stmt, 1)) {
            case INT_TYPE:
                s.cache[key] = static_cast<int>(sqlite3_column_int64(stmt, 2));
                break;
            case FLOAT_TYPE:
                s.cache[key] = static_cast<float>(sqlite3_column_double(stmt, 2));
                break;
            default: {
                const unsigned char* text = sqlite3_column_text(stmt, 2);
                s.cache[key] = std::string(text ? reinterpret_cast<const char*>(text) : "");
                break;
            }
        }
    }
    sqlite3_finalize(stmt);
}

void OpenAt(const fs::path& directory) {
    auto& s = S();
    s.opened = true;
    s.file = directory / PlayerPrefs::FILE_NAME;
    std::error_code ec;
    fs::create_directories(directory, ec);
    if (!TryOpen(s.file)) {
        bool keptAside = !fs::exists(s.file, ec) || MoveAside(s.file);
        if (!keptAside || !TryOpen(s.file)) {
            Debug::LogError("[PlayerPrefs]: {Open} cannot open " + s.file.string() +
                            "; preferences are kept in memory only");
            sqlite3_open(":memory:", &s.db);
            Exec(
                "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
                "value);");
        }
    }
    LoadCache();
}

Store& Ready() {
    auto& s = S();
    if (!s.opened)
        OpenAt(Application::DataPath());
    return s;
}

void Write(const std::string& key, const Value& value) {
    auto& s = Ready();
    auto it = s.cache.find(key);
    if (it != s.cache.end() && it->second == value)
        return;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(s.db, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3);", -1,
                           &stmt, nullptr) != SQLITE_OK) {
        LogSqlError("Set");
        return;
    }
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(stmt, 2, static_cast<int>(value.index()));
    if (auto* i = std::get_if<int>(&value))
        sqlite3_bind_int64(stmt, 3, *i);
    if (auto* f = std::get_if<float>(&value))
        sqlite3_bind_double(stmt, 3, *f);
    if (auto* text = std::get_if<std::string>(&value))
        sqlite3_bind_text(stmt, 3, text->data(), static_cast<int>(text->size()), SQLITE_TRANSIENT);
    int rc = sqlite3_step(stmt);
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) {
        LogSqlError("Set");
        return;
    }
    s.cache[key] = value;
}

template <class T>
T Read(const std::string& key, const T& defaultValue) {
    auto& cache = Ready().cache;
    auto it = cache.find(key);
    if (it == cache.end())
        return defaultValue;
    if (auto* v = std::get_if<T>(&it->second))
        return *v;
    return defaultValue;
}

}  // namespace

bool PlayerPrefs::HasKey(const std::string& key) {
    return Ready().cache.count(key) > 0;
}
int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    return Read<int>(key, defaultValue);
}
float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    return Read<float>(key, defaultValue);
}
std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    return Read<std::string>(key, defaultValue);
}
void PlayerPrefs::SetInt(const std::string& key, int value) {
    Write(key, value);
}
void PlayerPrefs::SetFloat(const std::string& key, float value) {
    Write(key, value);
}
void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    Write(key, value);
}

void PlayerPrefs::DeleteKey(const std::string& key) {
    auto& s = Ready();
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(s.db, "DELETE FROM prefs WHERE key = ?1;", -1, &stmt, nullptr) != SQLITE_OK) {
        LogSqlError("DeleteKey");
        return;
    }
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    int rc = sqlite3_step(stmt);
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) {
        LogSqlError("DeleteKey");
        return;
    }
    s.cache.erase(key);
}

void PlayerPrefs::DeleteAll() {
    auto& s = Ready();
    if (Exec("DELETE FROM prefs;"))
        s.cache.clear();
}

void PlayerPrefs::Open(const fs::path& directory) {
    Close();
    OpenAt(directory);
}

void PlayerPrefs::Close() {
    auto& s = S();
    if (s.db)
        sqlite3_close(s.db);
    s = Store{};
}

fs::path PlayerPrefs::FilePath() {
    return Ready().file;
}

}  // namespace engine
