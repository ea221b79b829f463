#pragma once

#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

struct CommandResult {
    // False when the program could not be started at all.
    bool started = false;
    int exitCode = -1;
    // Standard output and error together, cut at a few kilobytes.
    std::string output;

    bool Succeeded() const { return started && exitCode == 0; }
};

// Runs a program with arguments, no shell in between. The services talk to the desktop only through this,
// so tests can watch and script every command.
class ICommandRunner {
public:
    virtual ~ICommandRunner() = default;
    virtual CommandResult Run(const std::vector<std::string>& arguments) = 0;
};

// Starts the program as a child process and waits for it, at most the time-out (then kills it).
class ProcessRunner : public ICommandRunner {
public:
    explicit ProcessRunner(std::chrono::milliseconds timeout = std::chrono::seconds(10)) : timeout(timeout) {}
    CommandResult Run(const std::vector<std::string>& arguments) override;

private:
    std::chrono::milliseconds timeout;
};

// Records every command; answers from a script (success for anything the script does not know).
// Safe to call from any thread.
class FakeCommandRunner : public ICommandRunner {
public:
    using Script = std::function<CommandResult(const std::vector<std::string>& arguments)>;

    CommandResult Run(const std::vector<std::string>& arguments) override;

    void SetScript(Script script);
    std::vector<std::vector<std::string>> Commands() const;
    // Each command as one line, arguments joined by blanks.
    std::vector<std::string> CommandLines() const;
    void Clear();

private:
    mutable std::mutex mutex;
    Script script;
    std::vector<std::vector<std::string>> commands;
};

}  // namespace platform
