#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// The program's options, as given on the command line.
struct CommandLineOptions {
    bool headless = false;
    std::optional<int> frames;
    std::optional<std::filesystem::path> screenshot;
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> config;
    std::optional<std::string> language;
    std::optional<std::filesystem::path> assets;
    bool gallery = false;
    bool version = false;
    bool help = false;
};

class CommandLine {
public:
    // The options, or why they are wrong in `error`.
    struct Result {
        std::optional<CommandLineOptions> options;
        std::string error;
    };
    // The arguments after the program name.
    static Result Parse(const std::vector<std::string>& args);
    static Result Parse(int argc, char** argv);
    static std::string Usage();
};
