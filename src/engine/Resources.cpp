/*
 * Locates the assets directory and reads JSON and text assets from it. The directory is resolved
 * on first use and then kept, so every relative asset path is joined to the same base. JSON passes
 * a file size check, then a nesting check while it is parsed. Error text is cut to a bounded
 * length before it reaches the log.
 */
#include "engine/Resources.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace engine {
namespace {

namespace fs = std::filesystem;

fs::path& Dir() {
    static fs::path dir;
    return dir;
}

std::optional<std::string> ReadFile(const fs::path& file) {
    std::error_code ec;
    // A missing file returns quietly here; only one that exists but cannot be opened is logged.
    if (!fs::is_regular_file(file, ec))
        return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Debug::LogError("[Resources]: {Load} cannot read " + file.string());
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

fs::path Resources::ResolveAssetsPath(const std::optional<fs::path>& explicitDir) {
    if (explicitDir && !explicitDir->empty())
        return *explicitDir;
    if (const char* env = std::getenv("SORABI_ASSETS"); env && *env)
        return fs::path(env);
    std::error_code ec;
    // An installed program uses the assets installed beside it, even where the source tree it was built
    // from still exists.
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // The path is relative to the executable's directory, and lexically_normal folds any ".."
        // steps without touching the disk. A directory counts as the assets only if it has a
        // Localization folder.
        fs::path installed = (self.parent_path() / SORABI_ASSETS_FROM_BINDIR).lexically_normal();
        if (fs::is_directory(installed / "Localization", ec))
            return installed;
    }
    if (fs::is_directory(SORABI_ASSETS_SOURCE_DIR, ec))
        return SORABI_ASSETS_SOURCE_DIR;
    // Last resort, returned without checking that it exists.
    return SORABI_ASSETS_INSTALL_DIR;
}

void Resources::SetAssetsPath(const fs::path& dir) {
    Dir() = dir;
}

const fs::path& Resources::AssetsPath() {
    // An empty path means not resolved yet, so setting an empty path makes the next call resolve
    // again.
    if (Dir().empty())
        Dir() = ResolveAssetsPath();
    return Dir();
}

fs::path Resources::PathOf(const std::string& relative) {
    return AssetsPath() / relative;
}

std::optional<nlohmann::json> Resources::LoadJson(const std::string& path) {
    fs::path file = PathOf(path + ".json");
    std::error_code ec;
    // A failed size query falls through to ReadFile, which decides what is logged.
    if (auto size = fs::file_size(file, ec); !ec && size > MAX_ASSET_BYTES) {
        Debug::LogError("[Resources]: {Load} " + file.string() + ": " + std::to_string(size) +
                        " bytes, more than the " + std::to_string(MAX_ASSET_BYTES) +
                        " a designer asset may have; not loaded");
        return std::nullopt;
    }
    auto text = ReadFile(file);
    if (!text)
        return std::nullopt;
    std::string error;
    auto json = ParseJson(*text, error);
    if (!json)
        Debug::LogError("[Resources]: {Load} " + file.string() + ": " + error);
    return json;
}

std::optional<nlohmann::json> Resources::ParseJson(std::string_view text, std::string& error) {
    // A local type outside the JSON library's exception family, so the first catch below can tell
    // excess depth from a syntax error. Throwing from the callback ends the parse at the first
    // value that is too deep.
    struct TooDeep {};
    auto depthCheck = [](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
        if (depth > MAX_JSON_DEPTH)
            throw TooDeep{};
        return true;
    };
    try {
        return nlohmann::json::parse(text, depthCheck);
    } catch (const TooDeep&) {
        error = "nested more than " + std::to_string(MAX_JSON_DEPTH) + " levels deep";
    } catch (const nlohmann::json::exception& e) {
        error = Excerpt(e.what());
    }
    return std::nullopt;
}

std::string Resources::Excerpt(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes)
        return std::string(text);
    std::size_t cut = maxBytes;
    // text[cut] is the first byte dropped. While it is a continuation byte (10xxxxxx), the cut
    // would split a character, so it moves back to the lead byte: "aé" with maxBytes 2 becomes
    // "a…".
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;  // not inside a UTF-8 character
    return std::string(text.substr(0, cut)) + "…";
}

std::string Resources::Describe(const nlohmann::json& value) {
    constexpr std::size_t MAX_QUOTED = 40;
    switch (value.type()) {
        case nlohmann::json::value_t::string:
            return "\"" + Excerpt(value.get_ref<const std::string&>(), MAX_QUOTED) + "\"";
        case nlohmann::json::value_t::array:
            return "an array of " + std::to_string(value.size()) + " items";
        case nlohmann::json::value_t::object:
            return "an object of " + std::to_string(value.size()) + " members";
        default:
            return value.dump();  // a number, true, false or null: short by nature
    }
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
    return ReadFile(PathOf(path + ".txt"));
}

}  // namespace engine
