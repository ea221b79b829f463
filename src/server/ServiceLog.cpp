/*
 * Formats access and error lines and hands them to the line writers, and keeps the request
 * counters and renders them as text. Both kinds of log line pass their outside text through
 * Printable before they are queued. Error lines are also thinned by time under errorMutex, which
 * guards the time of the last line and the count of those left out. The metrics share nothing with
 * the log and have one mutex of their own.
 */
#include "server/ServiceLog.h"

#include <ctime>

namespace server {

namespace {

constexpr auto ERROR_INTERVAL = std::chrono::seconds(1);
// Counts bytes before escaping; each may become three characters, so a logged target can reach 600
// characters plus the dots.
constexpr std::size_t MAX_TARGET = 200;

}  // namespace

ServiceLog::ServiceLog(std::FILE* access, std::FILE* errors)
    : access(access != nullptr ? std::make_unique<LineWriter>(access, "access lines") : nullptr),
      errors(errors, "error lines") {}

std::string ServiceLog::Now() {
    auto now = std::chrono::system_clock::now();
    std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // Both parts come from the same reading of the clock, so the milliseconds belong to the second
    // printed before them.
    auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    // The reentrant form matters because several threads may ask for the time at once.
    gmtime_r(&seconds, &utc);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(millis));
    return text;
}

// The limit applies to the input, and the dots show that something was cut. A newline comes out as
// %0A, a space stays as it is.
std::string ServiceLog::Printable(std::string_view text, std::size_t limit) {
    std::string out;
    for (char c : text.substr(0, limit)) {
        // Without the cast a byte such as 0xC3 could be negative where char is signed, and would
        // print as more than two digits.
        auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F) {
            out += c;
        } else {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "%%%02X", byte);
            out += escaped;
        }
    }
    if (text.size() > limit)
        out += "...";
    return out;
}

void ServiceLog::Access(std::string_view address, std::string_view method, std::string_view target,
                        int status, std::chrono::steady_clock::duration took) {
    if (access == nullptr)
        return;
    double millis = std::chrono::duration<double, std::milli>(took).count();
    std::string line = Now() + " " + std::string(address) + " " + Printable(method, 16) + " " +
                       Printable(target, MAX_TARGET) + " " + std::to_string(status);
    char duration[32];
    std::snprintf(duration, sizeof duration, " %.3fms\n", millis);
    line += duration;
    access->Write(std::move(line));
}

void ServiceLog::WaitForLines() {
    if (access != nullptr)
        access->WaitUntilWritten();
    errors.WaitUntilWritten();
}

void ServiceLog::Error(std::string_view text) {
    std::lock_guard lock(errorMutex);
    auto now = std::chrono::steady_clock::now();
    // A default lastError means no error has been logged yet, so the first one is always written.
    // Left-out lines do not move lastError, so a steady stream still gets through once per
    // interval: of errors at 0, 0.4, 0.9 and 1.2 seconds, the first and last are written, the last
    // mentioning 2 more.
    if (lastError != std::chrono::steady_clock::time_point{} && now - lastError < ERROR_INTERVAL) {
        ++leftOut;
        return;
    }
    lastError = now;
    std::string line = Now() + " sorabi-leaderboard: " + Printable(text, 1000);
    if (leftOut > 0)
        line += " (" + std::to_string(leftOut) + " more error lines left out in the last second)";
    leftOut = 0;
    line += "\n";
    errors.Write(std::move(line));
}

// Reports a count that would otherwise wait for the next error to carry it. It leaves lastError
// alone, so the interval for real errors is unaffected.
void ServiceLog::Flush() {
    std::lock_guard lock(errorMutex);
    if (leftOut == 0)
        return;
    std::string line =
        Now() + " sorabi-leaderboard: " + std::to_string(leftOut) + " more error lines left out\n";
    leftOut = 0;
    errors.Write(std::move(line));
}

void ServiceMetrics::Request(std::string_view endpoint, int status,
                             std::chrono::steady_clock::duration took) {
    double seconds = std::chrono::duration<double>(took).count();
    std::lock_guard lock(mutex);
    ++requests[{std::string(endpoint), status}];
    // Buckets are cumulative, as the histogram format wants: 0.03 seconds adds one to 0.05 and to
    // each larger bound. A request over 10 seconds adds to none and shows only in latencyCount,
    // which is printed as +Inf.
    for (std::size_t i = 0; i < std::size(BUCKETS); ++i) {
        if (seconds <= BUCKETS[i])
            ++buckets[i];
    }
    ++latencyCount;
    latencySum += seconds;
}

std::string ServiceMetrics::Text(std::size_t openConnections, std::size_t idleConnections) {
    // Held for the whole text, so the buckets, sum and count describe the same set of requests.
    std::lock_guard lock(mutex);
    std::string out;
    out += "# HELP sorabi_requests_total Requests answered, by endpoint and status.\n";
    out += "# TYPE sorabi_requests_total counter\n";
    // The endpoint goes into the label unescaped, so callers must pass names without quotes,
    // backslashes or newlines.
    for (const auto& [key, count] : requests)
        out += "sorabi_requests_total{endpoint=\"" + key.first + "\",status=\"" + std::to_string(key.second) +
               "\"} " + std::to_string(count) + "\n";
    out += "# HELP sorabi_request_duration_seconds From the first byte of a request to its answer.\n";
    out += "# TYPE sorabi_request_duration_seconds histogram\n";
    char line[128];
    for (std::size_t i = 0; i < std::size(BUCKETS); ++i) {
        std::snprintf(line, sizeof line, "sorabi_request_duration_seconds_bucket{le=\"%g\"} %llu\n",
                      BUCKETS[i], static_cast<unsigned long long>(buckets[i]));
        out += line;
    }
    out += "sorabi_request_duration_seconds_bucket{le=\"+Inf\"} " + std::to_string(latencyCount) + "\n";
    std::snprintf(line, sizeof line, "sorabi_request_duration_seconds_sum %.6f\n", latencySum);
    out += line;
    out += "sorabi_request_duration_seconds_count " + std::to_string(latencyCount) + "\n";
    out += "# HELP sorabi_posts_stored_total Results stored.\n# TYPE sorabi_posts_stored_total counter\n";
    out += "sorabi_posts_stored_total " + std::to_string(postsStored) + "\n";
    out += "# HELP sorabi_database_errors_total Requests the database failed.\n";
    out += "# TYPE sorabi_database_errors_total counter\n";
    out += "sorabi_database_errors_total " + std::to_string(databaseErrors) + "\n";
    out += "# HELP sorabi_connections Open client connections.\n# TYPE sorabi_connections gauge\n";
    out += "sorabi_connections " + std::to_string(openConnections) + "\n";
    out += "# HELP sorabi_idle_connections Open connections with no request begun.\n";
    out += "# TYPE sorabi_idle_connections gauge\n";
    out += "sorabi_idle_connections " + std::to_string(idleConnections) + "\n";
    return out;
}

}  // namespace server
