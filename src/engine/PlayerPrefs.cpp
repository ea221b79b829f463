#include "engine/PlayerPrefs.h"

#include <chrono>
#include <system_error>
#include <thread>

#include "engine/Application.h"
#include "engine/Debug.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using prefs::Changes;
using prefs::Database;
using prefs::Failure;
using prefs::OpenResult;
using prefs::Rows;
using prefs::Value;

constexpr const char* ASIDE_MARK = ".corrupt-";
// A save in a frame never waits for another connection's lock (it stays pending instead); the last one, at
// exit, may wait this long, since nothing is left to draw.
constexpr int EXIT_PATIENCE_MS = 1000;

struct Store {
    fs::path file;
    // What the game sees: the file's rows with the pending changes on top.
    Rows cache;
    Changes pending;
    bool clearFirst = false;
    bool opened = false;
    // The file's rows are in the cache (read for writing, or read-only while it could not be written).
    bool read = false;
    // A damaged file that could not be set aside is never written this run.
    bool keepClosed = false;
    std::int64_t dataVersion = -1;
    StoreProblem problem = StoreProblem::None;
    std::optional<StoreRecovery> recovery;
};

Store& S() {
    static Store store;
    return store;
}

struct Persisting {
    std::function<void(PlayerPrefs::PersistWhen)> persister;
    bool failing = false;
};

Persisting& P() {
    static Persisting persisting;
    return persisting;
}

void Persist(PlayerPrefs::PersistWhen when) {
    if (P().persister)
        P().persister(when);
}

// Kept apart from Store so Close can reset the rest with one assignment.
Database& Db() {
    static Database db;
    return db;
}

std::string Sentence(StoreProblem kind) {
    return "Progress cannot be saved right now: " + Database::Reason(kind) + ".";
}

std::string PendingCount() {
    auto& s = S();
    std::size_t count = s.pending.size() + (s.clearFirst ? 1 : 0);
    return std::to_string(count) + (count == 1 ? " change waits" : " changes wait");
}

bool HasPending() {
    return !S().pending.empty() || S().clearFirst;
}

void Report(const char* where, const Failure& failure) {
    auto& s = S();
    bool first = s.problem == StoreProblem::None;
    s.problem = failure.kind;
    if (!first)
        return;
    // Once per episode: a full disk fails every save, and the log would drown in them.
    Debug::LogError(std::string("[PlayerPrefs]: {") + where + "} " + s.file.string() + ": " +
                    Database::Reason(failure.kind) + " (" + failure.detail + "); " +
                    (HasPending() ? PendingCount() : std::string("saves wait")) +
                    " in memory and will be written when it can");
    PlayerPrefs::StoreProblemAppeared().Invoke(Sentence(failure.kind));
}

void Resolved() {
    auto& s = S();
    if (s.problem == StoreProblem::None)
        return;
    s.problem = StoreProblem::None;
    Debug::Log("[PlayerPrefs]: {Save} the preference store can be written again; pending changes are saved");
}

// The file's rows with what this run changed and has not written laid over them.
void Merge(Rows disk) {
    auto& s = S();
    if (s.clearFirst)
        disk.clear();
    for (const auto& [key, value] : s.pending) {
        if (value)
            disk[key] = *value;
        else
            disk.erase(key);
    }
    s.cache = std::move(disk);
}

