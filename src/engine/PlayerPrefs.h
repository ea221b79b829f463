#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "engine/Event.h"
#include "engine/PrefsDatabase.h"

namespace engine {

// A damaged store that this run set aside, and what was copied out of it into the fresh one.
struct StoreRecovery {
    std::filesystem::path keptAs;
    int kept = 0;
    int lost = 0;
    bool lostUncounted = false;
};

// The key-value preference store: one SQLite file, preferences.sqlite3, in the data directory.
// Every set is written before it returns when the store can be written: a crash or kill of the game keeps
// it. Waiting for the disk itself happens only in Save() and Close(), so a power cut may take what was set
// since then, never the file. When the store cannot be written (a full disk, a
// read-only folder, another program holding it), the value is kept in memory as pending, the game reads
// it back as if saved, and it is written at the next set, Save() or Close(); HasUnsavedChanges() and
// GetStoreProblem() say so in the meantime. Only a file that is not a database, or fails its integrity
// check, is set aside, after every row that still reads is copied into the fresh store.
// A value read back with another type than it was stored with gives the default, as on the phone.
class PlayerPrefs {
public:
    static constexpr const char* FILE_NAME = "preferences.sqlite3";

    static bool HasKey(const std::string& key);
    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Writes what is pending and waits until all of it is on the disk; true when nothing is left unsaved.
    static bool Save();

    // Saves that failed and wait in memory for the next chance.
    static bool HasUnsavedChanges();
    // Empty while saving works; otherwise one sentence a player can read, saying why it does not.
    static std::string GetStoreProblem();
    static StoreProblem GetStoreProblemKind();
    // Raised with GetStoreProblem() when saving stops working (not again for each failed save).
    static Event<const std::string&>& StoreProblemAppeared();
    // Raised at the start of Close(), while the file is still open, so what lives beside the preferences
    // in the same file can write its last changes and let go of it.
    static Event<>& Closing();
    // Set when this run found the store damaged and set it aside.
    static const std::optional<StoreRecovery>& GetRecovery();

    // Opens the store in this directory (closing any open one). Without a call, the first use opens the one
    // in Application::DataPath().
    static void Open(const std::filesystem::path& directory);
    // Writes what is pending, then closes; false when some of it could not be written, which the log
    // names. This last chance waits a moment for another program's lock, which a save in a frame never does.
    static bool Close();
    static std::filesystem::path FilePath();
    // Whether this run has opened the store yet (by Open or a first use), whatever it found there.
    static bool IsOpened();

    // A store folder that lives in memory until it is copied out (a browser's IndexedDB) has a persister:
    // told Soon after a write reached the file and Now at Save and Close. It answers with PersistFailed,
    // which shows as any other store problem, and Persisted once a copy went through again.
    enum class PersistWhen { Soon, Now };
    static void SetPersister(std::function<void(PersistWhen)> persister);
    static void PersistFailed(StoreProblem kind, const std::string& detail);
    static void Persisted();
};

}  // namespace engine
