#pragma once

#include <filesystem>
#include <string>

namespace engine {

// One game per data directory: sorabi.lock there is held with flock for the life of the process, so two
// copies never share a preference store. The kernel lets go of it when the process ends, however it ends,
// so a crash never leaves the directory locked.
class InstanceLock {
public:
    static constexpr const char* FILE_NAME = "sorabi.lock";

    // Unlockable: the directory is read-only and holds no lock file, so the game runs unlocked (nothing
    // can write there, so nothing can be lost to a second copy).
    enum class Result { Acquired, HeldElsewhere, Unlockable, Failed };

    // Unless Acquired, `message` says why in one line (naming the other process when known).
    static Result Acquire(const std::filesystem::path& directory, std::string& message);
    static void Release();
};

}  // namespace engine
