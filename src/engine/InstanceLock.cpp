#include "engine/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {
namespace {

int& LockFd() {
    static int fd = -1;
    return fd;
}

// The pid the holder wrote, for the message; empty when it cannot be read.
std::string HolderOf(int fd) {
    char buffer[32] = {};
    ssize_t n = pread(fd, buffer, sizeof buffer - 1, 0);
    std::string pid(buffer, n > 0 ? static_cast<std::size_t>(n) : 0);
    while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' '))
        pid.pop_back();
    return pid;
}

}  // namespace

InstanceLock::Result InstanceLock::Acquire(const std::filesystem::path& directory, std::string& message) {
    Release();
    std::filesystem::path file = directory / FILE_NAME;
    // Close-on-exec: a program the game starts must not keep the directory locked after the game ends.
    int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) {
        // A read-only data directory: lock the file if an earlier run left it, and otherwise go on without
        // one, since no copy can write to that directory anyway.
        fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            message = "the data directory " + directory.string() + " cannot be written to; running without " +
                      "its lock, and progress cannot be saved";
            return Result::Unlockable;
        }
    }
    if (fd < 0) {
        message = "cannot create the lock file " + file.string() + ": " + std::strerror(errno);
        return Result::Failed;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int error = errno;
        if (error == EWOULDBLOCK) {
            std::string holder = HolderOf(fd);
            message = "another Sorabi" + (holder.empty() ? std::string() : " (process " + holder + ")") +
                      " is already running with the data directory " + directory.string();
            close(fd);
            return Result::HeldElsewhere;
        }
        message = "cannot lock " + file.string() + ": " + std::strerror(error);
        close(fd);
        return Result::Failed;
    }
    std::string pid = std::to_string(getpid()) + "\n";
    // The pid is only for a second copy's message; the lock holds without it.
    bool noted =
        ftruncate(fd, 0) == 0 && pwrite(fd, pid.data(), pid.size(), 0) == static_cast<ssize_t>(pid.size());
    (void)noted;
    LockFd() = fd;
    return Result::Acquired;
}

void InstanceLock::Release() {
    if (LockFd() >= 0)
        close(LockFd());
    LockFd() = -1;
}

}  // namespace engine
