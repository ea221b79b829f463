#pragma once

#include <filesystem>
#include <string>

namespace engine {

// One game per data directory: the directory and sorabi.lock in it are held with flock for the life of the
// process, so two copies never share a preference store, even when the lock file is deleted under a
// running game. The kernel lets go of both when the process ends, however it ends, so a crash never
// leaves the directory locked.
class InstanceLock {
public:
    static constexpr const char* FILE_NAME = "sorabi.lock";

    // Unlockable: the directory is read-only, so no lock file can be made (nothing can write there, so
    // nothing can be lost to a second copy); the directory itself is still held.
    enum class Result { Acquired, HeldElsewhere, Unlockable, Failed };

    // Unless Acquired, `message` says why in one line (naming the other process when known).
    static Result Acquire(const std::filesystem::path& directory, std::string& message);
    static void Release();
};

}  // namespace engine
