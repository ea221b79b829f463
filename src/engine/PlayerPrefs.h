#pragma once

#include <filesystem>
#include <string>

namespace engine {

// The key-value preference store: one SQLite file, preferences.sqlite3, in the data directory.
// Every set is committed before it returns, so a crash never loses what the game was told was saved.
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
    // Sets are already durable; kept for callers that ask for it.
    static void Save() {}

    // Opens the store in this directory (closing any open one). Without a call, the first use opens the one
    // in Application::DataPath().
    static void Open(const std::filesystem::path& directory);
    static void Close();
    static std::filesystem::path FilePath();
};

}  // namespace engine
