#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Deployment settings: the JSON object in config.json of the config directory, or the file given with
// --config. Any value may be overridden by an environment variable named SORABI_ and the key in capitals,
// with '.' and '-' as '_'. A dotted key reaches into nested objects:
//
//     { "leaderboard": { "baseUri": "https://...", "apiKey": "..." }, "playerName": "Aiko" }
//
//     Config::Get<std::string>("leaderboard.baseUri")   // SORABI_LEADERBOARD_BASEURI wins when set
//     Config::Get("leaderboard.timeoutSeconds", 10)     // a fallback for a missing or mistyped value
//
// Keys are lowerCamel words joined by dots, which keeps them apart from the lower-case, hyphenated text
// keys of the language files. Get<T> answers for std::string, int, double and bool; a value of another
// JSON type is not converted (a warning names the key). Values are secrets as far as this class knows: no
// message, log line or error ever contains one, only keys, variable names and file positions.
class Config {
public:
    // config.json in Application::ConfigPath().
    static std::filesystem::path DefaultFile();

    // Reads the settings from the file, replacing what was loaded before. A missing file is no error unless
    // `required` (the player never made one); a file that cannot be read or is not a JSON object is, and
    // leaves the settings empty. `error` is one line naming the file and what is wrong.
    static bool Load(const std::filesystem::path& file, bool required, std::string& error);
    // The same from text, for tests and tools; `origin` names it in the error.
    static bool LoadText(std::string_view text, std::string_view origin, std::string& error);

    template <class T>
    static std::optional<T> Get(std::string_view key);
    template <class T>
    static T Get(std::string_view key, T fallback) {
        return Get<T>(key).value_or(std::move(fallback));
    }
    static std::string Get(std::string_view key, const char* fallback);
    // Set in the file or the environment.
    static bool Has(std::string_view key);

    // "leaderboard.baseUri" -> "SORABI_LEADERBOARD_BASEURI".
    static std::string EnvironmentName(std::string_view key);

    // No settings; the test harness calls it between tests.
    static void Reset();
};

template <>
std::optional<std::string> Config::Get<std::string>(std::string_view key);
template <>
std::optional<int> Config::Get<int>(std::string_view key);
template <>
std::optional<double> Config::Get<double>(std::string_view key);
template <>
std::optional<bool> Config::Get<bool>(std::string_view key);

inline std::string Config::Get(std::string_view key, const char* fallback) {
    return Get<std::string>(key).value_or(fallback);
}

}  // namespace engine
