#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/Debug.h"

namespace engine {

// Designer assets, loaded at run time from the assets directory. Missing gives nothing, silently;
// malformed gives nothing and an engine error naming the file and what was wrong.
class Resources {
public:
    // --assets, else $SORABI_ASSETS, else the source tree's assets (a build tree), else the install prefix.
    static std::filesystem::path ResolveAssetsPath(
        const std::optional<std::filesystem::path>& explicitDir = {});
    static void SetAssetsPath(const std::filesystem::path& dir);
    static const std::filesystem::path& AssetsPath();

    // The file of an asset: "Audio/Kana/a.wav" -> <assets>/Audio/Kana/a.wav.
    static std::filesystem::path PathOf(const std::string& relative);

    // "Settings/X" -> the parsed <assets>/Settings/X.json, or nothing.
    static std::optional<nlohmann::json> LoadJson(const std::string& path);
    // "Localization/English" -> the text of <assets>/Localization/English.txt, or nothing.
    static std::optional<std::string> LoadText(const std::string& path);

    template <class T>
    static std::optional<T> Load(const std::string& path) {
        auto json = LoadJson(path);
        if (!json)
            return std::nullopt;
        try {
            return json->get<T>();
        } catch (const nlohmann::json::exception& e) {
            Debug::LogError("[Resources]: {Load} " + PathOf(path + ".json").string() + ": " + e.what());
            return std::nullopt;
        }
    }
};

}  // namespace engine
