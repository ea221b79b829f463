#include "engine/Debug.h"

#include <cstdio>
#include <fstream>
#include <iostream>

namespace engine {
namespace {

struct LogState {
    std::vector<std::pair<int, Debug::Sink>> sinks;
    int nextId = 1;
    bool toStderr = true;
    std::ofstream file;
};

LogState& State() {
    static LogState state;
    return state;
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
        std::fprintf(stderr, "[%s] %.*s\n", TypeName(type), static_cast<int>(message.size()), message.data());
    }
    if (state.file.is_open()) {
        state.file << '[' << TypeName(type) << "] " << message << '\n';
        state.file.flush();
    }
    // A sink may remove itself while it runs; walk a copy.
    auto sinks = state.sinks;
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
    if (state.file.is_open())
        state.file.close();
    if (file.empty())
        return;
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    state.file.open(file, std::ios::app);
    if (!state.file.is_open())
        Write(LogType::Warning, "[Debug]: {OpenLogFile} cannot open log file " + file.string());
}

LogCapture::LogCapture()
    : sinkId(Debug::AddSink([this](LogType type, std::string_view message) {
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

int LogCapture::Count(std::string_view text) const {
    int n = 0;
    for (const auto& e : entries)
        n += e.message.find(text) != std::string::npos ? 1 : 0;
    return n;
}

}  // namespace engine
