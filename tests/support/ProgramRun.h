#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace sorabi::test {

struct ProgramRun {
    // The exit status, or -1 when the command did not exit normally.
    int status;
    // What it wrote, output and errors together.
    std::string output;
};

// Runs a shell command with no input, capturing what it writes in a file under scratch.
ProgramRun RunShell(const std::string& command, const std::filesystem::path& scratch);

// The colour at a point of a picture file, as 0xRRGGBB; 0xFFFFFFFF when it does not load or the point lies
// outside it.
std::uint32_t PixelAt(const std::filesystem::path& file, int x, int y);

#ifdef SORABI_TEST_BINARY_DIR
// The sorabi program of this build.
inline std::filesystem::path SorabiProgram() {
    return std::filesystem::path(SORABI_TEST_BINARY_DIR).parent_path() / "sorabi";
}
#endif

}  // namespace sorabi::test
