#include "platform/JsonLinesAnalytics.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <ctime>
#include <system_error>
#include <utility>

#include "engine/DataFile.h"
#include "engine/Debug.h"
#include "engine/Routine.h"
#include "platform/CrashReporter.h"
#include "protocol/NumberText.h"

namespace platform {
namespace fs = std::filesystem;

namespace {

// Flush early when a burst of events piles up, so memory stays small.
constexpr std::size_t HIGH_WATER_BYTES = 64 * 1024;

void AppendEscaped(std::string& out, std::string_view text) {
    static constexpr char HEX[] = "0123456789abcdef";
    for (char c : text) {
        // Bytes of UTF-8 text above 0x7F are negative where char is signed and would pass for
        // control characters below; unsigned, they are copied unchanged.
        auto byte = static_cast<unsigned char>(c);
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (byte < 0x20) {
                    out += "\\u00";
                    out += HEX[byte >> 4];
                    out += HEX[byte & 0xF];
                } else {
                    out += c;
                }
        }
    }
}

template <class T>
void AppendNumber(std::string& out, T value) {
    // The shortest form of a double takes at most 24 characters and a 64-bit integer 20, so 32 are
    // enough.
    char buffer[32];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (error != std::errc{}) {
        out += '0';
        return;
    }
    out.append(buffer, end);
}

void AppendNumber(std::string& out, double value) {
    out += protocol::NumberText::Shortest(value);
}

void AppendValue(std::string& out, const AnalyticsParameter& parameter) {
    if (const auto* text = std::get_if<std::string_view>(&parameter.value)) {
        out += '"';
        AppendEscaped(out, *text);
        out += '"';
    } else if (const auto* whole = std::get_if<std::int64_t>(&parameter.value)) {
        AppendNumber(out, *whole);
    } else {
        // Only NaN differs from itself, and infinity minus infinity is NaN, so the second test
        // below catches both infinities.
        double number = std::get<double>(parameter.value);
        // JSON has no infinities or NaN; such a time is a fault upstream, not a reason to break the file.
        if (number != number || number - number != 0.0)
            out += "null";
        else
            AppendNumber(out, number);
    }
}

void AppendTime(std::string& out, std::chrono::system_clock::time_point time) {
    using namespace std::chrono;
    auto sinceEpoch = duration_cast<milliseconds>(time.time_since_epoch()).count();
    std::time_t seconds = static_cast<std::time_t>(sinceEpoch / 1000);
    int millis = static_cast<int>(sinceEpoch % 1000);
    // Division rounds towards zero, so times before 1970 need a correction: -1 ms gives second 0
    // and -1 ms, which becomes second -1 and 999 ms, or 23:59:59.999 on the last day of 1969.
    if (millis < 0) {
        millis += 1000;
        --seconds;
    }
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char buffer[40];
    std::size_t length = std::strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%S", &utc);
    out.append(buffer, length);
    out += '.';
    out += static_cast<char>('0' + millis / 100);
    out += static_cast<char>('0' + millis / 10 % 10);
    out += static_cast<char>('0' + millis % 10);
    out += 'Z';
}

engine::Routine Deliver(IAnalyticsService::DependencyCallback onComplete, DependencyStatus status) {
    // Waits a frame so that the callback does not run inside CheckDependencies.
    co_await engine::NextFrame{};
    if (onComplete)
        onComplete(status);
}

bool CanCreateIn(const fs::path& directory, std::string& error) {
    std::error_code ec;
    fs::create_directories(directory, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    if (!fs::is_directory(directory, ec)) {
        error = "not a directory";
        return false;
    }
    // An existing directory passes the steps above even when it is read-only, so write permission
    // is asked for separately.
    if (::access(directory.c_str(), W_OK) != 0) {
        error = std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace

const char* DependencyStatusExtension::GetName(DependencyStatus status) {
    static constexpr const char* names[] = {"Available", "Unwritable"};
    // The names follow the order of the enum and must be kept in step with it; a value outside the
    // table gives "Unknown".
    auto index = static_cast<std::size_t>(status);
    return index < std::size(names) ? names[index] : "Unknown";
}

JsonLinesAnalytics::JsonLinesAnalytics(Options options)
    : options(std::move(options)), self(std::make_shared<JsonLinesAnalytics*>(this)) {
    // The buffers take turns; none should have to grow while a frame waits.
    gathered.reserve(2 * HIGH_WATER_BYTES);
    handedOver.reserve(2 * HIGH_WATER_BYTES);
    writing.reserve(2 * HIGH_WATER_BYTES);
}

JsonLinesAnalytics::~JsonLinesAnalytics() {
    // First of all, so the hand-over routine can no longer reach this object while it is being
    // taken down.
    self.reset();
    {
        std::lock_guard lock(handOverMutex);
        // Set under the mutex, so the writer cannot miss it between testing its condition and
        // going to sleep.
        stopping = true;
    }
    wake.notify_all();
    if (writer.joinable())
        writer.join();
    // The writer leaves without writing what is still queued, so the rest goes out here, after the
    // join and before the file is closed.
    Flush();
    if (fd >= 0)
        ::close(fd);
}

void JsonLinesAnalytics::CheckDependencies(DependencyCallback onComplete) {
    auto status = DependencyStatus::Available;
    std::string error;
    bool writable = true;
    if (options.enabled) {
        std::lock_guard lock(fileMutex);
        writable = CanCreateIn(options.directory, error) && OpenFile();
        if (!writable && error.empty())
            error = writeError;
    }
    if (!writable) {
        engine::Debug::LogWarning("[JsonLinesAnalytics]: {CheckDependencies} cannot write " +
                                  FilePath().string() + " (" + error +
                                  "); the game runs on without analytics.");
        status = DependencyStatus::Unwritable;
        writeErrorReported = true;
    }
    if (writable && options.enabled) {
        // Started now, at start-up, rather than on the frame of the first event.
        if (!writer.joinable())
            StartWriter();
    }
    engine::RoutineRunner::Start(Deliver(std::move(onComplete), status));
}

void JsonLinesAnalytics::LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) {
    if (!options.enabled)
        return;
    if (writeFailed.load(std::memory_order_relaxed))
        ReportWriteError();
    FormatLine(gathered, std::chrono::system_clock::now(), name, parameters);
    if (!writer.joinable())
        StartWriter();
    if (gathered.size() >= HIGH_WATER_BYTES)
        HandOver();
    // A quarter second gathers what a burst of events brings; with nothing gathered, nothing waits.
    if (!gathered.empty() && !handOverPending) {
        handOverPending = true;
        engine::RoutineRunner::Start(HandOverSoon(self));
    }
}

engine::Routine JsonLinesAnalytics::HandOverSoon(std::weak_ptr<JsonLinesAnalytics*> service) {
    for (;;) {
        co_await engine::WaitForSeconds{HAND_OVER_SECONDS};
        auto alive = service.lock();
        if (!alive)
            co_return;
        JsonLinesAnalytics& analytics = **alive;
        analytics.HandOver();
        // The writer held its lines: try again a quarter second later.
        if (analytics.gathered.empty()) {
            analytics.handOverPending = false;
            co_return;
        }
    }
}

void JsonLinesAnalytics::HandOver() {
    if (gathered.empty() || !handOverMutex.try_lock())
        return;
    if (handedOver.empty())
        std::swap(handedOver, gathered);
    else
        handedOver += gathered;
    gathered.clear();
    handOverMutex.unlock();
    if (!options.writerThread) {
        WriteOut();
        return;
    }
    wake.notify_one();
}

void JsonLinesAnalytics::SetCrashUserId(std::string_view userId) {
    CrashReporter::SetUserId(userId);
}

// Goes to the crash reporter and not to the event file, so it works with analytics disabled too.
void JsonLinesAnalytics::RecordException(std::string_view what) {
    CrashReporter::WriteNonFatal(what);
}

void JsonLinesAnalytics::Flush() {
    {
        // Unlike HandOver, this waits for the mutex. It is released before WriteOut, which takes
        // the file lock first and then this one; holding it across the call would reverse that
        // order and could deadlock with the writer.
        std::lock_guard lock(handOverMutex);
        handedOver += gathered;
        gathered.clear();
    }
    // If the writer is in the middle of a batch, this waits for the file lock, so earlier lines
    // reach the file before these.
    WriteOut();
    if (writeFailed.load())
        ReportWriteError();
}

// An event "start" with the whole number 3 as "level" ends in
// "name":"start","parameters":{"level":3}}. Line breaks inside texts are escaped, so each event
// takes exactly one line, which WriteLines relies on to find where events end.
void JsonLinesAnalytics::FormatLine(std::string& out, std::chrono::system_clock::time_point time,
                                    std::string_view name, std::span<const AnalyticsParameter> parameters) {
    out += "{\"time\":\"";
    AppendTime(out, time);
    out += "\",\"name\":\"";
    AppendEscaped(out, name);
    out += "\",\"parameters\":{";
    bool first = true;
    for (const auto& parameter : parameters) {
        if (!first)
            out += ',';
        first = false;
        out += '"';
        AppendEscaped(out, parameter.name);
        out += "\":";
        AppendValue(out, parameter);
    }
    out += "}}\n";
}

void JsonLinesAnalytics::StartWriter() {
    if (!options.writerThread)
        return;
    writer = std::thread([this] { WriterLoop(); });
}

void JsonLinesAnalytics::WriterLoop() {
    // Writing a log may wait; the frame may not. On a busy machine the scheduler should prefer the game.
    ::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), 10);
    for (;;) {
        {
            std::unique_lock lock(handOverMutex);
            // The condition also covers a notification sent before the wait began and a wake-up
            // without cause.
            wake.wait(lock, [this] { return stopping || !handedOver.empty(); });
            if (stopping)
                return;
        }
        WriteOut();
    }
}

// The file lock first, so the writer thread and Flush never write the same lines out of order.
void JsonLinesAnalytics::WriteOut() {
    std::lock_guard fileLock(fileMutex);
    {
        std::lock_guard lock(handOverMutex);
        if (handedOver.empty())
            return;
        // Only the swap happens under this mutex; the slow write runs without it, so HandOver is
        // seldom refused. The file lock guards writing.
        std::swap(handedOver, writing);
    }
    WriteLines(writing);
    writing.clear();
}

// Called with fileMutex held.
bool JsonLinesAnalytics::OpenFile() {
    if (fd >= 0)
        return true;
    std::error_code ec;
    fs::create_directories(options.directory, ec);
    fd = engine::DataFile::OpenForAppend(FilePath(), false, writeError);
    if (fd < 0)
        return false;
    struct stat info {};
    fileSize = ::fstat(fd, &info) == 0 ? static_cast<std::size_t>(info.st_size) : 0;
    return true;
}

// A full file that cannot move aside stays closed: writing on would grow it without end, and trying
// again at once would spin. The lines are dropped and the warning says why, once.
void JsonLinesAnalytics::Rotate() {
    ::close(fd);
    fd = -1;
    std::error_code ec;
    fs::path file = FilePath();
    fs::rename(file, fs::path(file) += ".1", ec);
    if (ec) {
        writeError = "cannot move the full file to " + std::string(FILE_NAME) + ".1: " + ec.message();
        writeFailed = true;
        return;
    }
    if (!OpenFile())
        writeFailed = true;
}

// Whole lines only, so a rotation never splits an event between two files.
void JsonLinesAnalytics::WriteLines(const std::string& lines) {
    if (!OpenFile()) {
        writeFailed = true;
        return;
    }
    std::size_t start = 0;
    while (start < lines.size() && fd >= 0) {
        std::size_t end = lines.size();
        if (fileSize + (end - start) > options.rotateBytes) {
            // Take as many lines as still fit; a file that is already full moves aside first.
            std::size_t room = options.rotateBytes > fileSize ? options.rotateBytes - fileSize : 0;
            // Finds the last line end that still fits. With a limit of 100 bytes, 80 in the file
            // and lines of 15 bytes, room is 20, the search starts at offset 19 and finds offset
            // 14, so one line is written and the file ends at 95.
            std::size_t cut = room > 0 ? lines.rfind('\n', start + room - 1) : std::string::npos;
            if (cut == std::string::npos || cut < start) {
                if (fileSize > 0) {
                    Rotate();
                    continue;
                }
                // One line larger than a whole file: it still goes in, alone.
                cut = lines.find('\n', start);
            }
            end = cut + 1;
        }
        std::size_t written = start;
        while (written < end) {
            // write may take only part of the data, so the loop goes on from where it stopped; an
            // interrupted call is simply repeated.
            ssize_t n = ::write(fd, lines.data() + written, end - written);
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                writeError = std::strerror(errno);
                writeFailed = true;
                return;
            }
            written += static_cast<std::size_t>(n);
        }
        fileSize += end - start;
        start = end;
        // Lines are left only when the batch was cut for lack of room, so they continue in a fresh
        // file.
        if (start < lines.size())
            Rotate();
    }
}

void JsonLinesAnalytics::ReportWriteError() {
    if (writeErrorReported)
        return;
    // The writer may hold the file for a while; the report can wait for a later event, the frame cannot.
    std::string error;
    {
        std::unique_lock lock(fileMutex, std::try_to_lock);
        if (!lock.owns_lock())
            return;
        error = writeError;
    }
    writeErrorReported = true;
    engine::Debug::LogWarning("[JsonLinesAnalytics]: {LogEvent} cannot write " + FilePath().string() + " (" +
                              error + "); analytics events are dropped.");
}

}  // namespace platform
