#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// What the command line asked for that the game, not the program's entry, acts on: a configuration file to
// read instead of the default one, a UI language to start in, a screenshot to write. Set once by main.
class LaunchOptions {
public:
    static const std::optional<std::filesystem::path>& GetConfigFile() { return State().configFile; }
    static void SetConfigFile(std::optional<std::filesystem::path> file) {
        State().configFile = std::move(file);
    }
    static const std::optional<std::string>& GetLanguage() { return State().language; }
    static void SetLanguage(std::optional<std::string> name) { State().language = std::move(name); }
    static const std::optional<std::filesystem::path>& GetScreenshot() { return State().screenshot; }
    static void SetScreenshot(std::optional<std::filesystem::path> file) {
        State().screenshot = std::move(file);
    }
    static bool IsHeadless() { return State().headless; }
    static void SetHeadless(bool headless) { State().headless = headless; }

    static void Reset() { State() = Options{}; }

private:
    struct Options {
        std::optional<std::filesystem::path> configFile;
        std::optional<std::string> language;
        std::optional<std::filesystem::path> screenshot;
        bool headless = false;
    };
    static Options& State() {
        static Options options;
        return options;
    }
};

}  // namespace engine
