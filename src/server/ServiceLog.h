#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>

#include "server/LineWriter.h"

namespace server {

// What the operator reads: one access line per request (never a credential: no header is logged), and
// error lines at most one a second, the next saying how many were left out in between. Each kind of line
// has its writer thread (LineWriter), so neither a slow disk nor a stalled terminal holds up a request;
// past the writer's bound lines are counted instead of kept.
class ServiceLog {
public:
    static constexpr std::size_t MAX_QUEUED_LINES = LineWriter::MAX_QUEUED_LINES;

    // `access` is null for no access log.
    ServiceLog(std::FILE* access, std::FILE* errors);

    // Never waits for the disk.
    void Access(std::string_view address, std::string_view method, std::string_view target, int status,
                std::chrono::steady_clock::duration took);
    // Never waits for the disk either.
    void Error(std::string_view text);
    // Says how many error lines were left out since the last one, if any.
    void Flush();
    // Returns once every access and error line so far is written.
    void WaitForLines();

    // Timestamps in UTC with milliseconds: 2027-01-02T03:04:05.678Z.
    static std::string Now();
    // Printable ASCII only, so a request cannot write lines of its own into the log.
    static std::string Printable(std::string_view text, std::size_t limit);

private:
    std::unique_ptr<LineWriter> access;
    LineWriter errors;
    std::mutex errorMutex;
    std::chrono::steady_clock::time_point lastError{};
    std::uint64_t leftOut = 0;
};

// Counters in the Prometheus text format: requests by endpoint and status, their latency, posts stored
// and database errors. Safe from any thread.
class ServiceMetrics {
public:
    void Request(std::string_view endpoint, int status, std::chrono::steady_clock::duration took);
    void PostStored() { Add(postsStored); }
    void DatabaseError() { Add(databaseErrors); }
    // The open and idle connections when the text is made.
    std::string Text(std::size_t openConnections, std::size_t idleConnections);

    static constexpr double BUCKETS[] = {0.001, 0.0025, 0.005, 0.01, 0.025, 0.05, 0.1,
                                         0.25,  0.5,    1,     2.5,  5,     10};

private:
    void Add(std::uint64_t& counter) {
        std::lock_guard lock(mutex);
        ++counter;
    }

    std::mutex mutex;
    std::map<std::pair<std::string, int>, std::uint64_t> requests;
    std::uint64_t buckets[std::size(BUCKETS)] = {};
    std::uint64_t latencyCount = 0;
    double latencySum = 0.0;
    std::uint64_t postsStored = 0;
    std::uint64_t databaseErrors = 0;
};

}  // namespace server
