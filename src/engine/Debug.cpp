/*
 * Sends each log message to stderr, to an optional size-limited file and to registered sinks, in
 * that order. All of it works on one static state, whose file descriptor is negative while no log
 * file is open. Writing to the file adds to a running size, and reaching the limit rotates the
 * file. LogCapture is a sink that registers itself for its own lifetime and keeps the messages for
 * counting.
 */
#include "engine/Debug.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <iostream>

#include "engine/DataFile.h"

namespace engine {
namespace {

struct LogState {
    std::vector<std::pair<int, Debug::Sink>> sinks;
    // Ids only go up and are not reused, so removing a sink twice cannot hit a newer one.
    int nextId = 1;
    bool toStderr = true;
    int file = -1;
    std::filesystem::path filePath;
    std::uintmax_t fileBytes = 0;
    std::uintmax_t fileLimit = Debug::DEFAULT_LOG_FILE_LIMIT;
};

LogState& State() {
    static LogState state;
    return state;
}

void CloseFile(LogState& state) {
    if (state.file >= 0)
        ::close(state.file);
    // Forgotten at once, since the system may give the same number to another file that log lines
    // would then land in.
    state.file = -1;
}

// The file's size as it is now, 0 when it cannot be told.
std::uintmax_t SizeOf(int fd) {
    struct stat info {};
    return ::fstat(fd, &info) == 0 ? static_cast<std::uintmax_t>(info.st_size) : 0;
}

// The full file becomes <name>.1 (replacing the one before) and a fresh one starts, so a flood of messages
// costs at most two files of the limit. When it cannot move, it starts again from empty instead of
// growing without end.
void Rotate(LogState& state) {
    CloseFile(state);
    std::filesystem::path older = state.filePath;
    older += ".1";
    bool moved = ::rename(state.filePath.c_str(), older.c_str()) == 0;
    std::string problem;
    // Truncates only when the rename failed and the full file is still in place. If the open
    // fails, the descriptor is negative and Write leaves the file out until a later OpenLogFile
    // succeeds.
    state.file = DataFile::OpenForAppend(state.filePath, !moved, problem);
    state.fileBytes = 0;
}

void WriteToFile(LogState& state, LogType type, std::string_view message) {
    // One message may not fill the file on its own.
    std::uintmax_t room = std::max<std::uintmax_t>(state.fileLimit / 4, 256);
    // With a limit of 4096 the room is 1024, so a message of 5000 bytes keeps its first 1024 and
    // ends with a note of 3976 more bytes.
    std::string_view shown =
        message.substr(0, static_cast<std::size_t>(std::min<std::uintmax_t>(message.size(), room)));
    std::string line = "[" + std::string(Debug::TypeName(type)) + "] ";
    line += shown;
    if (shown.size() < message.size())
        line += "… (" + std::to_string(message.size() - shown.size()) + " more bytes)";
    line += '\n';
    std::string_view rest = line;
    // write may take only part of the line, so the loop goes on with what is left.
    while (!rest.empty()) {
        ssize_t n = ::write(state.file, rest.data(), rest.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;  // a full disk loses log lines, never the game
        rest.remove_prefix(static_cast<std::size_t>(n));
    }
    // A flat 32 stands in for the tag, newline and cut note, so fileBytes is an estimate, not the
    // exact size.
    state.fileBytes += shown.size() + 32;
    // Tested after the write, so one message is not split between the old file and the new.
    if (state.fileBytes >= state.fileLimit)
        Rotate(state);
}

}  // namespace

void Debug::Log(std::string_view message) {
    Write(LogType::Info, message);
}
void Debug::LogWarning(std::string_view message) {
    Write(LogType::Warning, message);
}
void Debug::LogError(std::string_view message) {
    Write(LogType::Error, message);
}

const char* Debug::TypeName(LogType type) {
    switch (type) {
        case LogType::Info:
            return "info";
        case LogType::Warning:
            return "warning";
        case LogType::Error:
            return "error";
    }
    return "info";
}

void Debug::Write(LogType type, std::string_view message) {
    auto& state = State();
    if (state.toStderr) {
        // The precision bounds the read, because a string_view need not end in a null character.
        std::fprintf(stderr, "[%s] %.*s\n", TypeName(type), static_cast<int>(message.size()), message.data());
    }
    if (state.file >= 0)
        WriteToFile(state, type, message);
    // A sink may remove itself while it runs; walk a copy.
    auto sinks = state.sinks;
    // Because of the copy, a sink added during this loop first hears the next message, and one
    // removed during it may still get this one.
    for (auto& [id, sink] : sinks)
        sink(type, message);
}

int Debug::AddSink(Sink sink) {
    auto& state = State();
    int id = state.nextId++;
    state.sinks.emplace_back(id, std::move(sink));
    return id;
}

void Debug::RemoveSink(int id) {
    auto& sinks = State().sinks;
    std::erase_if(sinks, [id](const auto& entry) { return entry.first == id; });
}

void Debug::SetStderrEnabled(bool enabled) {
    State().toStderr = enabled;
}

void Debug::OpenLogFile(const std::filesystem::path& file) {
    auto& state = State();
    // Closing comes first, so an empty path simply turns file logging off.
    CloseFile(state);
    if (file.empty())
        return;
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    state.filePath = file;
    std::string problem;
    state.file = DataFile::OpenForAppend(file, false, problem);
    if (state.file < 0) {
        // The descriptor is negative here, so this warning reaches stderr and the sinks without
        // trying the file again.
        Write(LogType::Warning,
              "[Debug]: {OpenLogFile} cannot open log file " + file.string() + ": " + problem);
        return;
    }
    // The file is appended to across runs, so counting starts from its present size, and one
    // already full is rotated before the first message.
    state.fileBytes = SizeOf(state.file);
    if (state.fileBytes >= state.fileLimit)
        Rotate(state);
}

// Zero restores the default. An open file is not rotated here; the new limit is applied at the
// next write.
void Debug::SetLogFileLimit(std::uintmax_t bytes) {
    State().fileLimit = bytes > 0 ? bytes : DEFAULT_LOG_FILE_LIMIT;
}

LogCapture::LogCapture()
    : sinkId(Debug::AddSink([this](LogType type, std::string_view message) {
          // Copies the text, as the view may not outlive the call. The sink holds this object's
          // address, so the destructor has to unregister it.
          entries.push_back({type, std::string(message)});
      })) {}

LogCapture::~LogCapture() {
    Debug::RemoveSink(sinkId);
}

int LogCapture::Count(LogType type) const {
    int n = 0;
    for (const auto& e : entries)
        n += e.type == type ? 1 : 0;
    return n;
}

// Counts messages, not occurrences: one that contains the text twice adds 1. An empty text matches
// every message.
int LogCapture::Count(std::string_view text) const {
    int n = 0;
    for (const auto& e : entries)
        n += e.message.find(text) != std::string::npos ? 1 : 0;
    return n;
}

}  // namespace engine
