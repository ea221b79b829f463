// The browser build's faces: the page brings the game's font subset in /fonts, one file per family and
// weight under the names the subset tool gives them.
#include <array>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "engine/render/SystemFaces.h"

namespace engine {

namespace {

constexpr const char* FONT_DIR = "/fonts/";

struct Bundled {
    std::string_view family;
    const char* regular;
    const char* bold;
};

constexpr std::array<Bundled, 3> FILES{{
    {"Noto Sans CJK JP", "cjk-regular.otf", "cjk-bold.otf"},
    {"Noto Sans", "sans-regular.ttf", "sans-bold.ttf"},
    {"Noto Sans Thai", "thai-regular.ttf", "thai-bold.ttf"},
}};

}  // namespace

FaceFile SystemFaces::Find(const char* family, bool bold) {
    for (const Bundled& file : FILES) {
        if (file.family != family)
            continue;
        std::string path = std::string(FONT_DIR) + (bold ? file.bold : file.regular);
        std::error_code ec;
        if (std::filesystem::is_regular_file(path, ec))
            return {path, 0};
    }
    return {};
}

void SystemFaces::Shutdown() {}

}  // namespace engine