void LogKeptAside() {
    auto& s = S();
    std::error_code ec;
    std::string prefix = std::string(PlayerPrefs::FILE_NAME) + ASIDE_MARK;
    for (fs::directory_iterator it(s.file.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (!name.starts_with(prefix) || name.ends_with("-wal") || name.ends_with("-shm"))
            continue;
        Debug::LogWarning("[PlayerPrefs]: {Open} a damaged preference store is kept at " +
                          it->path().string() +
                          " for recovery; it may be removed once it is no longer needed");
    }
}

// The damaged file and its journal under a new name beside it; nothing when the name is taken or the move
// fails, so the file is left exactly as it was.
std::optional<fs::path> MoveAside(const fs::path& file) {
    auto stamp =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    fs::path aside = file;
    aside += ASIDE_MARK + std::to_string(stamp);
    std::error_code ec;
    if (fs::exists(aside, ec) || ec) {
        Debug::LogWarning("[PlayerPrefs]: {Open} preference store " + file.string() +
                          " is damaged and could not be moved aside (" + aside.string() +
                          " exists); it is left untouched");
        return std::nullopt;
    }
    fs::rename(file, aside, ec);
    if (ec) {
        Debug::LogWarning("[PlayerPrefs]: {Open} preference store " + file.string() +
                          " is damaged and could not be moved aside (" + ec.message() +
                          "); it is left untouched");
        return std::nullopt;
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
    return aside;
}

bool Flush(const char* where);

// The file is damaged: copy out what still reads, set it aside and start a fresh store holding those rows.
void Recover() {
    auto& s = S();
    prefs::Salvage salvage = Database::ReadWhatSurvives(s.file);
    auto aside = MoveAside(s.file);
    if (!aside) {
        s.keepClosed = true;
        Merge(std::move(salvage.rows));
        Report("Open", {StoreProblem::Damaged, "it is left untouched"});
        return;
    }
    int kept = static_cast<int>(salvage.rows.size());
    std::string outcome = kept == 0 && salvage.lost == 0
                              ? "nothing in it could be read"
                              : std::to_string(kept) + " entries recovered, " + std::to_string(salvage.lost) +
                                    (salvage.lostUncounted ? " or more" : "") + " lost";
    Debug::LogWarning("[PlayerPrefs]: {Open} preference store " + s.file.string() + " is damaged; kept as " +
                      aside->string() + " and starting a fresh one: " + outcome);
    s.recovery = StoreRecovery{*aside, kept, salvage.lost, salvage.lostUncounted};
    // The recovered rows go through the pending list, so they stay in memory if the fresh file fails too.
    for (auto& [key, value] : salvage.rows) {
        if (!s.pending.contains(key))
            s.pending[key] = value;
    }
    Merge({});
    Failure failure;
    if (Db().Open(s.file, failure) != OpenResult::Ok) {
        Report("Open", failure);
        return;
    }
    s.dataVersion = Db().DataVersion();
    Flush("Open");
}

// Opens the file for writing and reads it; false leaves the store in memory with the problem reported.
bool Connect(const char* where) {
    auto& s = S();
    Failure failure;
    switch (Db().Open(s.file, failure)) {
        case OpenResult::Ok: {
            Rows disk;
            if (!Db().ReadAll(disk, failure)) {
                Db().Close();
                Report(where, failure);
                return false;
            }
            Merge(std::move(disk));
            s.read = true;
            s.dataVersion = Db().DataVersion();
            return true;
        }
        case OpenResult::Damaged:
            Recover();
            return Db().IsOpen();
        case OpenResult::Failed:
            break;
    }
    // Show what the file holds even though it cannot be written now; once read, later retries need not.
    if (!s.read) {
        if (auto rows = Database::ReadOnly(s.file)) {
            Merge(std::move(*rows));
            s.read = true;
        }
    }
    Report(where, failure);
    return false;
}

bool Flush(const char* where) {
    auto& s = S();
    if (s.pending.empty() && !s.clearFirst)
        return true;
    if (!Db().IsOpen() && (s.keepClosed || !Connect(where)))
        return false;
    if (s.pending.empty() && !s.clearFirst)
        return true;
    Failure failure;
    if (!Db().Write(s.pending, s.clearFirst, failure)) {
        Report(where, failure);
        return false;
    }
    s.pending.clear();
    s.clearFirst = false;
    s.dataVersion = Db().DataVersion();
    if (!P().failing)
        Resolved();
    Persist(PlayerPrefs::PersistWhen::Soon);
    return true;
}

// Sets write to the file without waiting for the disk; this waits, so a power cut keeps them too.
bool SyncToDisk(const char* where) {
    if (!Db().IsOpen())
        return true;
    Failure failure;
    if (Db().Sync(failure))
        return true;
    Debug::LogError(std::string("[PlayerPrefs]: {") + where + "} " + S().file.string() +
                    " could not be flushed to the disk (" + failure.detail +
                    "); what is saved survives the game closing, but not a power cut");
    return false;
}

void OpenAt(const fs::path& directory) {
    auto& s = S();
    s.opened = true;
    s.file = directory / PlayerPrefs::FILE_NAME;
    std::error_code ec;
    fs::create_directories(directory, ec);
    if (ec || !fs::is_directory(directory, ec)) {
        Report("Open", {ec.value() == ENOSPC ? StoreProblem::DiskFull : StoreProblem::CannotOpen,
                        "cannot make the folder " + directory.string() + (ec ? ": " + ec.message() : "")});
        return;
    }
    LogKeptAside();
    Connect("Open");
}

Store& Ready() {
    auto& s = S();
    if (!s.opened)
        OpenAt(Application::DataPath());
    return s;
}

// Another connection wrote since we last looked (a tool, or a second copy that got past the lock): read
// the file again so a set of a value it changed is not skipped as already stored.
void CatchUp() {
    auto& s = S();
    if (!Db().IsOpen())
        return;
    std::int64_t version = Db().DataVersion();
    if (version == s.dataVersion)
        return;
    Rows disk;
    Failure failure;
    if (Db().ReadAll(disk, failure))
        Merge(std::move(disk));
    s.dataVersion = version;
}

void Write(const std::string& key, const Value& value) {
    auto& s = Ready();
    CatchUp();
    auto it = s.cache.find(key);
    if (it == s.cache.end() || it->second != value) {
        s.cache[key] = value;
        s.pending[key] = value;
    }
    Flush("Set");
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
    CatchUp();
    if (s.cache.erase(key) > 0 || s.pending.contains(key))
        s.pending[key] = std::nullopt;
    Flush("DeleteKey");
}

void PlayerPrefs::DeleteAll() {
    auto& s = Ready();
    s.cache.clear();
    s.pending.clear();
    s.clearFirst = true;
    Flush("DeleteAll");
}

bool PlayerPrefs::Save() {
    Ready();
    bool saved = Flush("Save") && SyncToDisk("Save");
    Persist(PersistWhen::Now);
    return saved;
}

bool PlayerPrefs::HasUnsavedChanges() {
    return HasPending();
}

std::string PlayerPrefs::GetStoreProblem() {
    auto kind = S().problem;
    return kind == StoreProblem::None ? std::string() : Sentence(kind);
}

StoreProblem PlayerPrefs::GetStoreProblemKind() {
    return S().problem;
}

Event<const std::string&>& PlayerPrefs::StoreProblemAppeared() {
    static Event<const std::string&> event;
    return event;
}

const std::optional<StoreRecovery>& PlayerPrefs::GetRecovery() {
    return S().recovery;
}

void PlayerPrefs::Open(const fs::path& directory) {
    Close();
    OpenAt(directory);
}

Event<>& PlayerPrefs::Closing() {
    static Event<> event;
    return event;
}

bool PlayerPrefs::Close() {
    auto& s = S();
    if (s.opened)
        Closing().Invoke();
    Db().SetPatience(EXIT_PATIENCE_MS);
    bool saved = !s.opened || Flush("Close");
    // SQLite answers some lock conflicts at once, without waiting (a file another copy is still creating);
    // at exit they are tried again for the same moment.
    for (int tries = 0; !saved && s.problem == StoreProblem::InUse && tries < EXIT_PATIENCE_MS / 10;
         ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        saved = Flush("Close");
    }
    if (!saved)
        Debug::LogError("[PlayerPrefs]: {Close} " + PendingCount() +
                        " in memory and could not be written to " + s.file.string() + ": " +
                        Database::Reason(s.problem) + "; they are lost");
    if (s.opened)
        SyncToDisk("Close");
    Db().Close();
    if (s.opened)
        Persist(PersistWhen::Now);
    Db().SetPatience(0);
    s = Store{};
    return saved;
}

void PlayerPrefs::SetPersister(std::function<void(PersistWhen)> persister) {
    P() = {std::move(persister), false};
}

void PlayerPrefs::PersistFailed(StoreProblem kind, const std::string& detail) {
    P().failing = true;
    Report("Persist", {kind, detail});
}

void PlayerPrefs::Persisted() {
    if (!P().failing)
        return;
    P().failing = false;
    if (!HasPending())
        Resolved();
}

fs::path PlayerPrefs::FilePath() {
    return Ready().file;
}

bool PlayerPrefs::IsOpened() {
    return S().opened;
}

}  // namespace engine
