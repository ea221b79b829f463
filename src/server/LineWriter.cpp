/*
 * Write appends to a queue under the mutex, and a single thread swaps the whole queue out and
 * writes it with the mutex released, so Write waits for a swap and not for the file. Lines refused
 * at the bound are only counted, and the count follows the batch taken with it.
 */
#include "server/LineWriter.h"

#include <utility>

#include "server/ServiceLog.h"

namespace server {

LineWriter::LineWriter(std::FILE* file, std::string what) : file(file), what(std::move(what)) {
    writer = std::thread([this] { Run(); });
}

LineWriter::~LineWriter() {
    {
        std::lock_guard lock(mutex);
        closing = true;
    }
    queued.notify_one();
    writer.join();
}

void LineWriter::Write(std::string line) {
    {
        std::lock_guard lock(mutex);
        if (lines.size() >= MAX_QUEUED_LINES) {
            ++leftOut;
            return;
        }
        lines.push_back(std::move(line));
    }
    queued.notify_one();
}

void LineWriter::WaitUntilWritten() {
    std::unique_lock lock(mutex);
    // The writing flag covers the moment when a batch has left the queue but is not yet flushed.
    written.wait(lock, [this] { return lines.empty() && leftOut == 0 && !writing; });
}

void LineWriter::Run() {
    std::vector<std::string> batch;
    std::unique_lock lock(mutex);
    for (;;) {
        queued.wait(lock, [this] { return !lines.empty() || leftOut > 0 || closing; });
        // Closing alone does not end the loop: lines still queued get one more round first.
        if (lines.empty() && leftOut == 0)
            return;  // closing, with everything written
        batch.swap(lines);
        std::uint64_t counted = std::exchange(leftOut, 0);
        writing = true;
        lock.unlock();
        for (const std::string& line : batch)
            std::fwrite(line.data(), 1, line.size(), file);
        if (counted > 0) {
            std::string line = ServiceLog::Now() + " sorabi-leaderboard: " + std::to_string(counted) + " " +
                               what + " left out: the log could not keep up\n";
            std::fwrite(line.data(), 1, line.size(), file);
        }
        std::fflush(file);
        batch.clear();
        lock.lock();
        writing = false;
        written.notify_all();
    }
}

}  // namespace server
