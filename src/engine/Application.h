#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace engine {

// What the game may ask of the application: where its files live, who it is, opening addresses, quitting.
class Application {
public:
    using UrlOpener = std::function<bool(const std::string& url)>;

    // The data directory: the explicit choice, else $SORABI_DATA_DIR, else $XDG_DATA_HOME/sorabi,
    // else ~/.local/share/sorabi.
    static std::filesystem::path ResolveDataPath(
        const std::optional<std::filesystem::path>& explicitDir = {});
    // The config directory: $XDG_CONFIG_HOME/sorabi, else ~/.config/sorabi.
    static std::filesystem::path ResolveConfigPath();

    // Sets where the game keeps its files; the preference store and the log file live there.
    static void SetDataPath(const std::filesystem::path& dir);
    static const std::filesystem::path& DataPath();
    static void SetConfigPath(const std::filesystem::path& dir);
    static const std::filesystem::path& ConfigPath();

    // The package identifier, a setting the deployment may change.
    static const std::string& Identifier();
    static void SetIdentifier(std::string identifier);
    static std::string Version();

    // Made once and kept in the data directory, so it survives a wipe of the preference store.
    static const std::string& DeviceUniqueIdentifier();

    static bool IsDevelopmentBuild();
    static void SetDevelopmentBuild(bool development);

    // Opens an address or app link through the replaceable opener; false when it could not be opened.
    static bool OpenURL(const std::string& url);
    static void SetUrlOpener(UrlOpener opener);

    static void Quit();
    static bool IsQuitRequested();

    // Back to a fresh state; the test harness calls it between tests.
    static void Reset();
};

}  // namespace engine
