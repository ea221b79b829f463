#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Debug.h"

namespace engine {

// Designer assets, loaded at run time from the assets directory. Missing gives nothing, silently;
// malformed gives nothing and an engine error naming the file and what was wrong.
class Resources {
public:
    // --assets, else $SORABI_ASSETS, else the assets installed beside the program, else the source tree's
    // assets (a build tree), else the install prefix.
    static std::filesystem::path ResolveAssetsPath(
        const std::optional<std::filesystem::path>& explicitDir = {});
    static void SetAssetsPath(const std::filesystem::path& dir);
    static const std::filesystem::path& AssetsPath();

    // The file of an asset: "Audio/Kana/a.wav" -> <assets>/Audio/Kana/a.wav.
    static std::filesystem::path PathOf(const std::string& relative);

    // Designer assets are small; anything past these is a broken or hostile file, refused with an error
    // instead of taking the frame (or the stack) with it.
    static constexpr std::uintmax_t MAX_ASSET_BYTES = 1 << 20;
    static constexpr int MAX_JSON_DEPTH = 64;

    // "Settings/X" -> the parsed <assets>/Settings/X.json, or nothing.
    static std::optional<nlohmann::json> LoadJson(const std::string& path);
    // JSON text nested at most MAX_JSON_DEPTH deep; otherwise nothing, and `error` says why in a bounded
    // message.
    static std::optional<nlohmann::json> ParseJson(std::string_view text, std::string& error);
    // A value in a few words for a message ("an array of 3 items", "\"Engl…\""): never the whole value,
    // which may be megabytes or nested too deep to print.
    static std::string Describe(const nlohmann::json& value);
    // At most this many bytes of a message taken from elsewhere (a parser's own text quotes its input).
    static std::string Excerpt(std::string_view text, std::size_t maxBytes = 200);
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
            Debug::LogError("[Resources]: {Load} " + PathOf(path + ".json").string() + ": " +
                            Excerpt(e.what()));
            return std::nullopt;
        }
    }
};

}  // namespace engine
