#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

enum class LogType { Info, Warning, Error };

// The engine log. Messages pass unchanged to every sink: stderr, a log file, and any added sink.
class Debug {
public:
    using Sink = std::function<void(LogType, std::string_view)>;

    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    static void Write(LogType type, std::string_view message);

    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    static void SetStderrEnabled(bool enabled);
    // Appends to this file from now on; an empty path closes it. Past the size limit the file is rotated to
    // <file>.1, so the log never takes more than about twice the limit of the player's disk.
    static void OpenLogFile(const std::filesystem::path& file);
    static constexpr std::uintmax_t DEFAULT_LOG_FILE_LIMIT = 4u << 20;
    // 0 restores the default.
    static void SetLogFileLimit(std::uintmax_t bytes);

    static const char* TypeName(LogType type);
};

// Collects log messages while alive; tests read what was written.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    struct Entry {
        LogType type;
        std::string message;
    };
    const std::vector<Entry>& Entries() const { return entries; }
    int Count(LogType type) const;
    // How many messages contain the text.
    int Count(std::string_view text) const;
    bool Contains(std::string_view text) const { return Count(text) > 0; }
    void Clear() { entries.clear(); }

private:
    std::vector<Entry> entries;
    int sinkId;
};

}  // namespace engine
