#include "support/ServiceProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "server/ServiceSettings.h"
#include "support/LeaderboardService.h"

extern char** environ;

namespace sorabi::test {

std::filesystem::path WriteServiceConfig(const std::filesystem::path& dir, const std::string& extraJson) {
    auto settings = TestSettings();
    nlohmann::json shared = {{"API_KEY", settings.apiKey}, {"API_SECRET", settings.apiSecret}};
    for (std::size_t i = 0; i < settings.hashTexts.size(); ++i)
        shared[server::ServiceSettings::HashTextName(i)] = settings.hashTexts[i];
    nlohmann::json root = {{"leaderboard", shared}};
    root.update(nlohmann::json::parse(extraJson));
    auto file = dir / "service.json";
    std::ofstream(file) << root.dump();
    std::filesystem::permissions(file,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    return file;
}

ServiceProcess::ServiceProcess(const std::filesystem::path& config, const std::string& database,
                               const std::string& listen) {
    errorFile = config.parent_path() /
                ("service-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)) + ".stderr");
    int out[2];
    if (pipe(out) != 0)
        return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, 2, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<std::string> args = {
        SORABI_LEADERBOARD_BINARY, "--config", config.string(), "--listen", listen, "--database", database};
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    // It says where it listens once it is ready.
    std::string line;
    pollfd wait{out[0], POLLIN, 0};
    char c = 0;
    while (pid > 0 && poll(&wait, 1, 10000) == 1 && read(out[0], &c, 1) == 1 && c != '\n')
        line += c;
    close(out[0]);
    auto colon = line.rfind(':');
    if (colon != std::string::npos)
        port = std::atoi(line.c_str() + colon + 1);
}

ServiceProcess::~ServiceProcess() {
    Kill();
    std::error_code ignored;
    std::filesystem::remove(errorFile, ignored);
}

void ServiceProcess::Kill() {
    if (pid <= 0)
        return;
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    pid = -1;
}

void ServiceProcess::Signal(int signal) const {
    if (pid > 0)
        kill(pid, signal);
}

std::optional<int> ServiceProcess::WaitExit(std::chrono::milliseconds limit) {
    auto until = std::chrono::steady_clock::now() + limit;
    while (pid > 0) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            pid = -1;
            return status;
        }
        if (std::chrono::steady_clock::now() > until)
            return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return std::nullopt;
}

std::string ServiceProcess::Errors() const {
    std::ifstream in(errorFile);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::size_t ServiceProcess::PeakMemory() const {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with("VmHWM:"))
            return static_cast<std::size_t>(std::stoull(line.substr(6))) * 1024;
    }
    return 0;
}

}  // namespace sorabi::test
