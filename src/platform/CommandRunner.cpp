/*
 * Runs a child with standard output and error joined into one pipe, reads that pipe until it
 * closes or the deadline passes, then reaps the child and turns its status into an exit code. The
 * fake takes the same call, stores the arguments under its mutex and answers from a script, or
 * with success when none is set.
 */
#include "platform/CommandRunner.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

extern char** environ;

namespace platform {

namespace {

constexpr std::size_t OUTPUT_LIMIT = 8 * 1024;

}  // namespace

CommandResult ProcessRunner::Run(const std::vector<std::string>& arguments) {
    CommandResult result;
    if (arguments.empty())
        return result;
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0)
        return result;

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // The copies made by dup2 lose the close-on-exec flag, so the child keeps standard output and
    // error but not the pipe's own descriptors.
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
    std::vector<char*> argv;
    for (const auto& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    int error = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    // The parent must also drop its write end, or read would never report the end of the output.
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    if (error != 0) {
        ::close(pipeEnds[0]);
        return result;
    }
    result.started = true;

    const auto deadline = std::chrono::steady_clock::now() + timeout;
    bool timedOut = false;
    char buffer[1024];
    for (;;) {
        // The time left is worked out anew each round, so output or an interrupted call does not
        // extend the deadline.
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                          std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            timedOut = true;
            break;
        }
        pollfd descriptor{pipeEnds[0], POLLIN, 0};
        int ready = ::poll(&descriptor, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0) {
            timedOut = ready == 0;
            break;
        }
        ssize_t n = ::read(pipeEnds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        // Past the limit the bytes are still read but dropped, since a full pipe would block the
        // child. With 8000 bytes held, a read of 1024 adds 192.
        if (result.output.size() < OUTPUT_LIMIT)
            result.output.append(buffer, std::min<std::size_t>(static_cast<std::size_t>(n),
                                                               OUTPUT_LIMIT - result.output.size()));
    }
    ::close(pipeEnds[0]);
    if (timedOut)
        ::kill(child, SIGKILL);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // A time-out reports -1 whatever the status says; death by a signal gives 128 plus its number,
    // so 15 becomes 143.
    if (timedOut)
        result.exitCode = -1;
    else if (WIFEXITED(status))
        result.exitCode = WEXITSTATUS(status);
    else
        result.exitCode = 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    return result;
}

CommandResult FakeCommandRunner::Run(const std::vector<std::string>& arguments) {
    Script answer;
    {
        // The script is copied out and called after the lock is released, so it may itself call
        // this runner without a deadlock.
        std::lock_guard lock(mutex);
        commands.push_back(arguments);
        answer = script;
    }
    if (answer)
        return answer(arguments);
    CommandResult result;
    result.started = true;
    result.exitCode = 0;
    return result;
}

void FakeCommandRunner::SetScript(Script script) {
    std::lock_guard lock(mutex);
    this->script = std::move(script);
}

std::vector<std::vector<std::string>> FakeCommandRunner::Commands() const {
    std::lock_guard lock(mutex);
    return commands;
}

std::vector<std::string> FakeCommandRunner::CommandLines() const {
    std::vector<std::string> lines;
    for (const auto& command : Commands()) {
        std::string line;
        for (const auto& argument : command) {
            if (!line.empty())
                line += ' ';
            line += argument;
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

void FakeCommandRunner::Clear() {
    std::lock_guard lock(mutex);
    commands.clear();
}

}  // namespace platform
