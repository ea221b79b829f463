#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace sorabi::test {

// The test settings written as the service's settings file, with `extra` merged in at the top level.
std::filesystem::path WriteServiceConfig(const std::filesystem::path& dir,
                                         const std::string& extraJson = "{}");

// sorabi-leaderboard as its own process, so it can be signalled, killed outright and watched exit.
class ServiceProcess {
public:
    ServiceProcess(const std::filesystem::path& config, const std::string& database,
                   const std::string& listen = "127.0.0.1:0");
    ~ServiceProcess();
    ServiceProcess(const ServiceProcess&) = delete;
    ServiceProcess& operator=(const ServiceProcess&) = delete;

    void Kill();
    void Signal(int signal) const;
    // The exit status (as waitpid gives it) if the process ends within `limit`.
    std::optional<int> WaitExit(std::chrono::milliseconds limit);
    // What it wrote to standard error so far (read once it has exited).
    std::string Errors() const;
    // Peak resident memory (VmHWM) in bytes, while it runs.
    std::size_t PeakMemory() const;
    int Port() const { return port; }
    pid_t Pid() const { return pid; }

private:
    pid_t pid = -1;
    int port = 0;
    std::filesystem::path errorFile;
};

}  // namespace sorabi::test
