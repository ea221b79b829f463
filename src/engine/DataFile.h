#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The game's own files in the data directory. Whoever can write to that folder may have left a FIFO, a
// device, a folder, a huge file or a symbolic link where the game keeps a file: reads take regular files
// only and at most what such a file can hold, without ever waiting on a pipe; writes never go through a
// link and replace a file through a fresh temporary of their own. Every file the game makes is the
// player's alone (mode 0600).
class DataFile {
public:
    static constexpr unsigned MODE = 0600;

    enum class Status { Read, Missing, NotRegular, TooLarge, Failed };
    struct Reading {
        Status status = Status::Missing;
        std::string text;
        // Unless Read or Missing: what is wrong, as a phrase to follow the file's name ("is a FIFO, not a
        // file", "holds more than 4096 bytes", "cannot be read: Permission denied").
        std::string problem;
    };

    static Reading Read(const std::filesystem::path& file, std::size_t maxBytes);

    // Writes `contents` to a new temporary beside the file, syncs it and renames it over the file (a link
    // there is replaced, never followed). False with `problem` set when the file is left as it was.
    static bool Replace(const std::filesystem::path& file, std::string_view contents, std::string& problem);

    // A descriptor for appending (the log, analytics): created 0600, a link or anything but a regular file
    // refused, never blocking. With `truncate` an existing file starts empty. -1 with `problem` set.
    static int OpenForAppend(const std::filesystem::path& file, bool truncate, std::string& problem);

    // Moves a damaged or unusable file out of the game's way as NAME.damaged (or, when that name is
    // taken by something that cannot be replaced, NAME.damaged-<seconds>), so it is kept for a look and
    // the game can make a fresh one. The name it now has, or nothing when it could not be moved.
    static std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file);
};

}  // namespace engine
