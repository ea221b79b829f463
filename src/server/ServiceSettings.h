#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "protocol/HashText.h"

namespace server {

// What one service instance runs with: its credentials and hash texts (shared with the game, in the
// "leaderboard" object), where it listens, its database, and the remote-configuration values it hands
// out (the "remoteConfig" object).
// What one connection may take of the service, so no client (slow, idle or hostile) can starve the
// others; the "limits" object of the settings file, times in seconds.
struct ConnectionLimits {
    // From the first byte of a request to the end of its headers, and from there to the end of its body.
    double headerSeconds = 10.0;
    double bodySeconds = 10.0;
    // A kept-alive connection with no request begun is closed after this.
    double idleSeconds = 5.0;
    // To write one answer.
    double writeSeconds = 10.0;
    std::size_t maxHeaderBytes = 8 * 1024;
    std::size_t maxHeaders = 100;
    // Open connections at once; past it the oldest idle connection gives way, and with none idle the
    // newcomer is turned away.
    std::size_t maxConnections = 10000;
    std::size_t maxConnectionsPerAddress = 256;
};

struct ServiceSettings {
    std::string apiKey;
    std::string apiSecret;
    protocol::HashText::FixedTexts hashTexts;
    std::string listen = "127.0.0.1:8765";
    std::string database = "sqlite:leaderboard.sqlite3";
    nlohmann::json remoteConfig = nlohmann::json::object();
    ConnectionLimits limits;
    // Threads that run the endpoints (and wait for the database); the network needs only one.
    std::size_t workers = 16;
    // Where one line per request goes: "-" for standard output, a file, or "off".
    std::string accessLog = "-";
    // An address of its own for GET metrics, served there without credentials (for a scraper on a
    // private network); empty: on the main address, behind the credentials.
    std::string metricsListen;
    // Web pages of these origins (as a browser sends them: "https://play.example.org") may call the
    // service; none by default.
    std::vector<std::string> allowedOrigins;
    // What the operator should hear about the file, though it loaded (a file others can read).
    std::vector<std::string> warnings;

    // Reads the settings file (JSON). Throws std::runtime_error with a message naming the file and the
    // setting at fault; the file is only read.
    static ServiceSettings Load(const std::filesystem::path& file);
    // Checks a complete set; nothing when it is sound, else the first problem.
    std::optional<std::string> Problem() const;

    // Adds development credentials, hash texts and the local address to the file where they are missing
    // and keeps everything else in it; made with mode 0600. A file that is not a JSON object is left as
    // it is and reported. Returns true when it wrote.
    static bool InitDevelopmentFile(const std::filesystem::path& file, const std::string& listen);

    // The settings the game reads too live in one object of that name, so one file serves both.
    static constexpr const char* SECTION = "leaderboard";
    static constexpr const char* API_KEY = "API_KEY";
    static constexpr const char* API_SECRET = "API_SECRET";
    static constexpr const char* BASE_URI = "BASE_URI";
    // HASH_TEXT_1 ... HASH_TEXT_8.
    static std::string HashTextName(std::size_t index);
};

}  // namespace server
