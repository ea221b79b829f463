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
    if (fs::is_directory(SORABI_ASSETS_SOURCE_DIR, ec))
        return SORABI_ASSETS_SOURCE_DIR;
    return SORABI_ASSETS_INSTALL_DIR;
}

void Resources::SetAssetsPath(const fs::path& dir) {
    Dir() = dir;
}

const fs::path& Resources::AssetsPath() {
    if (Dir().empty())
        Dir() = ResolveAssetsPath();
    return Dir();
}

fs::path Resources::PathOf(const std::string& relative) {
    return AssetsPath() / relative;
}

std::optional<nlohmann::json> Resources::LoadJson(const std::string& path) {
    fs::path file = PathOf(path + ".json");
    auto text = ReadFile(file);
    if (!text)
        return std::nullopt;
    try {
        return nlohmann::json::parse(*text);
    } catch (const nlohmann::json::parse_error& e) {
        Debug::LogError("[Resources]: {Load} " + file.string() + ": " + e.what());
        return std::nullopt;
    }
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
    return ReadFile(PathOf(path + ".txt"));
}

}  // namespace engine
