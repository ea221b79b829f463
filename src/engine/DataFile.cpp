#include "engine/DataFile.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>

namespace engine {
namespace fs = std::filesystem;

namespace {

const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode))
        return "is a folder, not a file";
    if (S_ISFIFO(mode))
        return "is a FIFO, not a file";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "is a device, not a file";
    if (S_ISSOCK(mode))
        return "is a socket, not a file";
    if (S_ISLNK(mode))
        return "is a symbolic link, not a file";
    return "is not a regular file";
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace

DataFile::Reading DataFile::Read(const fs::path& file, std::size_t maxBytes) {
    Reading reading;
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer that never comes.
    int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT)
            return reading;
        reading.status = Status::Failed;
        reading.problem = std::string("cannot be read: ") + std::strerror(errno);
        return reading;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        reading.status = Status::NotRegular;
        reading.problem = KindOf(info.st_mode);
        ::close(fd);
        return reading;
    }
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        reading.status = Status::TooLarge;
        reading.problem = "holds more than the " + std::to_string(maxBytes) + " bytes it can hold";
        ::close(fd);
        return reading;
    }
    // The size may change while it is read; never more than the bound comes in. Room for what the file
    // holds now and a byte to see it grow: a bound of megabytes costs a small file nothing.
    reading.text.resize(static_cast<std::size_t>(std::min<std::uintmax_t>(info.st_size, maxBytes)) + 1);
    std::size_t got = 0;
    while (got < reading.text.size() || reading.text.size() <= maxBytes) {
        if (got == reading.text.size())
            reading.text.resize(std::min(reading.text.size() * 2, maxBytes + 1));
        ssize_t n = ::read(fd, reading.text.data() + got, reading.text.size() - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            reading.status = Status::Failed;
            reading.problem = std::string("cannot be read: ") + std::strerror(errno);
            ::close(fd);
            reading.text.clear();
            return reading;
        }
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (got > maxBytes) {
        reading.status = Status::TooLarge;
        reading.problem = "holds more than the " + std::to_string(maxBytes) + " bytes it can hold";
        reading.text.clear();
        return reading;
    }
    reading.text.resize(got);
    reading.status = Status::Read;
    return reading;
}

bool DataFile::Replace(const fs::path& file, std::string_view contents, std::string& problem) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    // mkostemp makes a name nobody has taken, exclusively and 0600: a link planted at a guessable
    // temporary name is never written through.
    std::string temporary = file.string() + ".tmp-XXXXXX";
    int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        problem = std::strerror(errno);
        return false;
    }
    bool ok = WriteAll(fd, contents) && ::fsync(fd) == 0;
    int error = ok ? 0 : errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok) {
        if (::rename(temporary.c_str(), file.c_str()) == 0)
            return true;
        error = errno;
    }
    problem = std::strerror(error != 0 ? error : EIO);
    ::unlink(temporary.c_str());
    return false;
}

int DataFile::OpenForAppend(const fs::path& file, bool truncate, std::string& problem) {
    int flags = O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    int fd = ::open(file.c_str(), flags, MODE);
    if (fd < 0) {
        // A FIFO without a reader answers ENXIO, a link ELOOP: say what stands there instead.
        int error = errno;
        struct stat there {};
        bool odd = ::lstat(file.c_str(), &there) == 0 && !S_ISREG(there.st_mode);
        problem = odd ? KindOf(there.st_mode) : std::strerror(error);
        return -1;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        problem = KindOf(info.st_mode);
        ::close(fd);
        return -1;
    }
    // Writes to a regular file never block; the flag only kept the open from waiting on a FIFO.
    ::fcntl(fd, F_SETFL, O_WRONLY | O_APPEND);
    if (truncate && ::ftruncate(fd, 0) != 0) {
        problem = std::strerror(errno);
        ::close(fd);
        return -1;
    }
    return fd;
}

std::optional<fs::path> DataFile::MoveAside(const fs::path& file) {
    fs::path aside = file;
    aside += ".damaged";
    if (::rename(file.c_str(), aside.c_str()) == 0)
        return aside;
    aside += "-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    if (::rename(file.c_str(), aside.c_str()) == 0)
        return aside;
    return std::nullopt;
}

}  // namespace engine
