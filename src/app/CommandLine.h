#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/GameManager.h"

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
    // --play MODE/KIND/N: the stage to open after start-up.
    std::optional<GameManager::DirectStart> play;
    // --export-history FILE: write the answer history as CSV and exit.
    std::optional<std::filesystem::path> exportHistory;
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
    // "katakana/time-attack/12" -> katakana, time attack, stage 12; nothing for anything else.
    static std::optional<GameManager::DirectStart> ParsePlay(const std::string& text);
};
