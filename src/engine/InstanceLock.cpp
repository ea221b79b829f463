#include "engine/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {
namespace {

struct Held {
    int directory = -1;
    int file = -1;
};

Held& Lock() {
    static Held held;
    return held;
}

// The pid the holder wrote, for the message; empty when it cannot be read. Only a regular file is read.
std::string HolderOf(const std::filesystem::path& file) {
    int fd = open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return "";
    struct stat info {};
    char buffer[32] = {};
    ssize_t n = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) ? pread(fd, buffer, sizeof buffer - 1, 0) : 0;
    close(fd);
    std::string pid(buffer, n > 0 ? static_cast<std::size_t>(n) : 0);
    while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' '))
        pid.pop_back();
    return pid.find_first_not_of("0123456789") == std::string::npos ? pid : "";
}

std::string AlreadyRunning(const std::filesystem::path& directory) {
    std::string holder = HolderOf(directory / InstanceLock::FILE_NAME);
    return "another Sorabi" + (holder.empty() ? std::string() : " (process " + holder + ")") +
           " is already running with the data directory " + directory.string();
}

}  // namespace

// The directory itself is what is locked: a lock file can be deleted while a game runs, and the next
// copy would lock a new one, but the folder cannot go away under its own lock. The file beside it only
// carries the holder's pid for a second copy's message (and a lock of its own for older tools).
InstanceLock::Result InstanceLock::Acquire(const std::filesystem::path& directory, std::string& message) {
    Release();
    // Close-on-exec: a program the game starts must not keep the directory locked after the game ends.
    int dir = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) {
        message = "cannot open the data directory " + directory.string() + ": " + std::strerror(errno);
        return Result::Failed;
    }
    if (flock(dir, LOCK_EX | LOCK_NB) != 0) {
        int error = errno;
        close(dir);
        if (error == EWOULDBLOCK) {
            message = AlreadyRunning(directory);
            return Result::HeldElsewhere;
        }
        message = "cannot lock the data directory " + directory.string() + ": " + std::strerror(error);
        return Result::Failed;
    }
    Lock().directory = dir;

    std::filesystem::path file = directory / FILE_NAME;
    // Never through a link, never waiting on a FIFO: the pid is written into a file of the game's own.
    int fd = open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    int error = fd < 0 ? errno : 0;
    if (fd < 0 && (error == EACCES || error == EROFS || error == EPERM)) {
        // A read-only data directory: no copy can write there, so nothing can be lost to a second one.
        message = "the data directory " + directory.string() +
                  " cannot be written to, so progress cannot be " + "saved";
        return Result::Unlockable;
    }
    struct stat info {};
    bool regular = fd >= 0 && fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    if (!regular) {
        if (fd >= 0)
            close(fd);
        std::string what = error == ELOOP ? "is a symbolic link"
                           : error == 0   ? "is not a regular file"
                                          : std::string("cannot be opened: ") + std::strerror(error);
        message = "the lock file " + file.string() + " " + what + "; remove it and start again";
        Release();
        return Result::Failed;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Someone holds the file but not the folder: an older copy of the game.
        close(fd);
        message = AlreadyRunning(directory);
        Release();
        return Result::HeldElsewhere;
    }
    std::string pid = std::to_string(getpid()) + "\n";
    // The pid is only for a second copy's message; the lock holds without it.
    bool noted =
        ftruncate(fd, 0) == 0 && pwrite(fd, pid.data(), pid.size(), 0) == static_cast<ssize_t>(pid.size());
    (void)noted;
    Lock().file = fd;
    return Result::Acquired;
}

void InstanceLock::Release() {
    for (int* fd : {&Lock().file, &Lock().directory}) {
        if (*fd >= 0)
            close(*fd);
        *fd = -1;
    }
}

}  // namespace engine
