#pragma once

#include <filesystem>
#include <string_view>

namespace platform {

// Writes a report into crashes/ in the data directory when the process dies of a fatal signal (segfault,
// bus error, illegal instruction, arithmetic fault, abort): the signal, the version, the reporter's user id
// and a backtrace. The handler only uses calls that are safe inside a signal handler, on its own stack so
// a stack overflow is reported too, and then lets the signal end the process as it would have.
// Caught errors the game reports go beside them as non-fatal reports.
class CrashReporter {
public:
    static constexpr const char* DIRECTORY_NAME = "crashes";

    // Installs the handlers; false (with a warning) when the data directory is not one the game can write
    // in, and then no handler is installed. crashes/ is made by the first report, not at every start.
    static bool Install(const std::filesystem::path& dataDirectory, std::string_view version);
    static void Uninstall();
    static bool IsInstalled();

    // Longer ids are cut to fit the fixed buffer the handler reads.
    static void SetUserId(std::string_view userId);
    // A caught error as a report of its own; false when it could not be written (or not installed).
    static bool WriteNonFatal(std::string_view what);

    static std::filesystem::path Directory();
};

}  // namespace platform
