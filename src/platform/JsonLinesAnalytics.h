#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/Routine.h"
#include "platform/AnalyticsService.h"

namespace platform {

// The desktop analytics service: every event becomes one JSON line (time, name, parameters) appended to
// analytics.jsonl in the data directory. Nothing leaves the machine. Lines are gathered on the main thread
// and handed to a background writer every quarter second (or sooner when many pile up); the hand-over
// only ever tries its lock, so a frame never waits for the disk or for the writer. Flush and the destructor
// write whatever is left, so a clean exit loses nothing. At 1 MiB the file moves to analytics.jsonl.1
// (replacing an older one) and a new file starts.
class JsonLinesAnalytics : public IAnalyticsService {
public:
    static constexpr const char* FILE_NAME = "analytics.jsonl";
    static constexpr std::size_t ROTATE_BYTES = std::size_t{1} << 20;

    struct Options {
        std::filesystem::path directory;
        bool enabled = true;
        std::size_t rotateBytes = ROTATE_BYTES;
        // Where there are no threads (a browser page) the hand-over writes the lines itself.
        bool writerThread = true;
    };

    explicit JsonLinesAnalytics(Options options);
    ~JsonLinesAnalytics() override;
    JsonLinesAnalytics(const JsonLinesAnalytics&) = delete;
    JsonLinesAnalytics& operator=(const JsonLinesAnalytics&) = delete;

    void CheckDependencies(DependencyCallback onComplete) override;
    void LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) override;
    void SetCrashUserId(std::string_view userId) override;
    void RecordException(std::string_view what) override;
    void Flush() override;

    // Main thread: passes the gathered lines to the writer unless it holds them right now. Runs a
    // quarter second after an event (and again while the writer held them), so a game at rest, logging
    // nothing, is never woken for it.
    void HandOver();
    static constexpr float HAND_OVER_SECONDS = 0.25f;
    bool IsHandOverPending() const { return handOverPending; }

    std::filesystem::path FilePath() const { return options.directory / FILE_NAME; }
    bool IsEnabled() const { return options.enabled; }

    // One event as its JSON line (with the newline); the time is in UTC with milliseconds.
    static void FormatLine(std::string& out, std::chrono::system_clock::time_point time,
                           std::string_view name, std::span<const AnalyticsParameter> parameters);

private:
    void StartWriter();
    void WriterLoop();
    // Moves the handed-over lines to the file; the writer thread, and Flush with everything gathered.
    void WriteOut();
    bool OpenFile();
    void WriteLines(const std::string& lines);
    void Rotate();
    void ReportWriteError();

    Options options;

    static engine::Routine HandOverSoon(std::weak_ptr<JsonLinesAnalytics*> service);

    // Main thread only.
    std::string gathered;
    bool handOverPending = false;
    std::shared_ptr<JsonLinesAnalytics*> self;

    std::mutex handOverMutex;
    std::condition_variable wake;
    std::string handedOver;
    bool stopping = false;
    std::thread writer;

    std::mutex fileMutex;
    std::string writing;
    int fd = -1;
    std::size_t fileSize = 0;
    std::string writeError;
    std::atomic<bool> writeFailed{false};
    bool writeErrorReported = false;
};

}  // namespace platform
