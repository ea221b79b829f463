#pragma once

#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace server {

// Lines for one file, written by a thread of their own, so a slow disk or a reader that stopped reading
// holds up no caller. If it falls MAX_QUEUED_LINES behind, further lines are counted instead of kept, and
// the count is written when it catches up.
class LineWriter {
public:
    static constexpr std::size_t MAX_QUEUED_LINES = 10000;

    // `what` names the lines in that count ("access lines").
    LineWriter(std::FILE* file, std::string what);
    // Writes every line still waiting.
    ~LineWriter();
    LineWriter(const LineWriter&) = delete;
    LineWriter& operator=(const LineWriter&) = delete;

    // Never waits for the disk. The line ends in its own newline.
    void Write(std::string line);
    // Returns once every line so far is written.
    void WaitUntilWritten();

private:
    void Run();

    std::FILE* file;
    std::string what;
    std::mutex mutex;
    std::condition_variable queued;
    std::condition_variable written;
    std::vector<std::string> lines;
    std::uint64_t leftOut = 0;
    bool writing = false;
    bool closing = false;
    std::thread writer;
};

}  // namespace server
